#pragma once
// Event types of the toolkit's controls. Handlers receive the control that sent
// the event, as the main window's handlers expect.

#include <QWidget>
#include <functional>

namespace vk {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(QWidget* Sender)>;
using TMouseEvent =
    std::function<void(QWidget* Sender, TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

// The mouse events of a control. The order is that of the classic toolkit:
// a click is press, click, release; a double-click is press, click,
// release, double-click, release (the second press reports only the
// double-click). A click is reported for the left button only, and only when it
// is released over the control. Moves are reported with or without a button
// held; while a button is held the control has the mouse (implicit capture), so
// moves and the release reach it even outside its bounds. X and Y are relative
// to the control's top-left corner.
struct TMouseEvents {
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
};

// Placement of a child inside its parent, as the classic toolkit's Align.
enum class TAlign { alNone, alLeft, alRight, alClient };

}  // namespace vk
