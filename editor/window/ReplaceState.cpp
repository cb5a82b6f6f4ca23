// Replacing an element's state bitmap by double-clicking its preview.

#include "editor/document/PushEdit.h"
#include "editor/window/BitmapChoice.h"
#include "editor/window/EditorWindow.h"

namespace editor {
namespace {

// These two keep the size they have in the skin whatever the new bitmap's size.
bool KeepsSizeOnNewUp(const skin::SkinElement& element) {
  return element.Section == "btn_goweb_player" || element.Section == "btn_goweb_description";
}

}  // namespace

void TEditorWindow::PreviewDblClick(skin::State state, QWidget*) {
  const skin::SkinElement* element = document_.SelectedElement();
  if (!element) return;
  const std::optional<int> slot = element->SlotOf(state);
  if (!slot) return;                                         // the label, or da of a three-state element: no dialog
  if (document_.Working().IsLocked(element->Index)) return;  // a locked element keeps its pictures

  // The bitmap is loaded before anything is stored, so a file the editor cannot
  // show never reaches the slot and so never the saved skin.
  const std::optional<BitmapChoice> choice = ChooseBitmap(*this, *slot);
  if (!choice) return;

  const auto replace = [&] {
    document_.SetSlot(*slot, choice->Path);
    if (state == skin::State::Up && !KeepsSizeOnNewUp(*element)) {
      // The pages show the up bitmap; the element takes its size, as far as the
      // size fields reach.
      QRect rect = document_.ElementRect(*element);
      rect.setSize(choice->Picture.size().boundedTo(QSize(grossX->MaxValue(), grossY->MaxValue())));
      document_.SetThingRect(element->Index, rect);
    }
    document_.SetNamed({TNamed::Kind::Slot, *slot});
  };
  PushEdit(document_, ReplaceStateText(element->Index, QString::fromUtf8(skin::StateName(state))), {element->Index},
           {*slot}, replace);
}

}  // namespace editor
