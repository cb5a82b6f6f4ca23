#pragma once
// The file dialogs open wide enough that the name, size, type and date of
// every file read in full, in Qt's own dialog whatever the desktop offers: that
// is the one that speaks German with the program and whose columns can be sized.

class QFileDialog;

namespace vk {

// Call before the dialog is shown.
void FitFileDialog(QFileDialog& dialog);

}  // namespace vk
