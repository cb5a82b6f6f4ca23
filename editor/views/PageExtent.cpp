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
  connect(&document, &TSkinDocument::GeometryChanged, this, &TPageExtent::Measure);
  connect(&document, &TSkinDocument::Opened, this, &TPageExtent::Measure);
  // "Player-Sicht" holds fixed frames only.
  QWidget* playerView = controls.Notebook()->Page(3);
  controls.Notebook()->PageView(3)->SetExtent(Reaching(playerView->childrenRect()));
}

// A few dozen rectangles: measured whole on each change, which costs less than
// the move it follows.
void TPageExtent::Measure() {
  const TSkinDocument& document = document_;
  if (!document.IsOpen()) return;
  std::array<QRect, 3> bounds{};
  for (const skin::SkinElement& element : skin::Elements)
    for (skin::Page page : skin::AllPages)
      if (element.HasPage(page)) bounds[static_cast<std::size_t>(page)] |= Reached(document.ThingRect(element.Index));
  bounds[0] |= Reached(document.ThingRect(skin::SelPlayerList));
  bounds[1] |= Reached(document.ThingRect(skin::SelScheduleLists));
  bounds[2] |= Reached(document.ThingRect(skin::SelScheduleLists));
  const std::array<int, 3> backgrounds{skin::SelPlayerBackground, skin::SelScheduleBackground,
                                       skin::SelDescriptionBackground};
  for (std::size_t page = 0; page < bounds.size(); ++page) {
    bounds[page] |= Reached(document.ThingRect(backgrounds[page]));
    controls_.Notebook()->PageView(static_cast<int>(page))->SetExtent(Reaching(bounds[page]));
  }
}

}  // namespace editor
