#include "toolkit/PiecedStyle.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace vk {

namespace {

// The picture `painter` draws into, where a scroll bar can be drawn in bands:
// Qt's raster engine on a picture of one device pixel per pixel, moved by
// whole pixels only, drawing over what is there at full opacity, and no clip
// of the painter's own (the style's clips replace it in place, while the
// bands are copied through it).
QImage* BandableTarget(const QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QTransform& toDevice = painter.deviceTransform();
  if (image->devicePixelRatio() != 1 || image->depth() < 16 || toDevice.type() > QTransform::TxTranslate ||
      toDevice.dx() != std::round(toDevice.dx()) || toDevice.dy() != std::round(toDevice.dy()) ||
      painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.hasClipping())
    return nullptr;
  return image;
}

// What the wrapped style may read of the painter it is given.
void TakeState(const QPainter& from, QPainter& to) {
  to.setRenderHints(from.renderHints());
  to.setPen(from.pen());
  to.setBrush(from.brush());
  to.setBrushOrigin(from.brushOrigin());
  to.setFont(from.font());
  to.setBackground(from.background());
  to.setBackgroundMode(from.backgroundMode());
  to.setLayoutDirection(from.layoutDirection());
}

// How many rectangles of the region being painted one row crosses at most:
// a fill as wide as the region is a span a row for each of them.
int RectsPerRow(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (!engine) return 1;
  int most = 1;
  int inRow = 0;
  int rowTop = 0;
  // The region's rectangles come row band by row band, left to right.
  for (const QRect& part : engine->systemClip()) {
    inRow = inRow > 0 && part.top() == rowTop ? inRow + 1 : 1;
    rowTop = part.top();
    most = std::max(most, inRow);
  }
  return most;
}

}  // namespace

TPiecedStyle::TPiecedStyle(QStyle* base) : QProxyStyle(base) {}

void TPiecedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  if (element != PE_FrameGroupBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const QTransform& toDevice = painter->deviceTransform();
  // Device rows per logical row; a rotated or sheared painter is left as it is.
  const double scale = std::abs(toDevice.m22()) * std::max<qreal>(1, painter->device()->devicePixelRatioF());
  const int rows = std::min(BandRows, MaxBandSpans / RectsPerRow(*painter));
  const int band = scale > 0 ? static_cast<int>(rows / scale) : 0;
  const QRect& rect = option->rect;
  if (!toDevice.isAffine() || toDevice.m12() != 0 || toDevice.m21() != 0 || band < 1 || rect.height() <= band) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The first and the last band reach far beyond the frame's rectangle, and
  // every band far to the sides, so that nothing drawn outside it is cut.
  constexpr int Beyond = 4096;
  for (int top = rect.top(); top <= rect.bottom(); top += band) {
    const int from = top == rect.top() ? top - Beyond : top;
    const int to = top + band > rect.bottom() ? rect.bottom() + Beyond : top + band - 1;
    painter->save();
    painter->setClipRect(QRect(QPoint(rect.left() - Beyond, from), QPoint(rect.right() + Beyond, to)),
                         Qt::IntersectClip);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->restore();
  }
}

void TPiecedStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
  QImage* target = control == CC_ScrollBar ? BandableTarget(*painter) : nullptr;
  const QRect& rect = option->rect;
  // A wide one is left whole (see the header).
  if (!target || rect.width() <= 0 || rect.height() <= ScrollBarRows || rect.width() > rect.height()) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QPoint toDevice(static_cast<int>(painter->deviceTransform().dx()),
                        static_cast<int>(painter->deviceTransform().dy()));
  const QRect bar = rect.translated(toDevice);  // in the picture's pixels
  // What lies below, so that whatever the style draws translucent blends as
  // it would in place.
  QImage drawn = target->copy(bar);
  const QRegion systemClip = painter->paintEngine()->systemClip();
  const int pixelBytes = drawn.depth() / 8;
  for (int from = 0; from < bar.height(); from += ScrollBarRows) {
    const QRect piece = QRect(bar.left(), bar.top() + from, bar.width(), std::min(ScrollBarRows, bar.height() - from))
                            .intersected(target->rect());
    if (piece.isEmpty()) continue;
    // The piece with a rim round it as far as the picture reaches, drawn into
    // a picture of its own: the picture's edges, not clips, bound every fill
    // and line, so none reaches 96 spans. It is drawn as in place: clipped as
    // the painter's own picture is, its edges no nearer a kept pixel than the
    // rim unless they are the edges of the painter's picture, and moved by
    // whole pixels.
    const QRect around = piece.adjusted(-Rim, -Rim, Rim, Rim).intersected(target->rect());
    QImage part = target->copy(around);
    if (!systemClip.isEmpty()) part.paintEngine()->setSystemClip(systemClip.translated(-around.topLeft()));
    {
      QPainter partPainter(&part);
      TakeState(*painter, partPainter);
      partPainter.translate(toDevice - around.topLeft());
      QProxyStyle::drawComplexControl(control, option, &partPainter, widget);
    }
    const QPoint in = piece.topLeft() - around.topLeft();
    const QPoint out = piece.topLeft() - bar.topLeft();
    for (int row = 0; row < piece.height(); ++row)
      std::memcpy(drawn.scanLine(out.y() + row) + static_cast<qsizetype>(out.x()) * pixelBytes,
                  part.constScanLine(in.y() + row) + static_cast<qsizetype>(in.x()) * pixelBytes,
                  static_cast<std::size_t>(piece.width()) * pixelBytes);
  }
  // Copied into place through the painter's clips, in bands again: clipped to
  // a region, each copied row is a span for every rectangle it crosses.
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  for (int top = 0; top < drawn.height(); top += BandRows)
    painter->drawImage(QPoint(rect.left(), rect.top() + top), drawn,
                       QRect(0, top, drawn.width(), std::min(BandRows, drawn.height() - top)));
  painter->restore();
}

}  // namespace vk
