#pragma once
// A raised or sunken frame of `lineWidth` pixels round `rect`, the light and
// dark edges of `palette` as Qt's qDrawShadePanel draws them (no fill), but as
// filled rectangles: Qt strokes each edge as a line pixel by pixel, some
// 100 000 instructions for the notebook's frame.

#include <QPalette>
#include <QRect>

class QPainter;

namespace vk {

void DrawShadePanel(QPainter& painter, const QRect& rect, const QPalette& palette, bool sunken, int lineWidth);

}  // namespace vk
