#include "toolkit/DrawnTexts.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

#include "toolkit/PaintTarget.h"

namespace vk {
namespace {

bool Whole(qreal value) { return value == std::round(value); }

// Whether a picture copied through `painter` lands unblended, and its text
// is drawn in one plain colour.
bool CopiesExactly(const QPainter& painter) {
  return painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
         painter.pen().brush().style() == Qt::SolidPattern;
}

// Whether the outermost pixels of `picture` are all `ground`.
bool GroundAround(const QImage& picture, QRgb ground) {
  const int w = picture.width(), h = picture.height();
  for (int x = 0; x < w; ++x)
    if (picture.pixel(x, 0) != ground || picture.pixel(x, h - 1) != ground) return false;
  for (int y = 0; y < h; ++y)
    if (picture.pixel(0, y) != ground || picture.pixel(w - 1, y) != ground) return false;
  return true;
}

}  // namespace

bool TDrawnTexts::Begin(const QPainter& painter, const QWidget& widget) {
  // The picture painted into: the window's own for a repaint on screen, a
  // view's picture for a magnified page.
  const QImage* target = ShiftedTarget(painter);
  const qreal ratio = widget.devicePixelRatioF();
  exact_ = target && Whole(ratio) && CopiesExactly(painter);
  if (!exact_) return false;
  TLook look{painter.font(), target->format(), static_cast<int>(ratio), widget.logicalDpiX(), widget.logicalDpiY()};
  if (!(look == look_) || drawn_.size() > 500) {
    drawn_.clear();
    look_ = std::move(look);
  }
  return true;
}

QImage TDrawnTexts::Picture(const QPainter& painter, const QRect& cell, const QColor& ground, const QString& text,
                            const QStaticText& laid, const QPointF& at) {
  if (!exact_ || ground.alpha() != 255 || cell.width() < 3 || cell.height() < 3) return QImage();
  const QPointF within = at - QPointF(cell.topLeft());
  TKey key{text, cell.size(), within.x(), within.y(), painter.pen().color().rgba(), ground.rgba()};
  auto found = drawn_.find(key);
  if (found == drawn_.end()) {
    QImage picture(cell.size() * look_.Ratio, look_.Format);
    picture.setDevicePixelRatio(look_.Ratio);
    // The font is sized for the picture as it is for the window.
    picture.setDotsPerMeterX(qRound(look_.DpiX / 0.0254));
    picture.setDotsPerMeterY(qRound(look_.DpiY / 0.0254));
    picture.fill(ground);
    const QRgb filled = picture.pixel(0, 0);
    {
      QPainter into(&picture);
      into.setRenderHints(painter.renderHints());
      into.setFont(painter.font());
      into.setPen(painter.pen());
      into.drawStaticText(within, laid);
    }
    const bool exact =
        picture.logicalDpiX() == look_.DpiX && picture.logicalDpiY() == look_.DpiY && GroundAround(picture, filled);
    found = drawn_.insert(std::move(key), exact ? std::move(picture) : QImage());
  }
  return *found;
}

void TDrawnTexts::Draw(QPainter& painter, const QRect& cell, const QColor& ground, const QString& text,
                       const QStaticText& laid, const QPointF& at) {
  if (const QImage picture = Picture(painter, cell, ground, text, laid, at); !picture.isNull())
    return painter.drawImage(cell.topLeft(), picture);
  painter.fillRect(cell, ground);
  painter.drawStaticText(at, laid);
}

}  // namespace vk
