// "Im Bildprogramm öffnen": a picture of the skin in the program the desktop
// opens such pictures with. With the disk watch, what the author saves there
// shows on the pages at once.
//
// The desktop's opener decides by the file what to do with it, and a desktop
// entry or a script may be run rather than shown. A skin is a download like any
// other, and its slots may name any file beside it, so only a file that is a
// Windows bitmap by its content, and decodes as one, is handed on.

#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include "disk/FileCheck.h"
#include "disk/PictureLoader.h"
#include "disk/ShownText.h"
#include "editor/window/EditorWindow.h"

namespace editor {
namespace {

// Why `file` is not handed to the desktop, or nothing when it is a bitmap: the
// MIME database's type from the content (never from the name) must be
// image/bmp, and the picture loader must decode it.
std::optional<QString> NotABitmap(const QString& file) {
  const QString name = vk::Quoted(QFileInfo(file).fileName());
  const QString notBitmap = QStringLiteral(
                                "die Datei %1 ist keine Windows-Bitmap, und nur Bitmaps werden dem "
                                "Bildprogramm übergeben")
                                .arg(name);
  // Opened without waiting, so that a pipe put in the file's place never blocks.
  const vk::TOpenedFile opened = vk::OpenRegularFile(file);
  if (opened.Problem != vk::TFileProblem::None) return QStringLiteral("die Datei %1 fehlt").arg(name);
  QFile content;
  if (!content.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(opened.Fd);
    return QStringLiteral("die Datei %1 kann nicht gelesen werden").arg(name);
  }
  if (!QMimeDatabase().mimeTypeForData(&content).inherits(QStringLiteral("image/bmp"))) return notBitmap;
  try {
    vk::LoadPicture(file);
  } catch (const vk::EPictureError& error) {
    return error.Reason;
  }
  return std::nullopt;
}

}  // namespace

void TEditorWindow::OpenInImageProgram(const QString& file) {
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    Dialogs.ShowError(this, QStringLiteral("Das Bild %1 kann nicht im Bildprogramm geöffnet werden: die Datei fehlt.")
                                .arg(vk::Quoted(file)));
    return;
  }
  if (const std::optional<QString> reason = NotABitmap(file)) {
    Dialogs.ShowError(
        this,
        QStringLiteral("Das Bild %1 kann nicht im Bildprogramm geöffnet werden: %2.").arg(vk::Quoted(file), *reason));
    return;
  }
  if (!Dialogs.OpenWithDesktop(file))
    Dialogs.ShowError(this, QStringLiteral("Das Bild %1 kann nicht im Bildprogramm geöffnet werden: für Bilder dieser "
                                           "Art ist auf diesem Rechner kein Programm eingerichtet.")
                                .arg(vk::Quoted(file)));
}

std::optional<int> TEditorWindow::SelectedPictureSlot() const {
  if (!document_.IsOpen()) return std::nullopt;
  if (const skin::SkinElement* element = document_.SelectedElement(); element && !element->IsLabel())
    return element->FirstSlot;
  for (const skin::FixedSlot& fixed : skin::FixedSlots)
    if (fixed.Group == skin::FixedGroup::PageBackground && fixed.Selection == document_.Selected()) return fixed.Slot;
  return std::nullopt;
}

void TEditorWindow::OpenSelectedInImageProgram() {
  if (const std::optional<int> slot = SelectedPictureSlot()) OpenInImageProgram(document_.SlotFile(*slot));
}

}  // namespace editor
