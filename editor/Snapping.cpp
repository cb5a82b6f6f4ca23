#include "editor/Snapping.h"

#include <QPainter>
#include <cstdlib>

namespace editor {

std::optional<TSnap> SnapAxis(int start, int length, const std::vector<int>& lines) {
  std::optional<TSnap> best;
  for (const int edge : {start, start + length / 2, start + length})
    for (int line : lines) {
      // Widened because the difference of two ints can overflow; past the distance check it fits
      // an int again.
      const long long shift = static_cast<long long>(line) - edge;
      if (std::llabs(shift) > SnapDistance) continue;
      // Strictly nearer, so on a tie the earlier edge, then the earlier line, stays.
      if (!best || std::llabs(shift) < std::abs(best->Shift)) best = TSnap{static_cast<int>(shift), line};
    }
  return best;
}

std::vector<int> Lines(const std::vector<QRect>& rects, bool horizontal) {
  std::vector<int> lines;
  for (const QRect& r : rects) {
    const int start = horizontal ? r.x() : r.y();
    const int length = horizontal ? r.width() : r.height();
    // The far edge is one past the last pixel, so rectangles that touch share a line.
    lines.insert(lines.end(), {start, start + length / 2, start + length});
  }
  return lines;
}

TSnapGuides::TSnapGuides(QWidget* page) : QWidget(page) {
  setObjectName(QStringLiteral("SnapGuides"));
  setAccessibleName(QStringLiteral("Hilfslinien"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void TSnapGuides::Show(std::optional<int> x, std::optional<int> y) {
  x_ = x;
  y_ = y;
  if (!x && !y) {
    hide();
    return;
  }
  setGeometry(parentWidget()->rect());
  raise();
  show();
  update();
}

void TSnapGuides::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(QColor(255, 0, 255), 0));
  if (x_) painter.drawLine(*x_, 0, *x_, height());
  if (y_) painter.drawLine(0, *y_, width(), *y_);
}

}  // namespace editor
