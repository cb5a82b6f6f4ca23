// The preview mode "Vorschau" (F5) as the handlers see it: whether it is on,
// and what it disables. Its button, "Neu", the skins opened last and
// "Im Bildprogramm öffnen" are bound in editor/window/Bindings.cpp.

#include "editor/views/ElementList.h"
#include "editor/views/PreviewMode.h"
#include "editor/views/PropertiesPanel.h"
#include "editor/views/SidePanels.h"
#include "editor/views/SkinTextPanel.h"
#include "editor/window/EditorWindow.h"

namespace editor {

bool TEditorWindow::Previewing() const { return previewMode_ && previewMode_->IsActive(); }

std::vector<QWidget*> TEditorWindow::EditingControls() const {
  std::vector<QWidget*> controls{grossX, grossY, PositionX, PositionY, Rueckgaengig, Wiederholen, elementList_};
  // The panels that edit the skin's text edit nothing while the preview is on.
  if (sidePanels_) {
    controls.push_back(sidePanels_->Properties());
    controls.push_back(sidePanels_->SkinText());
  }
  return controls;
}

}  // namespace editor
