#include "editor/window/BitmapChoice.h"

#include <QDir>
#include <QFileInfo>

#include "disk/PictureLoader.h"
#include "editor/window/EditorWindow.h"
#include "skin/Cp1252.h"
#include "skin/SkinPaths.h"

namespace editor {

namespace {

QString StartFolder(const TSkinDocument& document, int slot) {
  if (!document.Slot(slot).isEmpty()) {
    const QFileInfo replaced(document.SlotFile(slot));
    if (QFileInfo(replaced.absolutePath()).isDir()) return replaced.absolutePath();
  }
  return document.SkinDir().isEmpty() ? QString() : QDir(document.SkinDir()).absolutePath();
}

}  // namespace

std::optional<BitmapChoice> ChooseBitmap(TEditorWindow& form, int slot) {
  const std::optional<QString> path = form.UserDialogs().OpenPicture(&form, StartFolder(form.Document(), slot));
  if (!path || path->isEmpty()) return std::nullopt;

  // A skin names its bitmaps by file name in Windows-1252; the folder never
  // reaches the skin, so only the name has to fit.
  const QString name = skin::FileNamePart(*path);
  if (!skin::ToCp1252(name)) {
    form.UserDialogs().ShowError(&form, QStringLiteral("Das Bild „%1“ kann nicht verwendet werden: der Dateiname „%2“ "
                                                       "enthält Zeichen, die eine Skin-Datei nicht speichern kann.")
                                            .arg(*path, name));
    return std::nullopt;
  }

  // Nor may the skin's text change the name: it must read back as the same name.
  const QString ownName = QFileInfo(*path).fileName();
  if (const std::optional<QString> reason = skin::UnkeepableName(ownName)) {
    form.UserDialogs().ShowError(&form,
                                 QStringLiteral("Das Bild „%1“ kann nicht verwendet werden: der Dateiname „%2“ %3.")
                                     .arg(*path, ownName, *reason));
    return std::nullopt;
  }

  try {
    // A chosen file is decoded afresh (it may have been edited since), and the
    // previews then share this picture.
    const QString file = skin::ResolveBitmapPath(form.Document().SkinDir(), *path);
    BitmapChoice choice{*path, file, vk::LoadPicture(file)};
    form.PictureCache().Put(file, choice.Picture);
    return choice;
  } catch (const vk::EPictureError& error) {
    form.UserDialogs().ShowError(&form, error.Message());
    return std::nullopt;
  }
}

}  // namespace editor
