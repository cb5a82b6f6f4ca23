#include "toolkit/TOutline.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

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
  // Drawn only while the target's parent is on screen too (its page in front),
  // and inside the layer: a parent moved elsewhere (into a magnified view)
  // waits for the frame to be moved after it.
  if (!framed || !layer || !target_->isVisible() || (layer != targetParent_ && !layer->isAncestorOf(targetParent_))) {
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
  const QRect frame = outer.translated(-shown.topLeft());
  // A frame that moves or changes its size is repainted where it stood and
  // where it stands by the move itself; one that stays is drawn anew only
  // when the part of it shown changed, or when it shows.
  const bool drawnAnew = frame != frame_ || isHidden();
  frame_ = frame;
  const bool placedAnew = geometry() != shown;
  if (placedAnew) setGeometry(shown);
  raise();
  show();
  if (!placedAnew && drawnAnew) update();
}

void TOutline::SetSolid(bool solid) {
  if (solid_ == solid) return;
  solid_ = solid;
  update();
}

// The frame as it stands in a rectangle of `size` at (0, 0). Stroked whole:
// the dashes run on round the corners only in a frame that is not clipped.
QImage TOutline::DrawFrame(QSize size) const {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QRect line = QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1);
  painter.setPen(QPen(Qt::white, 0));
  painter.drawRect(line);
  if (solid_) {
    // Black inside the white, so it shows on dark and on light pictures alike.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(line.adjusted(1, 1, -1, -1));
    return image;
  }
  QPen dashes(Qt::black, 0, Qt::CustomDashLine);
  dashes.setDashPattern({3, 3});
  painter.setPen(dashes);
  painter.drawRect(line);
  return image;
}

void TOutline::paintEvent(QPaintEvent* event) {
  // The frame's lines lie in the two outer rows and columns. Stroking the
  // dashes anew on every repaint (each step of a drag) cost more than all the
  // rest of the outline: the four edges are drawn once for a size and copied.
  const QSize size = frame_.size();
  if (size != drawnSize_ || solid_ != drawnSolid_) {
    const int rows = std::min(2, size.height());
    const int columns = std::min(2, size.width());
    edges_ = {QRect(0, 0, size.width(), rows), QRect(0, size.height() - rows, size.width(), rows),
              QRect(0, 0, columns, size.height()), QRect(size.width() - columns, 0, columns, size.height())};
    // Only the edges are kept: a frame round a whole page would be a page of pixels.
    const QImage frame = DrawFrame(size);
    for (std::size_t i = 0; i < edges_.size(); ++i) edgePictures_[i] = frame.copy(edges_[i]);
    drawnSize_ = size;
    drawnSolid_ = solid_;
  }
  QPainter painter(this);
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    const QRect edge = edges_[i].translated(frame_.topLeft());
    if (!edge.isEmpty() && event->region().intersects(edge)) painter.drawImage(edge.topLeft(), edgePictures_[i]);
  }
}

}  // namespace vk
