#pragma once
// The gaps round one rectangle on a page: to its nearest neighbour on the
// left, the right, above and below (a neighbour on the left is one that lies
// wholly left of it and shares some of its height), or to the page's edge
// where it has none. The arithmetic of the distances a drag shows.

#include <QRect>
#include <vector>

namespace editor {

enum class TSide { Left, Right, Above, Below };

struct TDistance {
  TSide Side = TSide::Left;
  // The gap's line, in page pixels: from the rectangle's edge to the
  // neighbour's (or the page's), at the middle of what they share.
  QPoint From, To;
  int Length = 0;
  bool ToPage = false;  // to the page's edge, no neighbour there
  bool Equal = false;   // as long as another gap shown
};

// The four gaps of `moving` among `others` on a page of `page` (its corner and size).
std::vector<TDistance> Distances(const QRect& moving, const std::vector<QRect>& others, const QRect& page);

}  // namespace editor
