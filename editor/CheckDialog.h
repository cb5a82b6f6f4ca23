#pragma once
// The window "Skin prüfen": the findings of a skin check in a list with the
// columns level, section and text. It is not modal, so the author can keep it
// open beside the pages while mending the skin; a double-click (or Enter) on a
// finding hands it to OnSelect.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "check/Rules.h"

namespace editor {

class TCheckDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TCheckDialog(QWidget* parent = nullptr);

  // Replaces the list by these findings, in their order.
  void ShowFindings(const std::vector<check::TFinding>& findings);
  const std::vector<check::TFinding>& Findings() const { return findings_; }

  // Called with the finding that was double-clicked or chosen with Enter.
  std::function<void(const check::TFinding&)> OnSelect;

  QTreeWidget* List = nullptr;         // "Befunde": Stufe, Abschnitt, Meldung
  QLabel* Summary = nullptr;           // "2 Fehler, 5 Warnungen"
  QPushButton* CloseButton = nullptr;  // "Schließen"

 private:
  std::vector<check::TFinding> findings_;
};

}  // namespace editor
