#include "toolkit/TImage.h"

#include <algorithm>
#include <vector>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "disk/PictureLoader.h"
#include "toolkit/TPanel.h"

namespace vk {

TImage::TImage(QWidget* parent) : QWidget(parent), mouse_(this) {
  // Moves without a button held are reported too (they raise an element).
  setMouseTracking(true);
}

void TImage::LoadFromFile(const QString& fileName) { SetPicture(LoadPicture(fileName), fileName); }

void TImage::SetPicture(const QImage& picture, const QString& file) {
  picture_ = picture;
  file_ = file;
  if (autoSize_ && !picture_.isNull()) resize(picture_.size());
  PictureChanged();
}

void TImage::SetAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_ && !picture_.isNull()) resize(picture_.size());
}

void TImage::SetStretch(bool on) {
  if (stretch_ == on) return;
  stretch_ = on;
  UpdateOpaque();
  update();
}

void TImage::SetTransparent(bool on) {
  if (transparent_ == on) return;
  transparent_ = on;
  PictureChanged();
}

void TImage::SetAlign(TAlign align) {
  align_ = align;
  QWidget* parent = parentWidget();
  if (!parent) return;
  if (auto* panel = qobject_cast<TPanel*>(parent)) {
    panel->AlignChildren();
    return;
  }
  // Other parents (plain frames) do not know about alignment; the image keeps
  // its place in them by watching their size.
  if (align_ != TAlign::alNone && !watchingParent_) {
    parent->installEventFilter(this);
    watchingParent_ = true;
  }
  AlignChildrenOf(parent);
}

void TImage::Realign() {
  if (align_ == TAlign::alNone) return;
  if (QWidget* parent = parentWidget()) {
    if (auto* panel = qobject_cast<TPanel*>(parent))
      panel->AlignChildren();
    else
      AlignChildrenOf(parent);
  }
}

void TImage::SetLeft(int v) {
  move(v, y());
  Realign();
}
void TImage::SetTop(int v) {
  move(x(), v);
  Realign();
}
void TImage::SetWidth(int v) {
  resize(v, height());
  Realign();
}
void TImage::SetHeight(int v) {
  resize(width(), v);
  Realign();
}

bool TImage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && align_ != TAlign::alNone)
    AlignChildrenOf(parentWidget());
  return QWidget::eventFilter(watched, event);
}

void TImage::PictureChanged() {
  drawnValid_ = false;
  drawn_ = QPixmap();
  UpdateOpaque();
  update();
}

void TImage::SetCoversBeneath(bool on) {
  coversBeneath_ = on;
  UpdateOpaque();
}

void TImage::UpdateOpaque() {
  const bool covers = coversBeneath_ && !picture_.isNull() && !transparent_ && !picture_.hasAlphaChannel() &&
                      (stretch_ || (picture_.width() >= width() && picture_.height() >= height()));
  if (testAttribute(Qt::WA_OpaquePaintEvent) != covers) setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void TImage::resizeEvent(QResizeEvent*) { UpdateOpaque(); }

const QPixmap& TImage::Drawn() {
  if (drawnValid_) return drawn_;
  drawnValid_ = true;
  if (picture_.isNull()) {
    drawn_ = QPixmap();
  } else if (!transparent_) {
    drawn_ = QPixmap::fromImage(picture_);
  } else {
    // The bottom-left pixel names the colour that is not drawn.
    QImage masked = picture_.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = masked.pixel(0, masked.height() - 1) & RGB_MASK;
    for (int row = 0; row < masked.height(); ++row) {
      auto* line = reinterpret_cast<QRgb*>(masked.scanLine(row));
      for (int col = 0; col < masked.width(); ++col)
        if ((line[col] & RGB_MASK) == key) line[col] = 0;
    }
    drawn_ = QPixmap::fromImage(masked);
  }
  return drawn_;
}

void TImage::SetMissing(bool missing) {
  if (missing_ == missing) return;
  missing_ = missing;
  update();
}

namespace {

// The rectangles of `region` with those that stand one on the other, of the
// same left edge and width, joined: a region is kept in bands of rows, and a
// rectangle is cut wherever another begins or ends beside it (a drag step's
// gaps cut the strips beside the moved element into a dozen pieces). The
// pixels are the same, in fewer copies.
std::vector<QRect> Columns(const QRegion& region) {
  std::vector<QRect> joined;
  joined.reserve(static_cast<std::size_t>(region.rectCount()));
  for (const QRect& part : region) {
    // The rectangles come band by band, top to bottom: one to join ends right above.
    auto above = std::find_if(joined.rbegin(), joined.rend(), [&](const QRect& r) {
      return r.left() == part.left() && r.width() == part.width() && r.bottom() + 1 == part.top();
    });
    if (above != joined.rend())
      above->setBottom(part.bottom());
    else
      joined.push_back(part);
  }
  return joined;
}

}  // namespace

void TImage::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) {
    if (!missing_ || width() <= 0 || height() <= 0) return;
    QPainter painter(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), QColor(222, 222, 222));
    painter.setPen(QColor(200, 40, 40));
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    return;
  }
  const QPixmap& pixmap = Drawn();
  QPainter painter(this);
  // The region to repaint is often the control less the controls above it, a
  // handful of rectangles. Qt copies a picture row by row only into a
  // rectangular clip and goes pixel span by span otherwise (five times slower
  // for a page background), so each rectangle is drawn on its own; the pixels
  // are the same. Unstretched, each is copied from the same place of the
  // picture, without a clip at all: setting a clip per rectangle cost more than
  // the copy of a drag step's small rectangles.
  if (!stretch_) {
    for (const QRect& part : Columns(event->region())) painter.drawPixmap(part.topLeft(), pixmap, part);
    return;
  }
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    // Stretching repeats or drops whole pixels, as the classic toolkit does, so
    // a transparent colour stays exactly transparent.
    painter.drawPixmap(rect(), pixmap);
  }
}

void TImage::mousePressEvent(QMouseEvent* e) { mouse_.Press(e); }
void TImage::mouseMoveEvent(QMouseEvent* e) { mouse_.Move(e); }
void TImage::mouseReleaseEvent(QMouseEvent* e) { mouse_.Release(e); }
void TImage::mouseDoubleClickEvent(QMouseEvent* e) { mouse_.DoubleClick(e); }

}  // namespace vk
