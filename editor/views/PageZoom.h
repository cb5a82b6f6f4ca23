#pragma once
// One zoom for the four pages "Player", "Schedule", "Description" and
// "Player-Sicht": 100, 200, 300 or 400 %, every page pixel a block of 1 x 1 to
// 4 x 4 screen pixels. Ctrl+wheel over a page steps one level about the
// pointer; Ctrl++ and Ctrl+- step one level about the middle of the visible
// area, Ctrl+0 returns to 100 % (the keys are rows of the window's action
// table, editor/window/ActionTable.h, which call Step and SetZoom). After each, the keyboard acts on the page in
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

// "Zoom 300 %".
QString ZoomText(int zoom);

class TPageZoom : public QObject {
  Q_OBJECT
 public:
  static constexpr int MinZoom = 1;
  static constexpr int MaxZoom = 4;

  // The zoom's shortcuts act in `window`; its level shows in `bar`, and the
  // outline goes onto the magnified pages.
  TPageZoom(const TPageControls& controls, QWidget& window, TStatusBar& bar, TSelectionOutline& outline);
  int Zoom() const { return zoom_; }
  // Sets every page to `zoom` (clamped to the levels), keeping the page pixel
  // under `anchor` (a point of the pages' viewport) where it is.
  void SetZoom(int zoom, QPoint anchor);
  // One level in (+1) or out (-1) about the middle of the visible area.
  void Step(int step);
  QLabel* Label() const { return label_; }
  // Draws every magnified page anew (after opening a skin: the hidden pages
  // changed without repainting).
  void Redraw();

 signals:
  void ZoomChanged(int zoom);

 protected:
  // Ctrl+wheel over a page at 100 %, where no graphics view lies between page and pointer.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TPageControls& controls_;
  QWidget& window_;
  TSelectionOutline& outline_;
  QLabel* label_;
  int zoom_ = 1;
};

}  // namespace editor
