// The fixed bitmaps: showing a slot's file name, replacing its bitmap, and the
// page backgrounds, which are selected by a click.

#include "editor/document/PushEdit.h"
#include "editor/window/BitmapChoice.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/PageGesture.h"

namespace editor {

void TEditorWindow::FixedBitmapClick(int slot, QWidget*) {
  // These bitmaps have no geometry of their own: nothing is selected, and the
  // fields stand at 0, so they move nothing until the next selection.
  document_.ClearSelection();
  document_.SetNamed({TNamed::Kind::Slot, slot});
}

void TEditorWindow::FixedBitmapDblClick(int slot, QWidget*) {
  const std::optional<BitmapChoice> choice = ChooseBitmap(*this, slot);
  if (!choice) return;
  // A page background keeps its size (the size fields resize it); a list
  // header or tile takes the bitmap's; the bars and pictures are drawn into
  // the bounds they have.
  PushEdit(document_, ReplaceFixedText(slot), {}, {slot}, [&] {
    document_.SetSlot(slot, choice->Path);
    document_.SetNamed({TNamed::Kind::Slot, slot});
  });
}

void TEditorWindow::PageBackgroundClick(int selectionIndex, QWidget*) {
  // The end of a rubber band is no click on the background (its release follows).
  if (gesture_->BandMoved()) return;
  SelectThing(selectionIndex);
}

void TEditorWindow::Image1Click(QWidget*) { document_.SetNamed({TNamed::Kind::PlayerListNote}); }

// Only the drawing changes; nothing of it is saved.
void TEditorWindow::Transparent1Click(QWidget*) { ImageCurpos->SetTransparent(Transparent1->isChecked()); }

}  // namespace editor
