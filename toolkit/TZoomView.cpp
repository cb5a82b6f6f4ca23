#include "toolkit/TZoomView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QChildEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPixmapCache>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace vk {

TZoomView::TZoomView(QWidget* parent)
    : QGraphicsView(parent), sheet_(new QWidget(this, Qt::Window | Qt::FramelessWindowHint)) {
  setFrameShape(QFrame::NoFrame);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Tab passes over the view to what it shows; a press gives the focus to the
  // widget pressed, as without the view.
  setFocusPolicy(Qt::NoFocus);
  // No smoothing: a magnified pixel is a block of its own colour.
  setRenderHints({});
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  viewport()->setBackgroundRole(QPalette::Window);

  auto* scene = new QGraphicsScene(this);
  // The sheet is a window and inherits nothing: it takes the look of the place
  // where it is shown.
  scene->setFont(font());
  scene->setPalette(palette());
  // A press on the sheet must not take the focus from the widget it gave it to.
  scene->setStickyFocus(true);
  setScene(scene);
  sheet_->hide();
  proxy_ = scene->addWidget(sheet_);
  // Drawn once at the sheet's own resolution and copied scaled from there: the
  // widgets paint exactly as at zoom 1, and zooming is a copy of pixels.
  proxy_->setCacheMode(QGraphicsItem::ItemCoordinateCache);
  // Room for the cached sheets of a few pages.
  QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 64 * 1024));
  proxy_->setPos(0, 0);
}

void TZoomView::SetSheetSize(QSize size) {
  sheet_->resize(size);
  proxy_->setPos(0, 0);
  setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
}

void TZoomView::SetZoom(int zoom, QPoint anchor) {
  zoom = std::max(1, zoom);
  if (zoom == zoom_) return;
  const QPointF onSheet = mapToScene(anchor);
  zoom_ = zoom;
  setTransform(QTransform::fromScale(zoom, zoom));
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(onSheet.x() * zoom - anchor.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(onSheet.y() * zoom - anchor.y())));
}

QPoint TZoomView::ToSheet(QPoint viewportPoint) const {
  const QPointF p = mapToScene(viewportPoint);
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

QPoint TZoomView::FromSheet(QPoint sheetPoint) const { return mapFromScene(QPointF(sheetPoint)); }

TZoomView* TZoomView::Of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w->isWindow())
      return w->parentWidget() ? qobject_cast<TZoomView*>(w->parentWidget()) : nullptr;
  return nullptr;
}

void TZoomView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta != 0 && OnZoomWheel) OnZoomWheel(delta > 0 ? 1 : -1, event->position().toPoint());
    return;
  }
  QGraphicsView::wheelEvent(event);
}

// The event goes on as if the pointer stood on the top-left corner of the
// sheet pixel's block: every widget on the sheet then sees the whole pixel the
// user points at, where the scene would round a fraction to the nearer one.
void TZoomView::Snapped(QMouseEvent* event, const std::function<void(QMouseEvent*)>& handler) {
  const QPoint at = FromSheet(ToSheet(event->position().toPoint()));
  QMouseEvent snapped(event->type(), QPointF(at), QPointF(viewport()->mapToGlobal(at)), event->button(),
                      event->buttons(), event->modifiers(), event->pointingDevice());
  snapped.setTimestamp(event->timestamp());
  handler(&snapped);
  event->setAccepted(snapped.isAccepted());
}

void TZoomView::mousePressEvent(QMouseEvent* event) {
  Snapped(event, [this](QMouseEvent* e) { QGraphicsView::mousePressEvent(e); });
}
void TZoomView::mouseMoveEvent(QMouseEvent* event) {
  Snapped(event, [this](QMouseEvent* e) { QGraphicsView::mouseMoveEvent(e); });
}
void TZoomView::mouseReleaseEvent(QMouseEvent* event) {
  Snapped(event, [this](QMouseEvent* e) { QGraphicsView::mouseReleaseEvent(e); });
}
void TZoomView::mouseDoubleClickEvent(QMouseEvent* event) {
  Snapped(event, [this](QMouseEvent* e) { QGraphicsView::mouseDoubleClickEvent(e); });
}

// The sheet is shown exactly while the view is, so what lies on it counts as
// visible only where it can be seen, as it would in place.
void TZoomView::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  sheet_->show();
  // What changed while hidden reported no repaints: the cache is drawn anew.
  proxy_->update();
}

void TZoomView::hideEvent(QHideEvent* event) {
  QGraphicsView::hideEvent(event);
  sheet_->hide();
}

}  // namespace vk
