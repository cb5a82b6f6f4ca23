#pragma once
// One zoom for the four pages "Player", "Schedule", "Description" and
// "Player-Sicht": 25, 50, 100, 200, 300 or 400 %, from 100 % on every page
// pixel a block of 1 x 1 to 4 x 4 screen pixels, below it reduced and smoothed;
// "Einpassen" (Ctrl+9) shows the whole page in front, at a whole level when it
// fits at 100 % or more. Ctrl+wheel over a page steps one level about the
// pointer; Ctrl++ and Ctrl+- step one level about the middle of the visible
// area, Ctrl+0 returns to 100 % (the keys are rows of the window's action
// table, editor/window/ActionTable.h, which call Step, SetPercent and
// FitShownPage). After each, the keyboard acts on the page in
// front (unless a field is being typed into). The status bar shows the level. Opening a skin
// keeps the zoom; nothing of the skin depends on it (the controls keep their
// places and sizes in page pixels).

#include <QLabel>
#include <QObject>
#include <QPoint>

namespace vk {
class TZoomView;
}

namespace editor {

class TPageControls;
class TSelectionOutline;
class TStatusBar;

// "Zoom 300 %", from the zoom in percent.
QString ZoomText(int percent);

class TPageZoom : public QObject {
  Q_OBJECT
 public:
  // The whole levels, as factors (zoom:1 to zoom:4), and every level in percent.
  static constexpr int MinZoom = 1;
  static constexpr int MaxZoom = 4;
  static constexpr int Levels[] = {25, 50, 100, 200, 300, 400};
  // The least zoom "Einpassen" goes to, for a page far larger than the window.
  static constexpr int LeastFit = 5;

  // The zoom's shortcuts act in `window`; its level shows in `bar`, and the
  // outline goes onto the magnified pages.
  TPageZoom(const TPageControls& controls, QWidget& window, TStatusBar& bar, TSelectionOutline& outline);
  // The whole zoom (3 at 300 %), 0 below 100 %.
  int Zoom() const { return percent_ >= 100 ? percent_ / 100 : 0; }
  int Percent() const { return percent_; }
  // Sets every page to `zoom` times (clamped to the whole levels), keeping the
  // page pixel under `anchor` (a point of the pages' viewport) where it is.
  void SetZoom(int zoom, QPoint anchor);
  // The same in percent, 25 to 400: a level, or what "Einpassen" found.
  void SetPercent(int percent, QPoint anchor);
  // One level in (+1) or out (-1) about the middle of the visible area; from
  // a fitted zoom to the next level beyond it.
  void Step(int step);
  // `percent` about the middle of the visible area.
  void SetPercentAboutMiddle(int percent);
  // "Einpassen": the whole page in front (its background and everything on
  // it) in the visible area, scrolled to its corner.
  void FitShownPage();
  QLabel* Label() const { return label_; }
  // Draws every magnified page anew (after opening a skin: the hidden pages
  // changed without repainting).
  void Redraw();

 signals:
  void ZoomChanged(int percent);

 protected:
  // Ctrl+wheel over a page at 100 %, where no graphics view lies between page and pointer.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TPageControls& controls_;
  QWidget& window_;
  TSelectionOutline& outline_;
  QLabel* label_;
  int percent_ = 100;
};

}  // namespace editor
