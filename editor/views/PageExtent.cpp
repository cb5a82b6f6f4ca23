#include "editor/views/PageExtent.h"

#include <QWidget>
#include <algorithm>
#include <array>

namespace editor {
namespace {

// Room beyond the last thing for its outline, which stands one pixel outside.
constexpr int OutlineRoom = 2;

// A thing of no width or height still has a place to reach.
QRect Reached(const QRect& rect) { return {rect.topLeft(), rect.size().expandedTo(QSize(1, 1))}; }

// Counted wide, as a place may stand near the largest int, and held to what a
// widget can be: a sheet is no larger than that however far a place lies.
int Reach(int last) { return static_cast<int>(std::clamp<qint64>(qint64(last) + 1 + OutlineRoom, 0, QWIDGETSIZE_MAX)); }

QSize Reaching(const QRect& bounds) {
  if (bounds.isEmpty()) return {0, 0};
  return {Reach(bounds.right()), Reach(bounds.bottom())};
}

}  // namespace

TPageExtent::TPageExtent(const TSkinDocument& document, const TPageControls& controls, QObject* parent)
    : QObject(parent), document_(document), controls_(controls) {
  connect(&document, &TSkinDocument::GeometryChanged, this, &TPageExtent::Changed);
  connect(&document, &TSkinDocument::Opened, this, &TPageExtent::Measure);
  // "Player-Sicht" holds fixed frames only.
  QWidget* playerView = controls.Notebook()->Page(3);
  controls.Notebook()->PageView(3)->SetExtent(Reaching(playerView->childrenRect()));
}

std::array<bool, 3> TPageExtent::PagesOf(int thing) {
  switch (thing) {
    case skin::SelPlayerList:
    case skin::SelPlayerBackground:
      return {true, false, false};
    case skin::SelScheduleLists:
      return {false, true, true};
    case skin::SelScheduleBackground:
      return {false, true, false};
    case skin::SelDescriptionBackground:
      return {false, false, true};
    default:
      break;
  }
  const skin::SkinElement* element = skin::ElementByIndex(thing);
  if (!element) return {false, false, false};
  return {element->HasPage(skin::Page::Player), element->HasPage(skin::Page::Schedule),
          element->HasPage(skin::Page::Description)};
}

// A few dozen rectangles, measured whole on an opening and whenever a thing
// comes to or leaves a page's far edge.
void TPageExtent::Measure() {
  const TSkinDocument& document = document_;
  measured_.clear();
  bounds_ = {};
  if (!document.IsOpen()) return;
  const auto take = [&](int thing) {
    const QRect reached = Reached(document.ThingRect(thing));
    measured_[thing] = reached;
    const std::array<bool, 3> pages = PagesOf(thing);
    for (std::size_t page = 0; page < pages.size(); ++page)
      if (pages[page]) bounds_[page] |= reached;
  };
  for (const skin::SkinElement& element : skin::Elements) take(element.Index);
  for (int thing : {skin::SelPlayerList, skin::SelScheduleLists, skin::SelPlayerBackground, skin::SelScheduleBackground,
                    skin::SelDescriptionBackground})
    take(thing);
  for (std::size_t page = 0; page < bounds_.size(); ++page)
    controls_.Notebook()->PageView(static_cast<int>(page))->SetExtent(Reaching(bounds_[page]));
}

// A page reaches as far as its farthest thing to the right and below: a thing
// that moves within that and did not stand at that edge leaves it as it was
// (a drag step far from the edges measures nothing).
void TPageExtent::Changed(int thing) {
  const auto held = measured_.find(thing);
  if (!document_.IsOpen() || held == measured_.end()) return Measure();
  const QRect before = held->second;
  const QRect now = Reached(document_.ThingRect(thing));
  const std::array<bool, 3> pages = PagesOf(thing);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (!pages[page]) continue;
    const QRect& bounds = bounds_[page];
    if (before.right() >= bounds.right() || before.bottom() >= bounds.bottom() || now.right() > bounds.right() ||
        now.bottom() > bounds.bottom())
      return Measure();
  }
  held->second = now;
}

}  // namespace editor
