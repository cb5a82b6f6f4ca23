// The save dialog of "Als Bild exportieren …", apart from the skin's dialogs:
// it remembers a folder of its own, as pictures often go elsewhere than skins.

#include <QFileDialog>
#include <QFileInfo>

#include "toolkit/Dialogs.h"
#include "toolkit/FileDialogSize.h"

namespace vk {

std::optional<TPictureTarget> TQtDialogs::SavePicture(QWidget* parent, const QString& suggested) {
  static QString lastFolder;
  const QString shown = QStringLiteral("Gezeigte Seite (*.png)");
  const QString all = QStringLiteral("Alle Seiten (*.png)");
  QFileDialog dialog(parent, QStringLiteral("Als Bild exportieren"), QString(), shown + QStringLiteral(";;") + all);
  dialog.setObjectName(QStringLiteral("ExportDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // The editor asks before it replaces any of the files it writes.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QFileInfo start(suggested);
  dialog.setDirectory(lastFolder.isEmpty() ? start.absolutePath() : lastFolder);
  dialog.selectFile(start.fileName());
  FitFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString file = dialog.selectedFiles().constFirst();
  lastFolder = QFileInfo(file).absolutePath();
  return TPictureTarget{file, dialog.selectedNameFilter() == all};
}

}  // namespace vk
