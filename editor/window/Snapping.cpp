#include "editor/window/Snapping.h"

#include <QPalette>
#include <cmath>
#include <cstdlib>

#include "editor/views/PagePicture.h"

namespace editor {

std::optional<TSnap> SnapAxis(int start, int length, const std::vector<int>& lines) {
  std::optional<TSnap> best;
  for (const int edge : {start, start + length / 2, start + length})
    for (int line : lines) {
      const long long shift = static_cast<long long>(line) - edge;
      if (std::llabs(shift) > SnapDistance) continue;
      if (!best || std::llabs(shift) < std::abs(best->Shift)) best = TSnap{static_cast<int>(shift), line};
    }
  return best;
}

int OnGrid(int place, int step) {
  if (step <= 1) return place;
  return static_cast<int>(std::lround(static_cast<double>(place) / step)) * step;
}

std::vector<int> Lines(const std::vector<QRect>& rects, bool horizontal) {
  std::vector<int> lines;
  for (const QRect& r : rects) {
    const int start = horizontal ? r.x() : r.y();
    const int length = horizontal ? r.width() : r.height();
    lines.insert(lines.end(), {start, start + length / 2, start + length});
  }
  return lines;
}

namespace {

QWidget* GuideLine(QWidget* page, const char* name, const QString& spoken) {
  auto* line = new QWidget(page);
  line->setObjectName(QString::fromUtf8(name));
  line->setAccessibleName(spoken);
  line->setAttribute(Qt::WA_TransparentForMouseEvents);
  editor::MarkPageOverlay(line);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, QColor(255, 0, 255));
  line->setPalette(palette);
  line->hide();
  return line;
}

}  // namespace

TSnapGuides::TSnapGuides(QWidget* page)
    : QObject(page),
      vertical_(GuideLine(page, "SnapGuideVertical", QStringLiteral("Senkrechte Hilfslinie"))),
      horizontal_(GuideLine(page, "SnapGuideHorizontal", QStringLiteral("Waagerechte Hilfslinie"))) {}

TSnapGuides::~TSnapGuides() {
  delete vertical_.data();
  delete horizontal_.data();
}

void TSnapGuides::SetPage(QWidget* page) {
  if (vertical_->parentWidget() == page) return;
  vertical_->setParent(page);
  horizontal_->setParent(page);
  setParent(page);
}

void TSnapGuides::Show(std::optional<int> x, std::optional<int> y) {
  const QWidget* page = vertical_->parentWidget();
  if (x != x_) {
    x_ = x;
    if (x) {
      vertical_->setGeometry(*x, 0, 1, page->height());
      vertical_->raise();
    }
    vertical_->setVisible(x.has_value());
  }
  if (y != y_) {
    y_ = y;
    if (y) {
      horizontal_->setGeometry(0, *y, page->width(), 1);
      horizontal_->raise();
    }
    horizontal_->setVisible(y.has_value());
  }
}

}  // namespace editor
