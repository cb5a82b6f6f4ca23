#pragma once
// Snapping while dragging: an edge or the centre of what is dragged, within a
// few page pixels of an edge or centre of another element of the page, of a
// list panel or of the page itself, moves there; thin guide lines on the page
// show what it snapped to while the button is held.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

namespace editor {

// How near, in page pixels, an edge must come to snap.
inline constexpr int SnapDistance = 4;

// Where one axis snapped: the correction to add and the line it snapped to.
struct TSnap {
  int Shift = 0;
  int Line = 0;
};

// The nearest snap of `moving` (left, centre, right or top, centre, bottom) to
// any of `lines`, within SnapDistance; nothing when none is near. `lines` are
// the other things' edges and centres on that axis.
std::optional<TSnap> SnapAxis(int start, int length, const std::vector<int>& lines);
// The nearest place on a grid of `step` page pixels to `place`.
int OnGrid(int place, int step);
// The edges and centres of `rects` on one axis.
std::vector<int> Lines(const std::vector<QRect>& rects, bool horizontal);

// The guide lines on a page: one vertical and one horizontal, each shown while
// something is snapped to it. Two lines of one pixel, so that showing or moving
// one repaints no more of the page than its own strip. Takes no mouse input.
class TSnapGuides : public QObject {
  Q_OBJECT
 public:
  explicit TSnapGuides(QWidget* page);
  ~TSnapGuides() override;
  // Moves the lines to another page.
  void SetPage(QWidget* page);
  void Show(std::optional<int> x, std::optional<int> y);
  std::optional<int> X() const { return x_; }
  std::optional<int> Y() const { return y_; }
  bool IsShown() const { return x_ || y_; }
  QWidget* Vertical() const { return vertical_; }
  QWidget* Horizontal() const { return horizontal_; }

 private:
  // The page owns the lines too: whichever of them goes first, nothing dangles.
  QPointer<QWidget> vertical_;
  QPointer<QWidget> horizontal_;
  std::optional<int> x_, y_;
};

}  // namespace editor
