// "Im Bildprogramm öffnen": a picture of the skin in the program the desktop
// opens such pictures with. With the disk watch, what the author saves there
// shows on the pages at once.

#include <QFileInfo>

#include "editor/EditorWindow.h"
#include "toolkit/ShownText.h"

namespace editor {

void TEditorWindow::OpenInImageProgram(const QString& file) {
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    Dialogs.ShowError(this, QStringLiteral("Das Bild %1 kann nicht im Bildprogramm geöffnet werden: die Datei fehlt.")
                                .arg(vk::Quoted(file)));
    return;
  }
  if (!Dialogs.OpenWithDesktop(file))
    Dialogs.ShowError(this, QStringLiteral("Das Bild %1 kann nicht im Bildprogramm geöffnet werden: für Bilder dieser "
                                           "Art ist auf diesem Rechner kein Programm eingerichtet.")
                                .arg(vk::Quoted(file)));
}

void TEditorWindow::OpenSelectedInImageProgram() {
  std::optional<int> slot;
  if (const skin::SkinElement* element = document_.SelectedElement(); element && !element->IsLabel())
    slot = element->FirstSlot;
  else
    for (const skin::FixedSlot& fixed : skin::FixedSlots)
      if (fixed.Group == skin::FixedGroup::PageBackground && fixed.Selection == document_.Selected()) slot = fixed.Slot;
  if (slot && document_.IsOpen()) OpenInImageProgram(document_.SlotFile(*slot));
}

}  // namespace editor
