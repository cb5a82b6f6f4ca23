#pragma once
// A text label that reports mouse events as TMouseEvents (the "Sender" labels
// are dragged like images).

#include <QLabel>

#include "toolkit/Events.h"
#include "toolkit/MouseControl.h"

namespace vk {

class TLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TLabel(const QString& caption, QWidget* parent = nullptr);
  TMouseEvents& Events() { return mouse_.Events; }

 protected:
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  TMouseDispatcher mouse_;
};

}  // namespace vk
