#pragma once
// Aligning and distributing several selected things: the arithmetic on their
// rectangles, apart from the window, and how many things each needs. Their
// German names and shortcuts are rows of the window's action table
// (editor/window/ActionTable.h).

#include <QKeySequence>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace editor {

enum class TArrange {
  Lefts,              // left edges to the first's
  HorizontalCentres,  // horizontal centres to the first's
  Rights,
  Tops,
  VerticalCentres,
  Bottoms,
  DistributeHorizontally,  // equal gaps between left and right neighbours, the outer two stay
  DistributeVertically,
  SameWidth,  // the first's width
  SameHeight,
};

struct TArrangeAction {
  TArrange What;
  int Least;  // how many selected things it needs
};
extern const std::array<TArrangeAction, 10> ArrangeActions;

// The rectangles after the arrangement, in the same order; the first is the
// reference. Nothing when there are too few.
std::optional<std::vector<QRect>> Arranged(TArrange what, const std::vector<QRect>& rects);

}  // namespace editor
