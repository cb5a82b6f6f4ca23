#include "editor/views/DistanceLines.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <algorithm>
#include <utility>

namespace editor {

TDistanceLines::TDistanceLines(QWidget* page) : QWidget(page) {
  setObjectName(QStringLiteral("DistanceLines"));
  setAccessibleName(QStringLiteral("Abstände"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

QString TDistanceLines::Label(const TDistance& gap) {
  return gap.Equal ? QStringLiteral("= %1").arg(gap.Length) : QString::number(gap.Length);
}

QFont TDistanceLines::NumberFont() const {
  QFont small = font();
  small.setPixelSize(10);
  return small;
}

const QStaticText& TDistanceLines::LaidOut(const QString& text) {
  if (laidOut_.size() > 2000) laidOut_.clear();
  auto found = laidOut_.find(text);
  if (found == laidOut_.end()) {
    found = laidOut_.insert(text, QStaticText(text));
    found->prepare(QTransform(), NumberFont());
  }
  return *found;
}

bool TDistanceLines::TShown::operator==(const TShown& other) const {
  return Gap.From == other.Gap.From && Gap.To == other.Gap.To && Gap.ToPage == other.Gap.ToPage &&
         Gap.Equal == other.Gap.Equal && Label == other.Label;
}

// What a gap covers: a drag step repaints the rectangles of the gaps that
// changed, before and after it, not the whole page under this widget.
TDistanceLines::TShown TDistanceLines::Shape(const TDistance& gap) {
  TShown shown{gap, Label(gap), {}, {}};
  // The line, and the short bars across both its ends.
  shown.Line = QRect(gap.From, gap.To).normalized().adjusted(-3, -3, 3, 3);
  // The number on a white ground at the line's middle, above a line across.
  const QSize size = LaidOut(shown.Label).size().toSize();
  QRect placed(QPoint(0, 0), size + QSize(4, 2));
  placed.moveCenter((gap.From + gap.To) / 2);
  if (gap.From.y() == gap.To.y()) placed.moveBottom(gap.From.y() - 2);
  shown.Number = placed;
  return shown;
}

namespace {

// Merges rectangles of `rects` that overlap into their bounding rectangle
// where it covers no more than the two did together (a gap's line or number
// before and after a step of a few pixels): fewer, larger rectangles to
// repaint, none of it far from a change.
void Merged(std::vector<QRect>& rects) {
  const auto area = [](const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); };
  std::erase_if(rects, [](const QRect& r) { return r.isEmpty(); });
  for (bool merging = true; merging;) {
    merging = false;
    for (std::size_t i = 0; i < rects.size() && !merging; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merging; ++j) {
        const QRect both = rects[i] | rects[j];
        if (rects[i].intersects(rects[j]) && area(both) <= area(rects[i]) + area(rects[j])) {
          rects[i] = both;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merging = true;
        }
      }
  }
}

}  // namespace

void TDistanceLines::Show(QWidget* page, std::vector<TDistance> gaps) {
  const bool moved = page && parentWidget() != page;
  if (moved) setParent(page);
  gaps_ = std::move(gaps);
  setAccessibleDescription([this] {
    QStringList said;
    for (const TDistance& gap : gaps_) said << Label(gap);
    return said.join(QStringLiteral(", "));
  }());
  std::vector<TShown> before = std::exchange(shown_, {});
  for (const TDistance& gap : gaps_) shown_.push_back(Shape(gap));
  if (gaps_.empty()) return hide();
  if (geometry() != QRect(QPoint(0, 0), parentWidget()->size()))
    setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
  if (isHidden()) {
    raise();
    show();
    return;
  }
  if (moved) return update();
  // A gap that stays as it was is not drawn anew; one that went or came is,
  // where it stood and where it stands.
  const auto among = [](const TShown& one, const std::vector<TShown>& all) {
    return std::find(all.begin(), all.end(), one) != all.end();
  };
  std::vector<QRect> changed;
  for (const TShown& gone : before)
    if (!among(gone, shown_)) changed.insert(changed.end(), {gone.Line, gone.Number});
  for (const TShown& come : shown_)
    if (!among(come, before)) changed.insert(changed.end(), {come.Line, come.Number});
  if (changed.empty()) return;
  // Asked for at once: each request on its own is merged into the window's
  // region of what to repaint, which costs more than the gaps' painting.
  Merged(changed);
  QRegion region;
  for (const QRect& rect : changed) region += rect;
  update(region);
}

namespace {

// A line from `from` to `to` in `colour`, one pixel wide with both ends, as a
// pen of no width draws it: along a row or a column as a filled rectangle of
// the same pixels, which costs a fraction of a line (a step draws a dozen).
void DrawLine(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
  if (from.x() != to.x() && from.y() != to.y()) {
    painter.setPen(colour);
    painter.drawLine(from, to);
    return;
  }
  painter.fillRect(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                         QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))),
                   colour);
}

}  // namespace

void TDistanceLines::paintEvent(QPaintEvent* event) {
  // Every repaint on the page passes through this widget: only the gaps it reaches are drawn.
  const QRegion& region = event->region();
  std::vector<const TShown*> reached;
  for (const TShown& shown : shown_)
    if (region.intersects(shown.Line) || region.intersects(shown.Number)) reached.push_back(&shown);
  if (reached.empty()) return;
  QPainter painter(this);
  painter.setFont(NumberFont());
  for (const TShown* shown : reached) {
    const TDistance& gap = shown->Gap;
    // Lighter to the page's edge: a plain line, which draws faster than a dashed one.
    const QColor colour = gap.Equal ? QColor(0, 160, 60) : gap.ToPage ? QColor(240, 150, 90) : QColor(230, 90, 0);
    DrawLine(painter, gap.From, gap.To, colour);
    // Short bars at both ends.
    const bool across = gap.From.y() == gap.To.y();
    for (const QPoint& end : {gap.From, gap.To})
      DrawLine(painter, across ? end - QPoint(0, 3) : end - QPoint(3, 0),
               across ? end + QPoint(0, 3) : end + QPoint(3, 0), colour);
    painter.fillRect(shown->Number, Qt::white);
    painter.setPen(colour.darker(130));
    painter.drawStaticText(shown->Number.topLeft() + QPoint(2, 1), LaidOut(shown->Label));
  }
}

}  // namespace editor
