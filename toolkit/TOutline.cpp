#include "toolkit/TOutline.h"

#include <QEvent>
#include <QPainter>

namespace vk {

TOutline::TOutline(QWidget* layer) : QWidget(layer) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void TOutline::Watch(QWidget* widget, bool on) {
  if (!widget) return;
  if (on)
    widget->installEventFilter(this);
  else
    widget->removeEventFilter(this);
}

void TOutline::Follow(QWidget* target) {
  if (target == target_) {
    Place();
    return;
  }
  Watch(target_, false);
  Watch(targetParent_, false);
  target_ = target;
  targetParent_ = target ? target->parentWidget() : nullptr;
  Watch(target_, true);
  Watch(targetParent_, true);
  Place();
}

bool TOutline::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      Place();
      // Only the target's own changes are news to the owner; its parent's
      // showing and hiding (another page brought to the front) are not.
      if (watched == target_ && OnTargetChanged) OnTargetChanged();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

QRect TOutline::Framed() const {
  // Read from the target itself: a control on a hidden parent is not told of
  // its moves until it shows.
  if (!target_ || !targetParent_ || !target_->isVisibleTo(targetParent_)) return QRect();
  return target_->geometry();
}

void TOutline::Place() {
  QWidget* layer = parentWidget();
  const bool framed = target_ && targetParent_ && target_->isVisibleTo(targetParent_);
  // Drawn only while the target's parent is on screen too (its page in front).
  if (!framed || !layer || !target_->isVisible()) {
    hide();
    return;
  }
  const QPoint origin = targetParent_->mapTo(layer, QPoint(0, 0));
  const QRect outer = target_->geometry().adjusted(-1, -1, 1, 1).translated(origin);
  const QRect clip(origin, targetParent_->size());
  const QRect shown = outer.intersected(clip);
  if (shown.isEmpty()) {
    hide();
    return;
  }
  frame_ = outer.translated(-shown.topLeft());
  setGeometry(shown);
  raise();
  show();
  update();
}

void TOutline::SetSolid(bool solid) {
  if (solid_ == solid) return;
  solid_ = solid;
  update();
}

void TOutline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect line = frame_.adjusted(0, 0, -1, -1);
  painter.setPen(QPen(Qt::white, 0));
  painter.drawRect(line);
  if (solid_) {
    // Black inside the white, so it shows on dark and on light pictures alike.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(line.adjusted(1, 1, -1, -1));
    return;
  }
  QPen dashes(Qt::black, 0, Qt::CustomDashLine);
  dashes.setDashPattern({3, 3});
  painter.setPen(dashes);
  painter.drawRect(line);
}

}  // namespace vk
