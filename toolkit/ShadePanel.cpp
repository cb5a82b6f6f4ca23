#include "toolkit/ShadePanel.h"

#include <qdrawutil.h>
#include <QPaintDevice>
#include <QPainter>

namespace vk {

void DrawShadePanel(QPainter& painter, const QRect& rect, const QPalette& palette, bool sunken, int lineWidth) {
  // Qt works in device pixels on a scaled desktop, and its edges cross in a
  // frame too small for them: there its own drawing is kept.
  if (painter.device()->devicePixelRatio() != 1 || lineWidth < 0 || rect.width() <= 2 * lineWidth ||
      rect.height() <= 2 * lineWidth) {
    qDrawShadePanel(&painter, rect, palette, sunken, lineWidth);
    return;
  }
  const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
  const QColor first = sunken ? palette.dark().color() : palette.light().color();
  const QColor second = sunken ? palette.light().color() : palette.dark().color();
  // Edge i of each side, from the outside in; a line from a to b covers both
  // ends, also where a small frame turns it round.
  const auto row = [&](int from, int to, int at, const QColor& color) {
    painter.fillRect(QRect(QPoint(from, at), QPoint(to, at)).normalized(), color);
  };
  const auto column = [&](int from, int to, int at, const QColor& color) {
    painter.fillRect(QRect(QPoint(at, from), QPoint(at, to)).normalized(), color);
  };
  for (int i = 0; i < lineWidth; ++i) row(x, x + w - 2 - i, y + i, first);                          // top
  for (int i = 0; i < lineWidth; ++i) column(y + lineWidth - i, y + h - 2, x + i, first);           // left
  for (int i = 0; i < lineWidth; ++i) row(x + i, x + w - 1, y + h - 1 - i, second);                 // bottom
  for (int i = 0; i < lineWidth; ++i) column(y + i, y + h - lineWidth - 1, x + w - 1 - i, second);  // right
}

}  // namespace vk
