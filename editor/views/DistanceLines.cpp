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

qint64 Area(const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); }

// Merges rectangles of `rects` that overlap into their bounding rectangle
// where it covers no more than the two did together (a gap's line and number
// before and after a step of a few pixels): fewer, larger rectangles to
// repaint, none of it far from a change.
void Merged(std::vector<QRect>& rects) {
  std::erase_if(rects, [](const QRect& r) { return r.isEmpty(); });
  for (bool merging = true; merging;) {
    merging = false;
    for (std::size_t i = 0; i < rects.size() && !merging; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merging; ++j) {
        const QRect both = rects[i] | rects[j];
        if (rects[i].intersects(rects[j]) && Area(both) <= Area(rects[i]) + Area(rects[j])) {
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
  std::vector<TShown> before = std::exchange(shown_, {});
  for (const TDistance& gap : gaps_) shown_.push_back(Shape(gap));
  if (gaps_.empty()) {
    setAccessibleDescription(QString());
    return hide();
  }
  if (geometry() != QRect(QPoint(0, 0), parentWidget()->size()))
    setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
  const bool appears = isHidden();
  const bool sameSides = before.size() == shown_.size() &&
                         std::equal(before.begin(), before.end(), shown_.begin(),
                                    [](const TShown& a, const TShown& b) { return a.Gap.Side == b.Gap.Side; });
  // A gap that stays as it was is not drawn anew; one that changed is, where
  // it stood and where it stands.
  std::vector<QRect> changed;
  if (sameSides) {
    // A gap's line and number before and after a step of a few pixels overlap.
    for (std::size_t i = 0; i < shown_.size(); ++i)
      if (!(before[i] == shown_[i])) {
        std::vector<QRect> gap{before[i].Line, shown_[i].Line, before[i].Number, shown_[i].Number};
        Merged(gap);
        changed.insert(changed.end(), gap.begin(), gap.end());
      }
  } else {
    for (const std::vector<TShown>* all : {&before, &shown_})
      for (const TShown& one : *all) changed.insert(changed.end(), {one.Line, one.Number});
  }
  if (appears || moved || !changed.empty()) {
    QStringList said;
    for (const TShown& shown : shown_) said << shown.Label;
    setAccessibleDescription(said.join(QStringLiteral(", ")));
  }
  if (appears) {
    raise();
    show();
    return;
  }
  if (moved) return update();
  if (changed.empty()) return;
  // Asked for at once: each request on its own is merged into the window's
  // region of what to repaint, which costs more than the gaps' painting.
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
  drawn_.Begin(painter, *this);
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
    // The number on its white ground, copied as it was drawn before where it can be.
    painter.setPen(colour.darker(130));
    drawn_.Draw(painter, shown->Number, Qt::white, shown->Label, LaidOut(shown->Label),
                shown->Number.topLeft() + QPoint(2, 1));
  }
}

}  // namespace editor
