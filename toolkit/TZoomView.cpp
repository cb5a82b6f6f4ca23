#include "toolkit/TZoomView.h"

#include "toolkit/MagnifiedBlocks.h"
#include "toolkit/PaintTarget.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace vk {
namespace {

const QString& ScrollName(Qt::Orientation orientation) {
  static const QString across = QStringLiteral("Seite waagrecht verschieben");
  static const QString down = QStringLiteral("Seite senkrecht verschieben");
  return orientation == Qt::Horizontal ? across : down;
}

// The scroll bars and the frames that hold them are read by a screen reader too.
void NameScrollBars(QAbstractScrollArea* area) {
  for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
    bar->setAccessibleName(ScrollName(bar->orientation()));
    if (bar->parentWidget() != area) bar->parentWidget()->setAccessibleName(ScrollName(bar->orientation()));
  }
}

// The value of `bar` that shows the span [from, to) of `seen` pixels whole,
// moving as little as it can; a span longer than `seen` shows from its start.
int Revealing(const QScrollBar* bar, int from, int to, int seen) {
  // A little room round it, so that its outline shows as well.
  constexpr int Margin = 4;
  from -= Margin;
  to += Margin;
  const int value = bar->value();
  if (to - from > seen || from < value) return from;
  if (to > value + seen) return to - seen;
  return value;
}

// The picture a painter draws into, when blocks may be written straight into it:
// a 32-bit image of one pixel per pixel (the window's own while a widget paints,
// or a grab's), the painter only moved over it, and `rect` (the painter's
// coordinates, within what the paint event exposed) inside it. `at` is where
// the painter's origin lies in it. Otherwise nullptr, and the blocks are drawn.
QImage* WritableTarget(QPainter* painter, const QRect& rect, QPoint* at) {
  QImage* image = ShiftedTarget(*painter, at);
  if (!image || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) ||
      image->devicePixelRatio() != 1)
    return nullptr;
  return image->rect().contains(rect.translated(*at)) ? image : nullptr;
}

// The embedded sheet drawn at its own resolution: into the view's cache, or at a
// whole zoom into the view's picture of the sheet's pixels. Qt's proxy renders
// the bounding rectangle of what was exposed, so a repaint of a moved thing in
// one corner and a distance's number in another drew every widget of the page
// between them: here each widget is told only the exposed rectangles
// themselves (the painter is clipped to them all the same).
class TSheetProxy : public QGraphicsProxyWidget {
 public:
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* onto) override {
    QWidget* sheet = widget();
    // Only at the sheet's own resolution: through a scale the clip taken back to
    // the sheet rounds, and Qt's own way draws it whole.
    if (!painter->hasClipping() || painter->combinedTransform().type() > QTransform::TxTranslate || !sheet ||
        !sheet->isVisible())
      return QGraphicsProxyWidget::paint(painter, option, onto);
    const QRegion exposed = painter->clipRegion() & (option->exposedRect & rect()).toAlignedRect();
    if (exposed.isEmpty()) return;
    sheet->render(painter, exposed.boundingRect().topLeft(), exposed);
  }
};

}  // namespace

TZoomView::TZoomView(QWidget* parent) : QGraphicsView(parent), inPlace_(new QScrollArea(parent)), sheet_(new QWidget) {
  // At zoom 1 the sheet lies in a plain scroll area: its widgets paint and
  // take events as anywhere in a window, and it scrolls where the area is too
  // small for it. The area adds nothing of its own: no frame, no stop for Tab,
  // the window's background.
  inPlace_->setObjectName(QStringLiteral("InPlace"));
  inPlace_->setFrameShape(QFrame::NoFrame);
  inPlace_->setFocusPolicy(Qt::NoFocus);
  inPlace_->setWidgetResizable(true);
  inPlace_->viewport()->setBackgroundRole(QPalette::Window);
  inPlace_->setAccessibleName(QStringLiteral("Seite"));
  inPlace_->viewport()->setAccessibleName(QStringLiteral("Seite"));
  NameScrollBars(inPlace_);
  inPlace_->setWidget(sheet_);
  // The scroll area fills what it holds; the sheet draws as it did in place.
  sheet_->setAutoFillBackground(false);
  inPlace_->installEventFilter(this);
  for (QScrollBar* bar : {inPlace_->horizontalScrollBar(), inPlace_->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, &TZoomView::Scrolled);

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
  NameScrollBars(this);
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, &TZoomView::Scrolled);

  auto* scene = new QGraphicsScene(this);
  // The embedded sheet is a window and inherits nothing: it takes the look of
  // the place where it is shown.
  scene->setFont(font());
  scene->setPalette(palette());
  // A press on the sheet must not take the focus from the widget it gave it to.
  scene->setStickyFocus(true);
  setScene(scene);
  proxy_ = new TSheetProxy;
  scene->addItem(proxy_);
  // Drawn once at the sheet's own resolution and copied scaled from there: the
  // widgets paint exactly as at zoom 1, and zooming is a copy of pixels.
  proxy_->setCacheMode(QGraphicsItem::ItemCoordinateCache);
  // Room for the cached sheets of a few pages.
  QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 64 * 1024));
  proxy_->setPos(0, 0);
  Place();
}

void TZoomView::SetArea(const QRect& area) {
  setGeometry(area);
  inPlace_->setGeometry(area);
  area_ = area.size();
  FitSheet();
}

void TZoomView::SetExtent(QSize extent) {
  extent = extent.expandedTo(QSize(0, 0));
  if (extent == extent_) return;
  // A sheet that shrinks under what is seen would scroll the view under the
  // pointer (a drag back from the far edge would jump): it keeps what is seen
  // until the next change.
  if (sheet_->isVisible()) {
    const QRect seen = SeenPart();
    if (ShownHorizontalBar()->value() > 0) extent.setWidth(std::max(extent.width(), seen.right() + 1));
    if (ShownVerticalBar()->value() > 0) extent.setHeight(std::max(extent.height(), seen.bottom() + 1));
  }
  extent_ = extent;
  FitSheet();
}

// Zoomed, the sheet is the area or the extent, whichever is larger; at zoom 1
// the scroll area gives it what it shows, never less than the extent.
void TZoomView::FitSheet() {
  // Reduced, a sheet the size of the area would be cached at several times
  // the screen's pixels: it keeps to its extent, and the view draws beyond.
  const QSize size = scale_ < 1 ? extent_.expandedTo(QSize(1, 1)) : area_.expandedTo(extent_);
  if (sheet_->minimumSize() != extent_) sheet_->setMinimumSize(extent_);
  if (Embedded()) {
    sheet_->resize(size);
    proxy_->setPos(0, 0);
  } else {
    // The scroll area lays its sheet and bars out anew.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(inPlace_, &request);
  }
  setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
}

QWidget* TZoomView::InPlaceLayer() const { return inPlace_->viewport(); }

QWidget* TZoomView::ShownViewport() const { return Embedded() ? viewport() : inPlace_->viewport(); }

QScrollBar* TZoomView::ShownHorizontalBar() const {
  return Embedded() ? horizontalScrollBar() : inPlace_->horizontalScrollBar();
}
QScrollBar* TZoomView::ShownVerticalBar() const {
  return Embedded() ? verticalScrollBar() : inPlace_->verticalScrollBar();
}

QRect TZoomView::SeenPart() const {
  const QWidget* port = Embedded() ? viewport() : inPlace_->viewport();
  if (!WholeBlocks()) {
    // Every sheet pixel of which some part is seen.
    const QRectF seen(mapToScene(QPoint(0, 0)), mapToScene(QPoint(port->width(), port->height())));
    return seen.toAlignedRect().intersected(QRect(QPoint(0, 0), sheet_->size()));
  }
  const QPoint from = ToSheet(QPoint(0, 0));
  const QPoint to = ToSheet(QPoint(port->width() - 1, port->height() - 1));
  return QRect(from, to).intersected(QRect(QPoint(0, 0), sheet_->size()));
}

void TZoomView::Reveal(const QRect& rect) {
  QScrollBar* across = ShownHorizontalBar();
  QScrollBar* down = ShownVerticalBar();
  const QSize seen = (Embedded() ? viewport() : inPlace_->viewport())->size();
  const auto screen = [this](int sheet) { return static_cast<int>(std::lround(sheet * scale_)); };
  across->setValue(Revealing(across, screen(rect.left()), screen(rect.right() + 1), seen.width()));
  down->setValue(Revealing(down, screen(rect.top()), screen(rect.bottom() + 1), seen.height()));
}

void TZoomView::GiveKeys(QWidget* target) {
  if (!target) target = sheet_;
  if (Embedded()) {
    keyTarget_ = target;
    setFocus(Qt::OtherFocusReason);
  } else {
    target->setFocus(Qt::OtherFocusReason);
  }
}

void TZoomView::ScrollInPlace(QPoint offset) {
  inPlace_->horizontalScrollBar()->setValue(offset.x());
  inPlace_->verticalScrollBar()->setValue(offset.y());
  if (!inPlace_->isVisible()) pendingScroll_ = offset;
}

bool TZoomView::eventFilter(QObject* watched, QEvent* event) {
  // Shown, the scroll area has laid out its bars: the place it is to show
  // can be set now.
  if (watched == inPlace_ && event->type() == QEvent::Show && pendingScroll_) {
    const QPoint offset = *pendingScroll_;
    pendingScroll_.reset();
    ScrollInPlace(offset);
  }
  return QGraphicsView::eventFilter(watched, event);
}

void TZoomView::SetShown(bool shown) {
  shown_ = shown;
  Place();
}

bool TZoomView::WholeBlocks() const { return scale_ >= 1 && std::floor(scale_) == scale_; }

bool TZoomView::Embedded() const { return proxy_->widget() == sheet_; }

// At zoom 1 the sheet lies in the scroll area and the view is hidden; zoomed,
// the sheet is in the view's scene and the view is shown in its place.
void TZoomView::Place() {
  const bool zoomed = scale_ != 1;
  if (zoomed && !Embedded()) {
    sheet_->hide();
    (void)inPlace_->takeWidget();
    sheet_->setParent(this, Qt::Window | Qt::FramelessWindowHint);
    proxy_->setWidget(sheet_);
    proxy_->setPos(0, 0);
  } else if (!zoomed && Embedded()) {
    // The proxy hands the widget back as it took it; it returns to its place.
    sheet_->hide();
    proxy_->setWidget(nullptr);
    keyTarget_ = nullptr;
    inPlace_->setWidget(sheet_);
    sheet_->setAutoFillBackground(false);
  }
  FitSheet();
  setVisible(shown_ && zoomed);
  inPlace_->setVisible(shown_ && !zoomed);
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

void TZoomView::SetScale(double scale, QPoint anchor) {
  scale = std::clamp(scale, 1.0 / 64, 64.0);
  if (scale == scale_) return;
  const QPointF onSheet = Embedded() ? mapToScene(anchor) : QPointF(ToSheet(anchor));
  scale_ = scale;
  setTransform(QTransform::fromScale(scale, scale));
  // Smoothed only below one device pixel per sheet pixel: on a scaled desktop
  // a zoom of whole device pixels stays nearest neighbour.
  setRenderHint(QPainter::SmoothPixmapTransform, scale * devicePixelRatioF() < 0.999);
  // At a whole zoom the view draws the blocks itself (drawItems) and needs no
  // cache. On a scaled desktop, magnified, the sheet is drawn for the device's
  // pixels themselves: the cache at the sheet's resolution, copied through the
  // desktop's scale as well, gives some pixels one device row and some two.
  // At and below one device pixel per sheet pixel that cache is exact.
  const bool blocks = scale >= 2 && std::floor(scale) == scale && devicePixelRatioF() == 1;
  if (!blocks) {
    sheetPixels_ = QImage();
    blocks_ = QImage();
  }
  proxy_->setCacheMode(blocks                                  ? QGraphicsItem::NoCache
                       : devicePixelRatioF() != 1 && scale > 1 ? QGraphicsItem::DeviceCoordinateCache
                                                               : QGraphicsItem::ItemCoordinateCache);
  Place();
  const QPoint offset(static_cast<int>(std::lround(onSheet.x() * scale - anchor.x())),
                      static_cast<int>(std::lround(onSheet.y() * scale - anchor.y())));
  if (Embedded()) {
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
  } else {
    ScrollInPlace(offset);
  }
}

QSize TZoomView::PortSize() const { return area_; }

QPoint TZoomView::ToSheet(QPoint viewportPoint) const {
  if (!Embedded()) return viewportPoint - sheet_->pos();
  // Reduced, a screen pixel covers several sheet pixels, and the widget under
  // it is told the nearest one (its events' places are rounded): the same here.
  const QPointF p = mapToScene(viewportPoint);
  if (!WholeBlocks()) return p.toPoint();
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

QPoint TZoomView::FromSheet(QPoint sheetPoint) const {
  if (!Embedded()) return sheetPoint + sheet_->pos();
  return mapFromScene(QPointF(sheetPoint));
}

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

bool TZoomView::MagnifiesBlocks() const { return Embedded() && proxy_->cacheMode() == QGraphicsItem::NoCache; }

// At a whole zoom the view draws the sheet's blocks itself: the exposed items
// are drawn at the sheet's own resolution into a picture of the sheet's pixels
// that the repaint covers, and each of those pixels is spread into a block. The
// same pixels came before from the proxy's cache (a picture of the whole sheet
// kept up to date) copied scaled by Qt's raster engine, which cost several times
// as much: the cache drew each change into a picture of its own first, and the
// scaled copy looked up and tested every target pixel (on a repaint of several
// rectangles it also handed the copy to its thread pool and waited). The blocks
// go straight into the window's pixels where the painter draws into an image
// (only within the exposed region, which is the painter's clip), not through a
// picture of their own copied there. The view still finds the exposed items and
// records where they were painted (indirect painting), so that the scene's next
// changes reach the viewport.
void TZoomView::paintEvent(QPaintEvent* event) {
  const bool magnifies = MagnifiesBlocks();
  setOptimizationFlag(QGraphicsView::IndirectPainting, magnifies);
  if (magnifies) exposed_ = event->region();
  QGraphicsView::paintEvent(event);
  exposed_ = QRegion();
}

void TZoomView::drawItems(QPainter* painter, int count, QGraphicsItem* items[],
                          const QStyleOptionGraphicsItem options[]) {
  if (!MagnifiesBlocks() || exposed_.isEmpty()) return QGraphicsView::drawItems(painter, count, items, options);
  const int zoom = Zoom();
  // Where the sheet's corner stands in the viewport, and what is seen of the magnified sheet.
  const QPoint corner = mapFromScene(QPointF(0, 0));
  const QRegion shown = exposed_ & QRect(corner, sceneRect().size().toSize() * zoom);
  if (shown.isEmpty()) return;
  // The sheet pixels whose blocks the repaint reaches.
  const auto sheetPixel = [&](QPoint at) { return QPoint((at.x() - corner.x()) / zoom, (at.y() - corner.y()) / zoom); };
  QRegion covered;
  for (const QRect& part : shown) covered += QRect(sheetPixel(part.topLeft()), sheetPixel(part.bottomRight()));
  const QRect pixels = covered.boundingRect();
  // Both pictures only grow, so that a repaint finds them (and their painter) ready.
  const auto room = [](QImage& picture, QSize size) {
    if (picture.width() < size.width() || picture.height() < size.height())
      picture = QImage(size.expandedTo(picture.size()), QImage::Format_RGB32);
  };
  room(sheetPixels_, pixels.size());
  {
    QPainter onSheet(&sheetPixels_);
    onSheet.translate(-pixels.topLeft());
    onSheet.setClipRegion(covered);
    // What the sheet's widgets leave undrawn shows the ground, as beyond the sheet.
    onSheet.fillRect(pixels, palette().brush(QPalette::Window));
    QGraphicsView::drawItems(&onSheet, count, items, options);
  }
  const QTransform transform = painter->worldTransform();
  painter->resetTransform();
  QPoint at;
  QImage* target = WritableTarget(painter, shown.boundingRect(), &at);
  for (const QRect& part : shown) {
    const QPoint offset = part.topLeft() - corner - pixels.topLeft() * zoom;
    if (target) {
      MagnifyBlocks(sheetPixels_, zoom, offset, *target, part.translated(at));
      continue;
    }
    room(blocks_, part.size());
    MagnifyBlocks(sheetPixels_, zoom, offset, blocks_, QRect(QPoint(0, 0), part.size()));
    painter->drawImage(QPointF(part.topLeft()), blocks_, QRectF(QPointF(0, 0), QSizeF(part.size())));
  }
  painter->setWorldTransform(transform);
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
  // Reduced, a screen pixel holds several sheet pixels: the event goes on where it came.
  const QPoint at = WholeBlocks() ? FromSheet(ToSheet(event->position().toPoint())) : event->position().toPoint();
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
