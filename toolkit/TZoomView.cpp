#include "toolkit/TZoomView.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace vk {

TZoomView::TZoomView(QWidget* parent) : QGraphicsView(parent), sheet_(new QWidget(parent)) {
  setFrameShape(QFrame::NoFrame);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Tab passes over the view to what it shows; a press gives the focus to the
  // widget pressed, as without the view.
  setFocusPolicy(Qt::NoFocus);
  // No smoothing: a magnified pixel is a block of its own colour.
  setRenderHints({});
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  // Nothing is drawn smoothed, so an exposed area needs no margin for it, and
  // the one item leaves the painter as it found it: each drag step at a zoom
  // repaints only the moved rectangles, without saving the painter twice.
  setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing | QGraphicsView::DontSavePainterState);
  viewport()->setBackgroundRole(QPalette::Window);
  // The sheet covers the scene and draws its window's background itself, so
  // the viewport's background is drawn only beyond the scene (drawBackground),
  // not first under every repainted block of a zoomed page.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The scroll bars and the frames that hold them are read by a screen reader too.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    const QString name = bar == horizontalScrollBar() ? QStringLiteral("Seite waagrecht verschieben")
                                                      : QStringLiteral("Seite senkrecht verschieben");
    bar->setAccessibleName(name);
    if (bar->parentWidget() != this) bar->parentWidget()->setAccessibleName(name);
  }

  auto* scene = new QGraphicsScene(this);
  // The embedded sheet is a window and inherits nothing: it takes the look of
  // the place where it is shown.
  scene->setFont(font());
  scene->setPalette(palette());
  // A press on the sheet must not take the focus from the widget it gave it to.
  scene->setStickyFocus(true);
  setScene(scene);
  proxy_ = new QGraphicsProxyWidget;
  scene->addItem(proxy_);
  // Drawn once at the sheet's own resolution and copied scaled from there: the
  // widgets paint exactly as at zoom 1, and zooming is a copy of pixels.
  proxy_->setCacheMode(QGraphicsItem::ItemCoordinateCache);
  // Room for the cached sheets of a few pages.
  QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 64 * 1024));
  proxy_->setPos(0, 0);
  Place();
}

void TZoomView::SetSheetSize(QSize size) {
  if (Embedded())
    sheet_->resize(size);
  else
    sheet_->setGeometry(QRect(pos(), size));
  proxy_->setPos(0, 0);
  setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
}

void TZoomView::SetShown(bool shown) {
  shown_ = shown;
  Place();
}

bool TZoomView::Embedded() const { return proxy_->widget() == sheet_; }

// At zoom 1 the sheet lies in place and the view is hidden; zoomed, the sheet
// is in the view's scene and the view is shown in its place.
void TZoomView::Place() {
  const bool zoomed = zoom_ > 1;
  if (zoomed && !Embedded()) {
    const QSize size = sheet_->size();
    sheet_->hide();
    sheet_->setParent(this, Qt::Window | Qt::FramelessWindowHint);
    sheet_->resize(size);
    proxy_->setWidget(sheet_);
    proxy_->setPos(0, 0);
  } else if (!zoomed && Embedded()) {
    // The proxy hands the widget back as it took it; it returns to its place.
    sheet_->hide();
    proxy_->setWidget(nullptr);
    sheet_->setParent(parentWidget(), Qt::Widget);
    sheet_->setGeometry(QRect(pos(), sceneRect().size().toSize()));
    keyTarget_ = nullptr;
  }
  setVisible(shown_ && zoomed);
  // Embedded, the sheet is shown exactly while the view is (see showEvent).
  sheet_->setVisible(zoomed ? isVisible() : shown_);
  if (zoomed) Redraw();
}

void TZoomView::Redraw() {
  if (!Embedded()) return;
  proxy_->update();
  // Once more after the events waiting now: a sheet just embedded or shown
  // lays out its panels then, and a child moved there leaves its old place in
  // the cache unrepainted.
  QMetaObject::invokeMethod(
      proxy_,
      [proxy = QPointer<QGraphicsProxyWidget>(proxy_)] {
        if (proxy) proxy->update();
      },
      Qt::QueuedConnection);
}

void TZoomView::SetZoom(int zoom, QPoint anchor) {
  zoom = std::max(1, zoom);
  if (zoom == zoom_) return;
  const QPointF onSheet = mapToScene(anchor);
  zoom_ = zoom;
  setTransform(QTransform::fromScale(zoom, zoom));
  Place();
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
    if (w->isWindow()) return w->parentWidget() ? qobject_cast<TZoomView*>(w->parentWidget()) : nullptr;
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

void TZoomView::drawBackground(QPainter* painter, const QRectF& rect) {
  QRegion beyond(rect.toAlignedRect());
  beyond -= sceneRect().toAlignedRect();
  for (const QRect& part : beyond) painter->fillRect(part, palette().brush(QPalette::Window));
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
  // The click focus that the widget pressed would take in place: the view
  // holds it and passes the keys on (keyPressEvent).
  QWidget* pressed = sheet_->childAt(ToSheet(event->position().toPoint()));
  if (!pressed) pressed = sheet_;
  while (pressed && !(pressed->focusPolicy() & Qt::ClickFocus))
    pressed = pressed == sheet_ ? nullptr : pressed->parentWidget();
  if (pressed) {
    keyTarget_ = pressed;
    setFocus(Qt::MouseFocusReason);
  }
  Snapped(event, [this](QMouseEvent* e) { QGraphicsView::mousePressEvent(e); });
}

// The keys go to the widget pressed last, never into the scene: the embedded
// sheet would hand what it leaves unused back to the view.
void TZoomView::keyPressEvent(QKeyEvent* event) { PassKey(event); }
void TZoomView::keyReleaseEvent(QKeyEvent* event) { PassKey(event); }

void TZoomView::PassKey(QKeyEvent* event) {
  if (!keyTarget_ || !Embedded()) {
    event->ignore();
    return;
  }
  // Accepted unless the target leaves it (a key its filters take stays so).
  event->accept();
  QCoreApplication::sendEvent(keyTarget_, event);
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
  if (!Embedded()) return;
  sheet_->show();
  Redraw();
}

void TZoomView::hideEvent(QHideEvent* event) {
  QGraphicsView::hideEvent(event);
  if (Embedded()) sheet_->hide();
}

}  // namespace vk
