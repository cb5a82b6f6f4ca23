#pragma once
// The about dialog: program name, version and the host versions it was made for.
// One instance lives for the whole run; "Info" on the main window shows it.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "toolkit/TImage.h"
#include "toolkit/TPanel.h"

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  QPushButton* OKButton = nullptr;  // "OK", the default button
  vk::TPanel* Panel1 = nullptr;
  vk::TImage* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Comments = nullptr;

  void OKButtonClick(QWidget* Sender);
};
