#include "app/Unit1.h"
#include "editor/SelectedGeometry.h"
#include "editor/SelectionTargets.h"

// Capture needs no call of ours: while a button is held, Qt gives every move and
// the release to the widget that took the press, even outside its bounds.

void TForm1::StartDrag(int selectionIndex, vk::TMouseButton button, int X, int Y) {
  // Only the left button drags; any press selects. The whole drag, from this
  // press to the release, is one step of the history.
  const bool drags = button == vk::TMouseButton::mbLeft;
  if (drags) History->DragStarts(selectionIndex);
  State.Select(selectionIndex);
  // The fields take the pressed thing's place and size before the first move:
  // a move writes the fields, and a field still holding another thing's value
  // would pull every copy there. A picture that cannot be loaded shows as
  // missing; the click reports it.
  editor::ShowSelected(*this);
  if (!drags) return;
  DragStartX = X;
  DragStartY = Y;
  Dragging = true;
}

// One step: the pressed control follows the mouse, then the fields take the
// thing's place and size control by control. The first control whose place
// differs from the fields pulls every copy along through the field handlers, so
// the copies end the step together.
void TForm1::DragStep(QWidget* sender, const std::vector<QWidget*>& controls, int X, int Y) {
  // Left and top in one move: nothing looks at the control in between.
  sender->move(sender->x() + (X - DragStartX), sender->y() + (Y - DragStartY));
  for (QWidget* control : controls) {
    PositionX->SetValue(control->x());
    PositionY->SetValue(control->y());
  }
  for (QWidget* control : controls) {
    grossX->SetValue(control->width());
    grossY->SetValue(control->height());
  }
}

void TForm1::ElementMouseDown(const skin::SkinElement& element, QWidget*, vk::TMouseButton Button,
                              Qt::KeyboardModifiers, int X, int Y) {
  StartDrag(element.Index, Button, X, Y);
}

void TForm1::ElementMouseMove(const skin::SkinElement& element, QWidget* Sender, Qt::KeyboardModifiers, int X, int Y) {
  const std::vector<QWidget*> images = PageImages(element);
  if (Dragging) DragStep(Sender, images, X, Y);
  // Hovering alone brings an element to the front of its pages too: in front
  // of every other element, but still behind its page's list panel, which as
  // a windowed control always stays above the pictures and labels.
  for (skin::Page page : skin::AllPages) {
    QWidget* image = PageImage(element, page);
    if (!image) continue;
    QWidget* list = page == skin::Page::Player     ? static_cast<QWidget*>(ListPlayer)
                    : page == skin::Page::Schedule ? static_cast<QWidget*>(ListSchedule)
                                                   : static_cast<QWidget*>(ListDescription);
    if (list && list->parentWidget() == image->parentWidget())
      image->stackUnder(list);
    else
      image->raise();
  }
}

void TForm1::ListPlayerMouseDown(QWidget*, vk::TMouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  StartDrag(skin::SelPlayerList, Button, X, Y);
}

void TForm1::ListPlayerMouseMove(QWidget* Sender, Qt::KeyboardModifiers, int X, int Y) {
  if (Dragging) DragStep(Sender, {ListPlayer}, X, Y);
}

void TForm1::ListScheduleMouseDown(QWidget*, vk::TMouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  StartDrag(skin::SelScheduleLists, Button, X, Y);
}

// The schedule and description lists share one place and one size; the player
// list follows their place through the position field.
void TForm1::ListScheduleMouseMove(QWidget* Sender, Qt::KeyboardModifiers, int X, int Y) {
  if (Dragging) DragStep(Sender, {ListSchedule, ListDescription}, X, Y);
}

void TForm1::Image05pMouseUp(QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) {
  Dragging = false;
  History->DragEnds();
}

// ---- The player list, gripped by its pictures with Ctrl held ----

#include "editor/PlayerListGrip.h"

void editor::BindPlayerListGrip(TForm1& form) {
  for (vk::TImage* picture : form.PlayerListPictures()) {
    vk::TMouseEvents& events = picture->Events();
    // The picture keeps the mouse while the button is held, so its moves carry
    // the drag; in the list's own terms, as if the list had been pressed there.
    events.OnMouseDown = [&form](QWidget* sender, vk::TMouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
      if (!(shift & Qt::ControlModifier)) return;
      form.ListPlayerMouseDown(form.ListPanel(skin::Page::Player), button, shift, x + sender->x(), y + sender->y());
    };
    events.OnMouseMove = [&form](QWidget* sender, Qt::KeyboardModifiers shift, int x, int y) {
      // Only a drag that a Ctrl press on a picture started: any other drag
      // holds the mouse elsewhere, and the player list is selected by its press.
      if (!form.IsDragging() || !form.EditorState().IsSelected(skin::SelPlayerList)) return;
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
