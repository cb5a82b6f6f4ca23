#pragma once
// The dialogs of a benchmark's main window: the open and save dialogs answer
// what the benchmark set, the picture dialog is cancelled, a file is replaced
// without asking, and any error box
// ends the run, since a figure measured past an error would measure nothing.

#include <QString>
#include <optional>

#include "toolkit/Dialogs.h"

namespace vkbench {

class TBenchDialogs : public vk::TDialogs {
 public:
  QString OpenAnswer;
  std::optional<QString> SaveAnswer;
  std::optional<QString> OpenSkin(QWidget*) override { return OpenAnswer; }
  std::optional<QString> SaveSkin(QWidget*) override { return SaveAnswer; }
  std::optional<QString> OpenPicture(QWidget*) override { return std::nullopt; }
  void ShowError(QWidget*, const QString& message) override { qFatal("%s", qPrintable(message)); }
  int ShowModal(QDialog*) override { return 0; }
  // A benchmark saves onto files it made itself.
  bool AskReplace(QWidget*, const QString&) override { return true; }
};

}  // namespace vkbench
