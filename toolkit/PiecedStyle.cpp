#include "toolkit/PiecedStyle.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace vk {
namespace {

// Logical pixels that make at most `pieceSize` device pixels at `scale` (0: none fit).
int Fitting(double scale) { return scale > 0 ? static_cast<int>(TPiecedStyle::PieceSize / scale) : 0; }

}  // namespace

TPiecedStyle::TPiecedStyle(QStyle* base) : QProxyStyle(base) {}

void TPiecedStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
  const QTransform& toDevice = painter->deviceTransform();
  // Device pixels per logical pixel; a rotated or sheared painter is left as it is.
  const double ratio = std::max<qreal>(1, painter->device()->devicePixelRatioF());
  const int across = Fitting(std::abs(toDevice.m11()) * ratio);
  const int down = Fitting(std::abs(toDevice.m22()) * ratio);
  const QRect& rect = option->rect;
  // A scroll bar cannot be pieced: the style replaces the clip inside it.
  const bool pieced = control == CC_GroupBox;
  if (!pieced || !toDevice.isAffine() || toDevice.m12() != 0 || toDevice.m21() != 0 || across < 1 || down < 1 ||
      (rect.width() <= across && rect.height() <= down)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The pieces at the edges reach far beyond the control's rectangle, so that
  // nothing the style draws outside it is cut.
  constexpr int Beyond = 4096;
  const auto span = [](int at, int step, int first, int last) {
    return std::pair(at == first ? at - Beyond : at, at + step > last ? last + Beyond : at + step - 1);
  };
  for (int top = rect.top(); top <= rect.bottom(); top += down)
    for (int left = rect.left(); left <= rect.right(); left += across) {
      const auto [x0, x1] = span(left, across, rect.left(), rect.right());
      const auto [y0, y1] = span(top, down, rect.top(), rect.bottom());
      painter->save();
      painter->setClipRect(QRect(QPoint(x0, y0), QPoint(x1, y1)), Qt::IntersectClip);
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      painter->restore();
    }
}

}  // namespace vk
