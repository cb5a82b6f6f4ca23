#pragma once
// A view that shows one sheet of widgets magnified by a whole number: at zoom n
// every pixel of the sheet becomes an n x n block on the screen, copied as it
// is (nearest neighbour, no smoothing), transparency included. At zoom 1 the
// sheet looks exactly as it would drawn in place. Below 1 (25 %, 50 %, a page
// fitted into the window) the sheet is drawn reduced and smoothed.
//
// The sheet is a real widget with real children: they keep their geometry in
// sheet pixels whatever the zoom, and receive their mouse events in sheet
// pixels. A pointer position is taken down to the sheet pixel under it before
// anything sees it, so a press, a move and a hover all name the pixel the user
// points at. A sheet larger than the visible area scrolls, at every zoom:
// scroll bars, and the wheel without Ctrl.
//
// At zoom 1 there is no view in between: the sheet lies in a plain scroll area
// in the view's place and behaves exactly as any widget there (focus, keys,
// painting). Only at any other zoom is it moved into the view.
//
// How: at zoom 2 and more the sheet is embedded into a graphics scene (a proxy
// widget). Qt maps every mouse event, hover and grab of the embedded widgets
// through the view's scale by itself. At a whole zoom the view draws what a
// repaint exposes at the sheet's own resolution and spreads each of those
// pixels into its n x n block itself (toolkit/MagnifiedBlocks.h), so a change
// of one child repaints only that child's pixels and their blocks. Reduced, or
// on a scaled desktop, the sheet is cached and the cache drawn scaled.

#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <functional>
#include <optional>

class QGraphicsProxyWidget;
class QScrollArea;
class QScrollBar;

namespace vk {

class TZoomView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit TZoomView(QWidget* parent = nullptr);

  // The widget that holds what is shown. At zoom 1 in a scroll area in the
  // view's place; zoomed, a window of its own (embedded, never on screen by
  // itself) and a child object of this view. Either way lookups by name from
  // the main window find everything on it. Its size is the area shown, or the
  // extent where that is larger.
  QWidget* Sheet() const { return sheet_; }
  // Where the view stands in its parent (at zoom 1, the scroll area).
  void SetArea(const QRect& area);
  // The size the sheet keeps however small the area: all it holds lies
  // within, and the area scrolls to reach it, at zoom 1 too.
  void SetExtent(QSize extent);
  QSize Extent() const { return extent_; }
  // What shows the sheet at zoom 1: the widget to draw in over the sheet
  // there, clipped to what is seen of it.
  QWidget* InPlaceLayer() const;
  // The widget the sheet is seen through now (the scroll area's viewport at zoom 1).
  QWidget* ShownViewport() const;
  // The scroll bars that move the sheet now (the scroll area's at zoom 1).
  QScrollBar* ShownHorizontalBar() const;
  QScrollBar* ShownVerticalBar() const;
  // The part of the sheet seen now, in sheet pixels.
  QRect SeenPart() const;
  // Scrolls the least way that shows `rect` (sheet pixels) whole, or its
  // top-left part when it is larger than what can be seen.
  void Reveal(const QRect& rect);
  // Gives the keyboard to `target`, a widget on the sheet (the sheet itself
  // when nullptr): at zoom 1 the widget takes the focus, zoomed the view takes
  // it and passes the keys on, as after a press on the widget.
  void GiveKeys(QWidget* target = nullptr);

  // Whether the sheet is to be seen (its page is in front): shows the sheet in
  // place at zoom 1, the view with the sheet in it when zoomed.
  void SetShown(bool shown);
  // Draws the whole sheet anew into the magnified picture: what changed while
  // it was hidden reported no repaints.
  void Redraw();

  // The whole zoom (2 for 200 %), 0 below 100 %.
  int Zoom() const { return scale_ >= 1 ? static_cast<int>(scale_ + 0.5) : 0; }
  // Screen pixels per sheet pixel: 0.25 to 4, or what fits a page.
  double Scale() const { return scale_; }
  // Sets the zoom so that the sheet pixel under `anchor` (a point of the
  // viewport) stays under it, as near as whole pixels allow.
  void SetZoom(int zoom, QPoint anchor) { SetScale(zoom, anchor); }
  // Below 1 the sheet is drawn smoothed, as nothing can be pixel-exact there;
  // from 1 on each sheet pixel is a block of its own colour.
  void SetScale(double scale, QPoint anchor);
  // The size of the viewport the sheet is seen through, in screen pixels.
  QSize PortSize() const;
  // The sheet pixel under a point of the viewport (at zoom 1 the scroll
  // area's), and the viewport point where a sheet pixel's block begins.
  QPoint ToSheet(QPoint viewportPoint) const;
  // The sheet pixel under a point of the screen, as the widget there is told it.
  QPoint ToSheetFromGlobal(QPoint global) const { return ToSheet(ShownViewport()->mapFromGlobal(global)); }
  QPoint FromSheet(QPoint sheetPoint) const;

  // Runs on a turn of the wheel with Ctrl held: +1 for a step away from the
  // user (zoom in), -1 towards; `at` is the pointer in the viewport.
  std::function<void(int step, QPoint at)> OnZoomWheel;

 signals:
  // The part of the sheet seen moved: a scroll bar, a zoom, a new area.
  void Scrolled();

 public:
  // The view that shows `widget`, or nullptr when it lies on no zoomed sheet.
  static TZoomView* Of(const QWidget* widget);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void paintEvent(QPaintEvent* event) override;
  void drawItems(QPainter* painter, int count, QGraphicsItem* items[],
                 const QStyleOptionGraphicsItem options[]) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Snapped(QMouseEvent* event, const std::function<void(QMouseEvent*)>& handler);
  bool Embedded() const;
  // Whether each sheet pixel is a block of whole screen pixels (a zoom of 1, 2, 3 ...).
  bool WholeBlocks() const;
  void PassKey(QKeyEvent* event);
  void Place();
  void FitSheet();
  void ScrollInPlace(QPoint offset);
  // Whether the view magnifies the sheet's pixels itself (paintEvent).
  bool MagnifiesBlocks() const;
  QScrollArea* inPlace_;
  QWidget* sheet_;
  QSize area_;
  QSize extent_{0, 0};
  // Where the scroll area is to stand once it is shown: a hidden one has not
  // laid out its scroll bars yet.
  std::optional<QPoint> pendingScroll_;
  // The widget that a press at zoom gave the click focus to: the scene gives
  // none, so the view takes the focus and hands it the keys.
  QPointer<QWidget> keyTarget_;
  bool shown_ = false;
  QGraphicsProxyWidget* proxy_;
  double scale_ = 1;
  // What a repaint at a whole zoom draws through: the viewport's exposed region,
  // the sheet's pixels it covers, and their blocks.
  QRegion exposed_;
  QImage sheetPixels_;
  QImage blocks_;
};

}  // namespace vk
