#include "editor/views/Rulers.h"

#include <QBackingStore>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "toolkit/TZoomView.h"

namespace editor {
namespace {

// The steps a ruler counts in, in page pixels.
constexpr int Steps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

// The least step at least `screen` screen pixels apart at `scale`.
int StepApart(double scale, double screen) {
  for (int step : Steps)
    if (step * scale >= screen) return step;
  return Steps[std::size(Steps) - 1];
}

}  // namespace

TRuler::TRuler(bool horizontal, const TPageControls& controls, QWidget* parent)
    : QWidget(parent), notebook_(controls.Notebook()), horizontal_(horizontal) {
  setObjectName(horizontal ? QStringLiteral("RulerTop") : QStringLiteral("RulerLeft"));
  setAccessibleName(horizontal ? QStringLiteral("Lineal oben") : QStringLiteral("Lineal links"));
  setToolTip(horizontal ? QStringLiteral("Ziehen Sie eine waagerechte Hilfslinie heraus")
                        : QStringLiteral("Ziehen Sie eine senkrechte Hilfslinie heraus"));
  setCursor(horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

vk::TZoomView* TRuler::Shown() const {
  if (!notebook_) return nullptr;
  const int page = notebook_->PageIndex();
  return page >= 0 && page < notebook_->PageCount() ? notebook_->PageView(page) : nullptr;
}

int TRuler::ToRuler(int onPage) const {
  const vk::TZoomView* view = Shown();
  if (!view) return onPage;
  const QPoint at = view->FromSheet(horizontal_ ? QPoint(onPage, 0) : QPoint(0, onPage));
  return horizontal_ ? at.x() : at.y();
}

int TRuler::ToPage(int onRuler) const {
  const vk::TZoomView* view = Shown();
  if (!view) return onRuler;
  const QPoint at = view->ToSheet(horizontal_ ? QPoint(onRuler, 0) : QPoint(0, onRuler));
  return horizontal_ ? at.x() : at.y();
}

int TRuler::TickStep() const { return StepApart(Shown() ? Shown()->Scale() : 1, 4); }
int TRuler::NumberStep() const { return StepApart(Shown() ? Shown()->Scale() : 1, 48); }

void TRuler::MarkPointer(std::optional<int> onPage) {
  if (onPage == pointer_) return;
  // Only the old and the new mark are drawn anew.
  const auto strip = [this](int onPage) {
    const int at = ToRuler(onPage);
    return horizontal_ ? QRect(at - 1, 0, 3, height()) : QRect(0, at - 1, width(), 3);
  };
  if (pointer_) update(strip(*pointer_));
  pointer_ = onPage;
  if (pointer_) update(strip(*pointer_));
}

TRuler::TScaleKey TRuler::ScaleKey(qreal ratio, QImage::Format format) const {
  const QPalette& look = palette();
  const vk::TZoomView* view = Shown();
  return TScaleKey{size(),
                   ratio,
                   format,
                   font(),
                   look.color(QPalette::Base).rgba(),
                   look.color(QPalette::Mid).rgba(),
                   look.color(QPalette::Text).rgba(),
                   TickStep(),
                   NumberStep(),
                   view ? view->viewportTransform() : QTransform(),
                   view ? view->FromSheet(QPoint(0, 0)) : QPoint(0, 0)};
}

void TRuler::DrawScale(QPainter& painter, const QRect& drawn) const {
  painter.fillRect(drawn, palette().brush(QPalette::Base));
  const int length = horizontal_ ? width() : height();
  const int thickness = horizontal_ ? height() : width();
  painter.setPen(palette().color(QPalette::Mid));
  if (horizontal_)
    painter.drawLine(0, thickness - 1, length, thickness - 1);
  else
    painter.drawLine(thickness - 1, 0, thickness - 1, length);
  const int tick = TickStep();
  const int number = NumberStep();
  // Only the ticks of the part drawn (a pointer's mark redraws a strip), and
  // the numbers that reach into it from the left or above.
  const int from = std::max(0, (horizontal_ ? drawn.left() : drawn.top()) - 40);
  const int to = std::min(length - 1, horizontal_ ? drawn.right() : drawn.bottom());
  const int first = ToPage(from) / tick * tick - tick;
  const int last = ToPage(to) + tick;
  QFont small = font();
  small.setPixelSize(9);
  painter.setFont(small);
  painter.setPen(palette().color(QPalette::Text));
  // A pointer's mark redraws a strip of three pixels: a tick or a number that
  // cannot reach into it is not drawn (shaping a number cost more than the
  // rest of the strip). How far a number reaches is bounded by its length in
  // the widest of its characters, with a pixel to spare each side.
  if (small != numberFont_) {
    numberFont_ = small;
    const QFontMetrics metrics(small);
    widestDigit_ = metrics.horizontalAdvance(QLatin1Char('-'));
    for (char digit = '0'; digit <= '9'; ++digit)
      widestDigit_ = std::max(widestDigit_, metrics.horizontalAdvance(QLatin1Char(digit)));
  }
  const int drawnFrom = horizontal_ ? drawn.left() : drawn.top();
  const int drawnTo = horizontal_ ? drawn.right() : drawn.bottom();
  for (int p = first; p <= last; p += tick) {
    const int at = ToRuler(p);
    const bool numbered = p % number == 0;
    const int digits = numbered ? static_cast<int>(QString::number(p).size()) : 0;
    const bool numberReaches = numbered && at + 1 <= drawnTo && at + 3 + digits * widestDigit_ >= drawnFrom;
    const bool tickReaches = at >= drawnFrom - 1 && at <= drawnTo + 1;
    if (!numberReaches && !tickReaches) continue;
    const int reach = numbered ? thickness : (p % (tick * 5) == 0 ? thickness / 2 : thickness / 4);
    if (horizontal_) {
      if (tickReaches) painter.drawLine(at, thickness - reach, at, thickness - 1);
      if (numberReaches) painter.drawText(at + 2, 9, QString::number(p));
    } else {
      if (tickReaches) painter.drawLine(thickness - reach, at, thickness - 1, at);
      if (numberReaches) {
        painter.save();
        painter.translate(9, at + 2);
        painter.rotate(90);
        painter.drawText(0, 0, QString::number(p));
        painter.restore();
      }
    }
  }
}

void TRuler::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Copied only where it is the very pixels drawn in place: in the format of
  // the window's own picture (text is smoothed as there) and at a whole number
  // of device pixels per pixel (the ruler's place falls on whole device pixels).
  QBackingStore* store = window()->backingStore();
  const auto* target = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
  const qreal ratio = devicePixelRatioF();
  if (!target || ratio != std::round(ratio)) {
    DrawScale(painter, event->rect());
  } else {
    TScaleKey key = ScaleKey(ratio, target->format());
    if (!(key == scaleKey_)) {
      scale_ = QImage(size() * ratio, target->format());
      scale_.setDevicePixelRatio(ratio);
      QPainter into(&scale_);
      DrawScale(into, rect());
      scaleKey_ = std::move(key);
    }
    painter.drawImage(0, 0, scale_);
  }
  if (pointer_) {
    const int thickness = horizontal_ ? height() : width();
    painter.setPen(QColor(220, 0, 0));
    const int at = ToRuler(*pointer_);
    if (horizontal_)
      painter.drawLine(at, 0, at, thickness);
    else
      painter.drawLine(0, at, thickness, at);
  }
}

void TRuler::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  if (OnPress) OnPress(event->globalPosition().toPoint());
}

void TRuler::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ && OnMove) OnMove(event->globalPosition().toPoint());
}

void TRuler::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  if (OnRelease) OnRelease(event->globalPosition().toPoint());
}

TRulers::TRulers(const TPageControls& controls, QObject* parent)
    : QObject(parent),
      notebook_(controls.Notebook()),
      notebookWidget_(controls.Notebook()),
      top_(new TRuler(true, controls, controls.Notebook())),
      left_(new TRuler(false, controls, controls.Notebook())),
      corner_(new QWidget(controls.Notebook())) {
  setObjectName(QStringLiteral("Rulers"));
  corner_->setObjectName(QStringLiteral("RulerCorner"));
  corner_->setAccessibleName(QStringLiteral("Ecke der Lineale"));
  corner_->setAutoFillBackground(true);
  corner_->setBackgroundRole(QPalette::Base);
  const std::array<QWidget*, 3> pages = controls.Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) pages_[i] = pages[i];
  vk::TTabbedNotebook* notebook = controls.Notebook();
  notebook->SetPageMargins(Thickness, Thickness);
  const auto watch = [this](QObject* object) {
    object->installEventFilter(this);
    watched_.emplace_back(object);
  };
  watch(notebook);
  connect(notebook->Tabs(), &QTabBar::currentChanged, this, &TRulers::Redraw);
  for (int i = 0; i < notebook->PageCount(); ++i) {
    connect(notebook->PageView(i), &vk::TZoomView::Scrolled, this, &TRulers::Redraw);
    // The pointer leaving a page's view, whatever the page's own filters do with its leave.
    watch(notebook->PageView(i)->InPlaceLayer());
    watch(notebook->PageView(i)->viewport());
  }
  // Every widget on a page reports pointer moves (the status bar has them
  // tracked), so the mark follows the pointer everywhere on the page.
  for (QWidget* page : controls.Pages()) {
    QList<QWidget*> watched = page->findChildren<QWidget*>();
    watched.push_back(page);
    for (QWidget* w : watched) watch(w);
  }
  Place();
}

TRulers::~TRulers() {
  for (const QPointer<QObject>& object : watched_)
    if (object) object->removeEventFilter(this);
}

void TRulers::Place() {
  if (!notebookWidget_) return;
  const QRect area = notebook_->PageArea();
  corner_->setGeometry(QRect(area.topLeft(), QSize(Thickness, Thickness)));
  top_->setGeometry(area.x() + Thickness, area.y(), std::max(0, area.width() - Thickness), Thickness);
  left_->setGeometry(area.x(), area.y() + Thickness, Thickness, std::max(0, area.height() - Thickness));
  for (QWidget* part : {corner_, static_cast<QWidget*>(top_), static_cast<QWidget*>(left_)}) part->raise();
}

void TRulers::SetPreviewing(bool on) {
  // The marks stand still meanwhile: leaving, the edit view is as it was.
  previewing_ = on;
}

void TRulers::Redraw() {
  top_->update();
  left_->update();
}

bool TRulers::eventFilter(QObject* watched, QEvent* event) {
  if (!notebookWidget_) return QObject::eventFilter(watched, event);
  if (watched == notebookWidget_.data()) {
    if (event->type() == QEvent::Resize) Place();
    return QObject::eventFilter(watched, event);
  }
  // A window being taken apart is hidden first: nothing is marked then.
  if (!notebookWidget_->isVisible()) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::MouseMove && !previewing_) {
    for (QWidget* page : pages_)
      if (auto* widget = qobject_cast<QWidget*>(watched);
          page && widget && (widget == page || page->isAncestorOf(widget))) {
        // As the status bar tells it: in the widget's own terms.
        const QPoint at = widget->mapTo(page, static_cast<QMouseEvent*>(event)->position().toPoint());
        top_->MarkPointer(at.x());
        left_->MarkPointer(at.y());
      }
  } else if (event->type() == QEvent::Leave && !previewing_) {
    for (int i = 0; i < notebook_->PageCount(); ++i) {
      const vk::TZoomView* view = notebook_->PageView(i);
      if (watched == view->InPlaceLayer() || watched == view->viewport()) {
        top_->MarkPointer(std::nullopt);
        left_->MarkPointer(std::nullopt);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace editor
