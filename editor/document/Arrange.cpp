#include "editor/document/Arrange.h"

#include <algorithm>
#include <numeric>

namespace editor {

const std::array<TArrangeAction, 10> ArrangeActions{{
    {TArrange::Lefts, 2},
    {TArrange::HorizontalCentres, 2},
    {TArrange::Rights, 2},
    {TArrange::Tops, 2},
    {TArrange::VerticalCentres, 2},
    {TArrange::Bottoms, 2},
    {TArrange::DistributeHorizontally, 3},
    {TArrange::DistributeVertically, 3},
    {TArrange::SameWidth, 2},
    {TArrange::SameHeight, 2},
}};

namespace {

// Equal gaps along one axis: sorted by their start, the first and the last stay
// where they are and the others are spaced between them. `start` and `length`
// read a rectangle's place and size on the axis, `place` moves it there.
template <typename Start, typename Length, typename Place>
void Distribute(std::vector<QRect>& rects, Start start, Length length, Place place) {
  std::vector<std::size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return start(rects[a]) < start(rects[b]); });
  const QRect& first = rects[order.front()];
  const QRect& last = rects[order.back()];
  long long used = 0;
  for (const QRect& rect : rects) used += length(rect);
  const long long span = static_cast<long long>(start(last)) + length(last) - start(first);
  const long long free = span - used;
  const long long gaps = static_cast<long long>(rects.size()) - 1;
  long long at = start(first) + length(first);
  for (std::size_t i = 1; i + 1 < order.size(); ++i) {
    // The gaps share what is free; the rounding goes to the earlier ones.
    at += free / gaps + (static_cast<long long>(i) <= free % gaps ? 1 : 0);
    QRect& rect = rects[order[i]];
    place(rect, static_cast<int>(at));
    at += length(rect);
  }
}

}  // namespace

std::optional<std::vector<QRect>> Arranged(TArrange what, const std::vector<QRect>& rects) {
  const auto action = std::find_if(ArrangeActions.begin(), ArrangeActions.end(),
                                   [&](const TArrangeAction& a) { return a.What == what; });
  if (static_cast<int>(rects.size()) < action->Least) return std::nullopt;
  std::vector<QRect> out = rects;
  const QRect& ref = rects.front();
  // Centres in whole pixels: the larger half of an odd difference goes right and down.
  const auto centreX = [](const QRect& r) { return r.x() + r.width() / 2; };
  const auto centreY = [](const QRect& r) { return r.y() + r.height() / 2; };
  for (QRect& rect : out) {
    switch (what) {
      case TArrange::Lefts:
        rect.moveLeft(ref.x());
        break;
      case TArrange::HorizontalCentres:
        rect.moveLeft(centreX(ref) - rect.width() / 2);
        break;
      case TArrange::Rights:
        rect.moveLeft(ref.x() + ref.width() - rect.width());
        break;
      case TArrange::Tops:
        rect.moveTop(ref.y());
        break;
      case TArrange::VerticalCentres:
        rect.moveTop(centreY(ref) - rect.height() / 2);
        break;
      case TArrange::Bottoms:
        rect.moveTop(ref.y() + ref.height() - rect.height());
        break;
      case TArrange::SameWidth:
        rect.setWidth(ref.width());
        break;
      case TArrange::SameHeight:
        rect.setHeight(ref.height());
        break;
      case TArrange::DistributeHorizontally:
      case TArrange::DistributeVertically:
        break;
    }
  }
  if (what == TArrange::DistributeHorizontally)
    Distribute(
        out, [](const QRect& r) { return r.x(); }, [](const QRect& r) { return r.width(); },
        [](QRect& r, int at) { r.moveLeft(at); });
  if (what == TArrange::DistributeVertically)
    Distribute(
        out, [](const QRect& r) { return r.y(); }, [](const QRect& r) { return r.height(); },
        [](QRect& r, int at) { r.moveTop(at); });
  return out;
}

}  // namespace editor
