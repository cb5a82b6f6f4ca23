#include "toolkit/Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "toolkit/FileDialogSize.h"
#include "toolkit/PicturePreview.h"

namespace vk {
namespace {

// The folder each dialog showed last; empty until it first closes with a file.
// A dialog that has not been used yet starts where the skin was opened, else in
// the process's current folder.
QString& LastFolder(int which) {
  static QString folders[3];
  return folders[which];
}
enum { kOpenSkin, kSaveSkin, kOpenPicture };

QString StartFolder(int which) {
  if (!LastFolder(which).isEmpty()) return LastFolder(which);
  if (!LastFolder(kOpenSkin).isEmpty()) return LastFolder(kOpenSkin);
  return QDir::currentPath();
}

// The dialog remembers a chosen file's folder. The process's current folder is
// left alone: bitmap names are resolved against the skin's own folder.
std::optional<QString> Chosen(int which, const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  const QString folder = QFileInfo(file).absolutePath();
  LastFolder(which) = folder;
  return file;
}

constexpr int kPreviewSide = 160;

// The chosen file, or an empty text when the dialog was cancelled.
QString Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString QtFilter(const QString& classicFilter) {
  if (classicFilter.isEmpty()) return {};
  const QStringList parts = classicFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString text = parts[i].trimmed();
    const QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : text;
    const QString qtPatterns = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    const QString suffix = QStringLiteral("(") + qtPatterns + QStringLiteral(")");
    // "Bitmaps (*.bmp)" names its patterns already and stays as it is.
    filters << (text.endsWith(suffix) ? text : (text.isEmpty() ? suffix : text + QLatin1Char(' ') + suffix));
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<QString> TQtDialogs::OpenSkin(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Öffnen"), StartFolder(kOpenSkin),
                     QtFilter(QStringLiteral("*.zrk (Zierrahmenkartei)|*.zrk")));
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The folders of the skins opened last, newest first.
  QStringList history;
  for (const QString& file : RecentSkins ? RecentSkins() : QStringList()) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!history.contains(folder)) history << folder;
  }
  if (!history.isEmpty()) dialog.setHistory(history);
  FitFileDialog(dialog);
  return Chosen(kOpenSkin, Run(dialog));
}

std::optional<QString> TQtDialogs::NewSkin(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Neuer Skin"), StartFolder(kSaveSkin),
                     QtFilter(QStringLiteral("Zierrahmenkartei|*.zrk")));
  dialog.setObjectName(QStringLiteral("NewDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("zrk"));
  // The pictures go beside the file: the replace question comes from the editor
  // for each file it would replace, not from the dialog for the skin alone.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(QStringLiteral("neuer-skin.zrk"));
  FitFileDialog(dialog);
  return Chosen(kSaveSkin, Run(dialog));
}

bool TQtDialogs::OpenWithDesktop(const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }

std::optional<QString> TQtDialogs::SaveSkin(QWidget* parent, const QString& suggested) {
  // No default extension and no question before overwriting, as the skin's own
  // save dialog has always behaved: the window asks before replacing.
  const QString folder = suggested.isEmpty() ? StartFolder(kSaveSkin) : QFileInfo(suggested).absolutePath();
  QFileDialog dialog(parent, QStringLiteral("Speichern unter"), folder,
                     QtFilter(QStringLiteral("Zierrahmenkartei|*.zrk")));
  dialog.setObjectName(QStringLiteral("SaveDialog1"));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(suggested.isEmpty() ? QStringLiteral("__default.zrk") : QFileInfo(suggested).fileName());
  FitFileDialog(dialog);
  return Chosen(kSaveSkin, Run(dialog));
}

std::optional<QString> TQtDialogs::OpenPicture(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QStringLiteral("Öffnen"), folder.isEmpty() ? StartFolder(kOpenPicture) : folder,
                     QtFilter(QStringLiteral("Bitmaps (*.bmp)|*.bmp")));
  dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
  // The preview needs a dialog whose layout we can extend.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);

  auto* preview = new QLabel(&dialog);
  preview->setObjectName(QStringLiteral("preview"));
  preview->setAccessibleName(QStringLiteral("Vorschau"));
  preview->setFixedSize(kPreviewSide, kPreviewSide);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  FitFileDialog(dialog);

  QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                   [preview](const QString& path) { ShowPicturePreview(preview, path, kPreviewSide); });

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(kOpenPicture, dialog.selectedFiles().constFirst());
}

void TQtDialogs::ShowError(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QStringLiteral("Fehler"), message);
}

int TQtDialogs::ShowModal(QDialog* dialog) { return dialog->exec(); }

namespace {

QPushButton* AddButton(QMessageBox& box, const QString& caption, QMessageBox::ButtonRole role) {
  QPushButton* button = box.addButton(caption, role);
  button->setAccessibleName(caption);
  return button;
}

QMessageBox* MakeQuestion(QWidget* parent, const QString& question) {
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Velkar"), question, QMessageBox::NoButton, parent);
  box->setAccessibleName(question);
  return box;
}

}  // namespace

namespace {

// A question with a button that goes on (the default), "Verwerfen", and one
// that loses nothing (Escape and closing the box); each button named by its caption.
QMessageBox* MakeThreeWayBox(QWidget* parent, const QString& question, const QString& name, const QString& goOn,
                             const QString& keep) {
  QMessageBox* box = MakeQuestion(parent, question);
  box->setObjectName(name);
  QPushButton* first = AddButton(*box, goOn, QMessageBox::AcceptRole);
  first->setObjectName(goOn);
  AddButton(*box, QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole)
      ->setObjectName(QStringLiteral("Verwerfen"));
  QPushButton* last = AddButton(*box, keep, QMessageBox::RejectRole);
  last->setObjectName(keep);
  box->setDefaultButton(first);
  box->setEscapeButton(last);
  return box;
}

}  // namespace

QMessageBox* MakeSaveChangesBox(QWidget* parent, const QString& question) {
  return MakeThreeWayBox(parent, question, QStringLiteral("SaveChangesBox"), QStringLiteral("Speichern"),
                         QStringLiteral("Abbrechen"));
}

QMessageBox* MakeRecoverBox(QWidget* parent, const QString& question) {
  // "Später" loses nothing: the copy waits for the next start.
  return MakeThreeWayBox(parent, question, QStringLiteral("RecoverBox"), QStringLiteral("Wiederherstellen"),
                         QStringLiteral("Später"));
}

QMessageBox* MakeReplaceBox(QWidget* parent, const QString& question) {
  QMessageBox* box = MakeQuestion(parent, question);
  box->setObjectName(QStringLiteral("ReplaceBox"));
  AddButton(*box, QStringLiteral("Ersetzen"), QMessageBox::AcceptRole)->setObjectName(QStringLiteral("Ersetzen"));
  QPushButton* cancel = AddButton(*box, QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Abbrechen"));
  // A slip of the Enter key replaces nothing.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  return box;
}

QMessageBox* MakeOpenErrorBox(QWidget* parent, const QString& message) {
  auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Fehler"), message, QMessageBox::NoButton, parent);
  box->setObjectName(QStringLiteral("OpenErrorBox"));
  box->setAccessibleName(message);
  QPushButton* ok = AddButton(*box, QStringLiteral("OK"), QMessageBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OK"));
  AddButton(*box, QStringLiteral("Trotzdem öffnen"), QMessageBox::ActionRole)
      ->setObjectName(QStringLiteral("Trotzdem öffnen"));
  // Enter and Escape leave the editor as it was.
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  return box;
}

bool TQtDialogs::ShowOpenError(QWidget* parent, const QString& message) {
  std::unique_ptr<QMessageBox> box(MakeOpenErrorBox(parent, message));
  box->exec();
  return box->clickedButton() && box->clickedButton()->objectName() == QStringLiteral("Trotzdem öffnen");
}

QMessageBox* MakeGoOnBox(QWidget* parent, const QString& question, const QString& goOn) {
  QMessageBox* box = MakeQuestion(parent, question);
  box->setObjectName(QStringLiteral("GoOnBox"));
  AddButton(*box, goOn, QMessageBox::AcceptRole)->setObjectName(QStringLiteral("GoOn"));
  QPushButton* cancel = AddButton(*box, QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Abbrechen"));
  // A slip of the Enter key writes nothing.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  return box;
}

namespace {

bool GoesOn(QWidget* parent, const QString& question, const QString& goOn) {
  std::unique_ptr<QMessageBox> box(MakeGoOnBox(parent, question, goOn));
  box->exec();
  return box->clickedButton() && box->clickedButton()->objectName() == QStringLiteral("GoOn");
}

}  // namespace

bool TQtDialogs::AskSaveChangedFile(QWidget* parent, const QString& question) {
  return GoesOn(parent, question, QStringLiteral("Speichern"));
}

bool TQtDialogs::AskSaveUnopenable(QWidget* parent, const QString& question) {
  return GoesOn(parent, question, QStringLiteral("Trotzdem speichern"));
}

TChangesAnswer TQtDialogs::AskSaveChanges(QWidget* parent, const QString& question) {
  std::unique_ptr<QMessageBox> box(MakeSaveChangesBox(parent, question));
  box->exec();
  const QString chosen = box->clickedButton() ? box->clickedButton()->objectName() : QString();
  if (chosen == QStringLiteral("Speichern")) return TChangesAnswer::Save;
  if (chosen == QStringLiteral("Verwerfen")) return TChangesAnswer::Discard;
  return TChangesAnswer::Cancel;
}

TRecoveryAnswer TQtDialogs::AskRecover(QWidget* parent, const QString& question) {
  std::unique_ptr<QMessageBox> box(MakeRecoverBox(parent, question));
  box->exec();
  const QString chosen = box->clickedButton() ? box->clickedButton()->objectName() : QString();
  if (chosen == QStringLiteral("Wiederherstellen")) return TRecoveryAnswer::Restore;
  if (chosen == QStringLiteral("Verwerfen")) return TRecoveryAnswer::Discard;
  return TRecoveryAnswer::Later;
}

bool TQtDialogs::AskReplace(QWidget* parent, const QString& question) {
  std::unique_ptr<QMessageBox> box(MakeReplaceBox(parent, question));
  box->exec();
  return box->clickedButton() && box->clickedButton()->objectName() == QStringLiteral("Ersetzen");
}

}  // namespace vk
