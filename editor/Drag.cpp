// Pressing and dragging things on the pages. A press selects; a left press
// starts a drag, whose every move is one edit of the thing's place in the
// document (the page images, fields, outline and status bar follow it), and
// whose release makes the whole drag one undo step.
//
// Capture needs no call of ours: while a button is held, Qt gives every move and
// the release to the widget that took the press, even outside its bounds.

#include "editor/EditorWindow.h"
#include "editor/PlayerListGrip.h"

namespace editor {

void TEditorWindow::StartDrag(int thing, vk::TMouseButton button, int X, int Y) {
  if (IsDragging()) EndDrag();  // a second button pressed during a drag
  // An undo of the drag brings back what was selected before the press.
  std::vector<int> selectedBefore = document_.Selection();
  const TNamed namedBefore = document_.Named();
  // Any press selects; the fields, previews and "Bildname" follow at once, so
  // that the first move starts from the thing's own place.
  if (const skin::SkinElement* element = skin::ElementByIndex(thing))
    SelectElement(*element);
  else
    SelectThing(thing);
  // Only the left button drags.
  if (button != vk::TMouseButton::mbLeft) return;
  dragBefore_ = Capture(document_, GeometryThings(thing));
  dragBefore_.Selection = std::move(selectedBefore);
  dragBefore_.Named = namedBefore;
  dragThing_ = thing;
  DragStartX = X;
  DragStartY = Y;
}

// One step: the thing's place moves by the pointer's step from the press point
// in the pressed control, which stands where the document has the thing.
void TEditorWindow::DragStep(QWidget*, int X, int Y) {
  QRect rect = document_.ThingRect(dragThing_);
  rect.translate(X - DragStartX, Y - DragStartY);
  document_.SetThingRect(dragThing_, rect);
}

void TEditorWindow::EndDrag() {
  if (!IsDragging()) return;
  const int thing = std::exchange(dragThing_, skin::NoSelection);
  TDocumentPart before = std::exchange(dragBefore_, {});
  TDocumentPart after = CaptureLike(document_, before);
  // A press and release without a move leaves no step.
  if (after.SameSkin(before)) return;
  document_.UndoStack().push(new TEditCommand(document_, DragText(thing), std::move(before), std::move(after), true));
}

void TEditorWindow::ElementMouseDown(const skin::SkinElement& element, QWidget*, vk::TMouseButton Button,
                                     Qt::KeyboardModifiers, int X, int Y) {
  StartDrag(element.Index, Button, X, Y);
}

void TEditorWindow::ElementMouseMove(const skin::SkinElement& element, QWidget* Sender, Qt::KeyboardModifiers, int X,
                                     int Y) {
  if (dragThing_ == element.Index) DragStep(Sender, X, Y);
  // Hovering alone brings an element to the front of its pages too: in front
  // of every other element, but still behind its page's list panel, which as
  // a windowed control always stays above the pictures and labels.
  for (skin::Page page : skin::AllPages) {
    QWidget* image = PageImage(element, page);
    if (!image) continue;
    QWidget* list = ListPanel(page);
    if (list && list->parentWidget() == image->parentWidget())
      image->stackUnder(list);
    else
      image->raise();
  }
}

void TEditorWindow::ListPlayerMouseDown(QWidget*, vk::TMouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  StartDrag(skin::SelPlayerList, Button, X, Y);
}

void TEditorWindow::ListPlayerMouseMove(QWidget* Sender, Qt::KeyboardModifiers, int X, int Y) {
  if (dragThing_ == skin::SelPlayerList) DragStep(Sender, X, Y);
}

void TEditorWindow::ListScheduleMouseDown(QWidget*, vk::TMouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  StartDrag(skin::SelScheduleLists, Button, X, Y);
}

// The schedule and description lists share one place and one size; the player
// list follows their place.
void TEditorWindow::ListScheduleMouseMove(QWidget* Sender, Qt::KeyboardModifiers, int X, int Y) {
  if (dragThing_ == skin::SelScheduleLists) DragStep(Sender, X, Y);
}

void TEditorWindow::Image05pMouseUp(QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) { EndDrag(); }

// ---- The player list, gripped by its pictures with Ctrl held ----

void BindPlayerListGrip(TEditorWindow& form) {
  for (vk::TImage* picture : form.PlayerListPictures()) {
    vk::TMouseEvents& events = picture->Events();
    // The picture keeps the mouse while the button is held, so its moves carry
    // the drag; in the list's own terms, as if the list had been pressed there.
    events.OnMouseDown = [&form](QWidget* sender, vk::TMouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
      if (!(shift & Qt::ControlModifier)) return;
      form.ListPlayerMouseDown(form.ListPanel(skin::Page::Player), button, shift, x + sender->x(), y + sender->y());
    };
    events.OnMouseMove = [&form](QWidget* sender, Qt::KeyboardModifiers shift, int x, int y) {
      form.ListPlayerMouseMove(form.ListPanel(skin::Page::Player), shift, x + sender->x(), y + sender->y());
    };
    events.OnMouseUp = [&form](QWidget*, vk::TMouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
      form.Image05pMouseUp(form.ListPanel(skin::Page::Player), button, shift, x, y);
    };
    // Named where a reader of the bindings looks for them.
    picture->setProperty("OnMouseDown", QStringLiteral("ListPlayerMouseDown"));
    picture->setProperty("OnMouseMove", QStringLiteral("ListPlayerMouseMove"));
    picture->setProperty("OnMouseUp", QStringLiteral("Image05pMouseUp"));
  }
}

}  // namespace editor
