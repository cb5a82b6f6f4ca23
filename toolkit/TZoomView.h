#pragma once
// A view that shows one sheet of widgets magnified by a whole number: at zoom n
// every pixel of the sheet becomes an n x n block on the screen, copied as it
// is (nearest neighbour, no smoothing), transparency included. At zoom 1 the
// sheet looks exactly as it would drawn in place.
//
// The sheet is a real widget with real children: they keep their geometry in
// sheet pixels whatever the zoom, and receive their mouse events in sheet
// pixels. A pointer position is taken down to the sheet pixel under it before
// anything sees it, so a press, a move and a hover all name the pixel the user
// points at. A sheet larger than the visible area scrolls: scroll bars, and the
// wheel without Ctrl.
//
// At zoom 1 there is no view in between: the sheet lies in the view's parent,
// in the view's place, and behaves exactly as any widget there (focus, keys,
// painting). Only at zoom 2 and more is it moved into the view.
//
// How: at zoom 2 and more the sheet is embedded into a graphics scene (a proxy widget) that is
// cached at the sheet's own resolution and drawn scaled without a smoothing
// hint. Qt maps every mouse event, hover and grab of the embedded widgets
// through the view's scale by itself, and a change of one child repaints only
// that child's pixels in the cache and its n x n blocks on the screen.

#include <QGraphicsView>
#include <QPointer>
#include <functional>

class QGraphicsProxyWidget;

namespace vk {

class TZoomView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit TZoomView(QWidget* parent = nullptr);

  // The widget that holds what is shown. At zoom 1 a child of the view's
  // parent in the view's place; zoomed, a window of its own (embedded, never on
  // screen by itself) and a child object of this view. Either way lookups by
  // name from the main window find everything on it. Its size is the area shown
  // at zoom 1.
  QWidget* Sheet() const { return sheet_; }
  void SetSheetSize(QSize size);

  // Whether the sheet is to be seen (its page is in front): shows the sheet in
  // place at zoom 1, the view with the sheet in it when zoomed.
  void SetShown(bool shown);
  // Draws the whole sheet anew into the magnified picture: what changed while
  // it was hidden reported no repaints.
  void Redraw();

  int Zoom() const { return zoom_; }
  // Sets the zoom so that the sheet pixel under `anchor` (a point of the
  // viewport) stays under it, as near as whole pixels allow.
  void SetZoom(int zoom, QPoint anchor);
  // The sheet pixel under a point of the viewport, and the viewport point where
  // a sheet pixel's block begins.
  QPoint ToSheet(QPoint viewportPoint) const;
  QPoint FromSheet(QPoint sheetPoint) const;

  // Runs on a turn of the wheel with Ctrl held: +1 for a step away from the
  // user (zoom in), -1 towards; `at` is the pointer in the viewport.
  std::function<void(int step, QPoint at)> OnZoomWheel;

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
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Snapped(QMouseEvent* event, const std::function<void(QMouseEvent*)>& handler);
  bool Embedded() const;
  void PassKey(QKeyEvent* event);
  void Place();
  QWidget* sheet_;
  // The widget that a press at zoom gave the click focus to: the scene gives
  // none, so the view takes the focus and hands it the keys.
  QPointer<QWidget> keyTarget_;
  bool shown_ = false;
  QGraphicsProxyWidget* proxy_;
  int zoom_ = 1;
};

}  // namespace vk
