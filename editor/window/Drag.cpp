// Pressing and dragging things on the pages. A press selects; a left press
// starts a drag, whose every move is one edit of the thing's place in the
// document (the page images, fields, outline and status bar follow it), and
// whose release makes the whole drag one undo step.
//
// Capture needs no call of ours: while a button is held, Qt gives every move and
// the release to the widget that took the press, even outside its bounds.

#include "editor/window/EditorWindow.h"
#include "editor/window/PlayerListGrip.h"
#include "editor/window/Snapping.h"

#include <algorithm>

namespace editor {

void TEditorWindow::StartDrag(int thing, vk::TMouseButton button, Qt::KeyboardModifiers shift, int X, int Y) {
  if (IsDragging()) EndDrag();  // a second button pressed during a drag
  // An undo of the drag brings back what was selected before the press.
  std::vector<int> selectedBefore = document_.Selection();
  const TNamed namedBefore = document_.Named();
  const skin::SkinElement* element = skin::ElementByIndex(thing);
  pressKeepsSelection_ = false;
  movedSincePress_ = false;
  if (element && (shift & (Qt::ShiftModifier | Qt::ControlModifier))) {
    // Shift or Ctrl adds the element to the selection or takes it out.
    ToggleSelected(thing);
    pressKeepsSelection_ = true;
    if (!document_.IsSelected(thing)) return;
  } else if (!(element && document_.IsSelected(thing) && document_.Selection().size() > 1)) {
    // Any other press selects the thing alone; the fields, previews and
    // "Bildname" follow at once, so that the first move starts from its own place.
    // A press on one of several selected keeps them for a drag of all; its click
    // selects it alone.
    if (element)
      SelectElement(*element);
    else
      SelectThing(thing);
  }
  // Only the left button drags.
  if (button != vk::TMouseButton::mbLeft) return;
  dragThings_ = document_.IsSelected(thing) ? document_.Selection() : std::vector<int>{thing};
  std::vector<int> touched;
  for (int dragged : dragThings_)
    for (int moved : GeometryThings(dragged)) touched.push_back(moved);
  dragBefore_ = Capture(document_, touched);
  dragBefore_.Selection = std::move(selectedBefore);
  dragBefore_.Named = namedBefore;
  dragOrigins_.clear();
  for (int dragged : dragThings_) dragOrigins_.push_back(document_.ThingRect(dragged));
  dragThing_ = thing;
  DragStartX = X;
  DragStartY = Y;
  dragPressPoint_ = document_.ThingRect(thing).topLeft() + QPoint(X, Y);
  snapPage_ = nullptr;
}

// One step: every dragged thing moves by the pointer's way from the press
// point; the pressed control stands where the document has the pressed thing,
// so the pointer's place on the page follows from it. Unless Alt is held, an
// edge or centre of what is dragged that comes near another's snaps to it.
void TEditorWindow::DragStep(QWidget* sender, Qt::KeyboardModifiers shift, int X, int Y) {
  const QPoint pointer = document_.ThingRect(dragThing_).topLeft() + QPoint(X, Y);
  QPoint way = pointer - dragPressPoint_;
  std::optional<int> guideX, guideY;
  const bool snaps = !Einrasten || Einrasten->isChecked();
  if (snaps && !(shift & Qt::AltModifier) && sender->parentWidget()) {
    QRect moving;
    for (const QRect& origin : dragOrigins_) moving = moving.isNull() ? origin : moving.united(origin);
    moving.translate(way);
    // What the others offer does not change during the drag: taken once.
    if (snapPage_ != sender->parentWidget()) {
      snapPage_ = sender->parentWidget();
      const std::vector<QRect> others = SnapTargets(snapPage_);
      snapLinesX_ = Lines(others, true);
      snapLinesY_ = Lines(others, false);
    }
    if (const std::optional<TSnap> snap = SnapAxis(moving.x(), moving.width(), snapLinesX_)) {
      way.rx() += snap->Shift;
      guideX = snap->Line;
    }
    if (const std::optional<TSnap> snap = SnapAxis(moving.y(), moving.height(), snapLinesY_)) {
      way.ry() += snap->Shift;
      guideY = snap->Line;
    }
  }
  ShowGuides(sender->parentWidget(), guideX, guideY);
  if (!way.isNull()) movedSincePress_ = true;
  for (std::size_t i = 0; i < dragThings_.size(); ++i)
    document_.SetThingRect(dragThings_[i], dragOrigins_[i].translated(way));
}

std::vector<QRect> TEditorWindow::SnapTargets(QWidget* page) const {
  std::vector<QRect> targets;
  // The page's own edges: its corner and the size of its background.
  for (int background : {skin::SelPlayerBackground, skin::SelScheduleBackground, skin::SelDescriptionBackground})
    if (PageBackground(background)->parentWidget() == page) targets.push_back(document_.ThingRect(background));
  const auto dragged = [this](int thing) {
    return std::find(dragThings_.begin(), dragThings_.end(), thing) != dragThings_.end();
  };
  for (int thing : {skin::SelScheduleLists, skin::SelPlayerList})
    for (QWidget* control : ThingControls(thing))
      if (control->parentWidget() == page && !dragged(thing)) targets.push_back(document_.ThingRect(thing));
  for (const skin::SkinElement& element : skin::Elements) {
    if (dragged(element.Index)) continue;
    for (QWidget* copy : PageImages(element))
      if (copy->parentWidget() == page && copy->isVisibleTo(page)) targets.push_back(document_.ElementRect(element));
  }
  return targets;
}

void TEditorWindow::ShowGuides(QWidget* page, std::optional<int> x, std::optional<int> y) {
  if (!snapGuides_ && !x && !y) return;
  if (!snapGuides_) snapGuides_ = new TSnapGuides(page);
  if (page) snapGuides_->SetPage(page);
  snapGuides_->Show(x, y);
}

void TEditorWindow::EndDrag() {
  if (!IsDragging()) return;
  ShowGuides(nullptr, std::nullopt, std::nullopt);
  dragThing_ = skin::NoSelection;
  const std::vector<int> things = std::exchange(dragThings_, {});
  TDocumentPart before = std::exchange(dragBefore_, {});
  TDocumentPart after = CaptureLike(document_, before);
  // A press and release without a move leaves no step.
  if (after.SameSkin(before)) return;
  document_.UndoStack().push(new TEditCommand(document_, DragText(things), std::move(before), std::move(after), true));
}

void TEditorWindow::ElementMouseDown(const skin::SkinElement& element, QWidget*, vk::TMouseButton Button,
                                     Qt::KeyboardModifiers Shift, int X, int Y) {
  StartDrag(element.Index, Button, Shift, X, Y);
}

void TEditorWindow::ElementMouseMove(const skin::SkinElement& element, QWidget* Sender, Qt::KeyboardModifiers Shift,
                                     int X, int Y) {
  if (dragThing_ == element.Index) DragStep(Sender, Shift, X, Y);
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

void TEditorWindow::ListPlayerMouseDown(QWidget*, vk::TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  StartDrag(skin::SelPlayerList, Button, Shift, X, Y);
}

void TEditorWindow::ListPlayerMouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
  if (dragThing_ == skin::SelPlayerList) DragStep(Sender, Shift, X, Y);
}

void TEditorWindow::ListScheduleMouseDown(QWidget*, vk::TMouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                          int Y) {
  StartDrag(skin::SelScheduleLists, Button, Shift, X, Y);
}

// The schedule and description lists share one place and one size; the player
// list follows their place.
void TEditorWindow::ListScheduleMouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
  if (dragThing_ == skin::SelScheduleLists) DragStep(Sender, Shift, X, Y);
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
