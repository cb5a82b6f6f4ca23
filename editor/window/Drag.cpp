// The pages' mouse handlers: each forwards to the gesture (editor/window/PageGesture.*),
// which keeps what a press on a thing or a free spot of a page has turned
// into. The names are the original design's, bound by TForm1 and called by the tests.

#include "editor/window/EditorWindow.h"
#include "editor/window/PageGesture.h"

namespace editor {

std::unique_ptr<TPageGesture> TEditorWindow::MakeGesture() {
  TPageGesture::TWindowSide side;
  side.PageImage = [this](const skin::SkinElement& element, skin::Page page) { return PageImage(element, page); };
  side.ListPanel = [this](skin::Page page) -> QWidget* { return ListPanel(page); };
  side.PageBackground = [this](int selectionIndex) -> QWidget* { return PageBackground(selectionIndex); };
  side.ThingControls = [this](int thing) { return ThingControls(thing); };
  side.Snaps = [this] { return !Einrasten || Einrasten->isChecked(); };
  side.SelectAlone = [this](int thing) {
    if (const skin::SkinElement* element = skin::ElementByIndex(thing))
      SelectElement(*element);
    else
      SelectThing(thing);
  };
  return std::make_unique<TPageGesture>(document_, std::move(side));
}

bool TEditorWindow::IsDragging() const { return gesture_->IsDragging(); }

TSnapGuides* TEditorWindow::SnapGuides() const { return gesture_->SnapGuides(); }

void TEditorWindow::ElementMouseDown(const skin::SkinElement& element, QWidget*, vk::TMouseButton Button,
                                     Qt::KeyboardModifiers Shift, int X, int Y) {
  gesture_->Press(element.Index, Button, Shift, X, Y);
}

void TEditorWindow::ElementMouseMove(const skin::SkinElement& element, QWidget* Sender, Qt::KeyboardModifiers Shift,
                                     int X, int Y) {
  gesture_->Move(element.Index, Sender, Shift, X, Y);
  gesture_->Hover(element);
}

void TEditorWindow::ListPlayerMouseDown(QWidget*, vk::TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  gesture_->Press(skin::SelPlayerList, Button, Shift, X, Y);
}

void TEditorWindow::ListPlayerMouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
  gesture_->Move(skin::SelPlayerList, Sender, Shift, X, Y);
}

void TEditorWindow::ListScheduleMouseDown(QWidget*, vk::TMouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                          int Y) {
  gesture_->Press(skin::SelScheduleLists, Button, Shift, X, Y);
}

// The schedule and description lists share one place and one size; the player
// list follows their place.
void TEditorWindow::ListScheduleMouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
  gesture_->Move(skin::SelScheduleLists, Sender, Shift, X, Y);
}

void TEditorWindow::Image05pMouseUp(QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) {
  gesture_->EndDrag();
}

void TEditorWindow::PageBackgroundMouseDown(int selectionIndex, QWidget* Sender, vk::TMouseButton Button,
                                            Qt::KeyboardModifiers, int X, int Y) {
  gesture_->PressBackground(selectionIndex, Sender, Button, X, Y);
}

void TEditorWindow::PageBackgroundMouseMove(int selectionIndex, QWidget* Sender, Qt::KeyboardModifiers, int X, int Y) {
  gesture_->MoveOverBackground(selectionIndex, Sender, X, Y);
}

void TEditorWindow::PageBackgroundMouseUp(int selectionIndex, QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int,
                                          int) {
  gesture_->ReleaseBackground(selectionIndex);
}

}  // namespace editor
