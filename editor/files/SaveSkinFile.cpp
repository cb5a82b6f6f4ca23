#include "editor/files/SaveSkinFile.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <new>
#include <optional>
#include <utility>

#include "disk/FileCheck.h"
#include "disk/ShownText.h"
#include "store/FileStore.h"

namespace editor {
namespace {

using vk::Quoted;

}  // namespace

QString StoreProblem(const QString& file, const store::TFileStatus& status) {
  using store::TFileStatus;
  const QString folder = QFileInfo(file).absolutePath();
  const int error = status.Error;
  switch (status.Fault) {
    case TFileStatus::Folder:
      return QStringLiteral("das ist ein Ordner, keine Datei");
    case TFileStatus::NotRegular:
      return QStringLiteral("das ist keine gewöhnliche Datei");
    case TFileStatus::HoldsNul:
      return QStringLiteral(
          "die vorhandene Datei enthält ein NUL-Byte; was dahinter steht, ginge beim Speichern "
          "verloren");
    case TFileStatus::Unreadable:
      if (error == ELOOP) return QStringLiteral("das ist eine Schleife symbolischer Verknüpfungen");
      if (error == ENAMETOOLONG) return vk::SystemReason(error);
      if (error == EACCES || error == EPERM) return QStringLiteral("die vorhandene Datei kann nicht gelesen werden");
      return QStringLiteral("die vorhandene Datei kann nicht gelesen werden (%1)").arg(vk::SystemReason(error));
    default:
      break;
  }
  switch (error) {
    case ELOOP:
      return QStringLiteral("das ist eine Schleife symbolischer Verknüpfungen");
    case EACCES:
    case EPERM:
      if (status.Fault == TFileStatus::FileRefused) return QStringLiteral("keine Schreibberechtigung für die Datei");
      return QStringLiteral("keine Schreibberechtigung im Ordner %1").arg(Quoted(folder));
    case EISDIR:
      return QStringLiteral("das ist ein Ordner, keine Datei");
    case ENOENT:
    case ENOTDIR:
      if (!QFileInfo(folder).isDir()) return QStringLiteral("der Ordner %1 existiert nicht").arg(Quoted(folder));
      break;
    default:
      break;
  }
  if (error != 0) return vk::SystemReason(error);
  return QStringLiteral("die Datei kann nicht geschrieben werden");
}

namespace {

// Why `file` cannot be saved onto, where that is plain before anything is
// written: no picture is copied for a save that cannot store the skin.
std::optional<store::TFileStatus> TargetRefused(const QString& file) {
  using store::TFileStatus;
  struct stat st {};
  const QByteArray name = QFile::encodeName(file);
  if (::stat(name.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return TFileStatus{TFileStatus::Folder, EISDIR};
    if (!S_ISREG(st.st_mode)) return TFileStatus{TFileStatus::NotRegular, 0};
    return std::nullopt;
  }
  const int error = errno;
  if (error == ELOOP || error == ENAMETOOLONG) return TFileStatus{TFileStatus::FileRefused, error};
  if (error == ENOTDIR) return TFileStatus{TFileStatus::FolderRefused, error};
  if (error == ENOENT && !QFileInfo(QFileInfo(file).absolutePath()).isDir())
    return TFileStatus{TFileStatus::FolderRefused, ENOENT};
  return std::nullopt;
}

}  // namespace

std::optional<QString> SaveSkinFile(const QString& file, const SaveInput& input, const TSavePlan& plan,
                                    TSavedSkin* saved) {
  const auto fail = [&](const QString& reason) {
    return QStringLiteral("Der Skin %1 kann nicht gespeichert werden: %2.")
        .arg(Quoted(QFileInfo(file).fileName()), reason);
  };
  if (plan.Problem) return fail(*plan.Problem);
  // A save writes the opened skin's lines, which end at a NUL byte: the rest of
  // that file would be lost.
  if (input.OpenedHoldsNul)
    return fail(
        QStringLiteral("die geöffnete Datei enthält ein NUL-Byte; was dahinter steht, ginge beim Speichern verloren"));
  // Checked before anything is written, so that a refused name leaves no copy
  // and no half put lines behind.
  const TFileNames names = FileNames(plan.Names);
  if (std::optional<QString> problem = UnwritableName(plan.Names, names)) return fail(*problem);

  if (const std::optional<store::TFileStatus> refused = TargetRefused(file)) return fail(StoreProblem(file, *refused));

  // The pictures first: a skin that is stored names only pictures that are there.
  std::vector<QString> made;
  if (std::optional<QString> problem = CopyPictures(plan.Copies, made)) {
    RemoveCopies(made);
    return fail(*problem);
  }

  // The text starts from the opened skin's lines, never from the target's: a
  // save writes the same bytes whatever the file held, and replacing another
  // file keeps nothing of it.
  TSaveText text;
  store::TFileStatus stored;
  try {
    text = SaveText(input, names);
    stored = store::StoreText(QFile::encodeName(file).toStdString(), text.Text, true);
  } catch (const std::bad_alloc&) {
    stored = {store::TFileStatus::FileRefused, ENOMEM};
  }
  if (!stored) {
    RemoveCopies(made);
    return fail(StoreProblem(file, stored));
  }
  if (saved) {
    saved->Text = std::move(text.Text);
    saved->Layout = std::move(text.Layout);
  }
  return std::nullopt;
}

std::optional<QString> SaveSkinFile(const QString& file, const SaveInput& input) {
  return SaveSkinFile(file, input, PlanSave(file, input));
}

}  // namespace editor
