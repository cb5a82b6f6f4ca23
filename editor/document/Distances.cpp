#include "editor/document/Distances.h"

#include <algorithm>
#include <optional>

namespace editor {
namespace {

// Ends counted past the last pixel, as a gap is: right - left of two edges.
int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }
bool SharesRows(const QRect& a, const QRect& b) { return a.y() < Bottom(b) && b.y() < Bottom(a); }
bool SharesColumns(const QRect& a, const QRect& b) { return a.x() < Right(b) && b.x() < Right(a); }
// The middle of what two spans share, or of the first when they share nothing.
int Middle(int from1, int to1, int from2, int to2) {
  const int from = std::max(from1, from2), to = std::min(to1, to2);
  return from < to ? (from + to) / 2 : (from1 + to1) / 2;
}

}  // namespace

std::vector<TDistance> Distances(const QRect& moving, const std::vector<QRect>& others, const QRect& page) {
  std::optional<QRect> left, right, above, below;
  for (const QRect& other : others) {
    if (other.isEmpty() || other.intersects(moving)) continue;
    if (SharesRows(other, moving)) {
      if (Right(other) <= moving.x() && (!left || Right(other) > Right(*left))) left = other;
      if (other.x() >= Right(moving) && (!right || other.x() < right->x())) right = other;
    }
    if (SharesColumns(other, moving)) {
      if (Bottom(other) <= moving.y() && (!above || Bottom(other) > Bottom(*above))) above = other;
      if (other.y() >= Bottom(moving) && (!below || other.y() < below->y())) below = other;
    }
  }
  std::vector<TDistance> gaps;
  {
    const int y = left ? Middle(moving.y(), Bottom(moving), left->y(), Bottom(*left)) : moving.center().y();
    const int to = left ? Right(*left) : page.x();
    gaps.push_back({TSide::Left, QPoint(moving.x(), y), QPoint(to, y), moving.x() - to, !left, false});
  }
  {
    const int y = right ? Middle(moving.y(), Bottom(moving), right->y(), Bottom(*right)) : moving.center().y();
    const int to = right ? right->x() : Right(page);
    gaps.push_back({TSide::Right, QPoint(Right(moving), y), QPoint(to, y), to - Right(moving), !right, false});
  }
  {
    const int x = above ? Middle(moving.x(), Right(moving), above->x(), Right(*above)) : moving.center().x();
    const int to = above ? Bottom(*above) : page.y();
    gaps.push_back({TSide::Above, QPoint(x, moving.y()), QPoint(x, to), moving.y() - to, !above, false});
  }
  {
    const int x = below ? Middle(moving.x(), Right(moving), below->x(), Right(*below)) : moving.center().x();
    const int to = below ? below->y() : Bottom(page);
    gaps.push_back({TSide::Below, QPoint(x, Bottom(moving)), QPoint(x, to), to - Bottom(moving), !below, false});
  }
  // A gap that lies beyond the page's edge (the element past it) is not one.
  std::erase_if(gaps, [](const TDistance& gap) { return gap.Length <= 0; });
  for (TDistance& gap : gaps)
    gap.Equal = std::count_if(gaps.begin(), gaps.end(), [&](const TDistance& g) { return g.Length == gap.Length; }) > 1;
  return gaps;
}

}  // namespace editor
