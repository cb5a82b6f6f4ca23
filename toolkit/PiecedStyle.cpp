#include "toolkit/PiecedStyle.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace vk {

TPiecedStyle::TPiecedStyle(QStyle* base) : QProxyStyle(base) {}

void TPiecedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  const QTransform& toDevice = painter->deviceTransform();
  // Device rows per logical row; a rotated or sheared painter is left as it is.
  const double scale = std::abs(toDevice.m22()) * std::max<qreal>(1, painter->device()->devicePixelRatioF());
  const int band = scale > 0 ? static_cast<int>(BandRows / scale) : 0;
  const QRect& rect = option->rect;
  if (element != PE_FrameGroupBox || !toDevice.isAffine() || toDevice.m12() != 0 || toDevice.m21() != 0 || band < 1 ||
      rect.height() <= band) {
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

}  // namespace vk
