#include "toolkit/MouseControl.h"

#include <optional>

#include "toolkit/ErrorBox.h"

namespace vk {
namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return TMouseButton::mbLeft;
    case Qt::RightButton:
      return TMouseButton::mbRight;
    case Qt::MiddleButton:
      return TMouseButton::mbMiddle;
    default:
      return std::nullopt;  // side buttons mean nothing to the editor
  }
}

}  // namespace

TMouseDispatcher::TMouseDispatcher(QWidget* owner) : Owner(owner) {}

void TMouseDispatcher::Press(QMouseEvent* event) {
  event->accept();
  const auto button = ButtonOf(event->button());
  if (!button) return;
  if (*button == TMouseButton::mbLeft) ClickSuppressed = false;
  const QPoint p = event->position().toPoint();
  if (Events.OnMouseDown) Guarded([&] { Events.OnMouseDown(Owner, *button, event->modifiers(), p.x(), p.y()); });
}

void TMouseDispatcher::Move(QMouseEvent* event) {
  event->accept();
  const QPoint p = event->position().toPoint();
  if (Events.OnMouseMove) Guarded([&] { Events.OnMouseMove(Owner, event->modifiers(), p.x(), p.y()); });
}

void TMouseDispatcher::Release(QMouseEvent* event) {
  event->accept();
  const auto button = ButtonOf(event->button());
  if (!button) return;
  const QPoint p = event->position().toPoint();
  if (*button == TMouseButton::mbLeft) {
    // The release that ends a double-click is no click of its own.
    const bool click = !ClickSuppressed && Owner->rect().contains(p);
    ClickSuppressed = false;
    if (click && Events.OnClick) Guarded([&] { Events.OnClick(Owner); });
  }
  if (Events.OnMouseUp) Guarded([&] { Events.OnMouseUp(Owner, *button, event->modifiers(), p.x(), p.y()); });
}

void TMouseDispatcher::DoubleClick(QMouseEvent* event) {
  event->accept();
  const auto button = ButtonOf(event->button());
  if (!button) return;
  if (*button != TMouseButton::mbLeft) {
    // Only the left button double-clicks; for the others it is another press.
    Press(event);
    return;
  }
  // Qt turns the second press of a double-click into the double-click alone;
  // the classic toolkit's order reports that press right after it, so that it starts a
  // drag like any press. Its release is still no click.
  if (Events.OnDblClick) Guarded([&] { Events.OnDblClick(Owner); });
  ClickSuppressed = true;
  const QPoint p = event->position().toPoint();
  if (Events.OnMouseDown)
    Guarded([&] { Events.OnMouseDown(Owner, TMouseButton::mbLeft, event->modifiers(), p.x(), p.y()); });
}

}  // namespace vk
