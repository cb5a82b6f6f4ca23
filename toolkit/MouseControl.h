#pragma once
// Turns Qt's mouse events of one widget into TMouseEvents in the classic toolkit's order.
// The controls below own one each and forward their mouse events to it.

#include <QMouseEvent>

#include "toolkit/Events.h"

namespace vk {

class TMouseDispatcher {
 public:
  explicit TMouseDispatcher(QWidget* owner);
  TMouseEvents Events;

  void Press(QMouseEvent* event);
  void Move(QMouseEvent* event);
  void Release(QMouseEvent* event);
  void DoubleClick(QMouseEvent* event);

 private:
  QWidget* Owner;
  // Set by a left double-click until the left button's next release.
  bool ClickSuppressed = false;
};

}  // namespace vk
