#pragma once
// A one-pixel frame round a control, in a layer above the control's whole
// parent: nothing the parent holds is ever drawn over it, however its children
// are restacked. Every mouse press goes through it to what lies below.
//
// The frame stands one pixel outside the control, so it hides none of the
// control's own pixels and stays visible for a control of size 0. It is drawn
// as a dashed line of two contrasting colours (black dashes on white), which
// shows on dark and on light pictures alike. It follows every move, resize,
// showing and hiding of the control and of the control's parent, and is cut
// off where the control reaches beyond its parent.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

namespace vk {

class TOutline : public QWidget {
  Q_OBJECT
 public:
  // `layer` is the widget the frame is drawn in; it must be an ancestor of the
  // controls' parent, and the frame is drawn above the parent when it is created
  // after the parent (or raised above it).
  explicit TOutline(QWidget* layer);

  // Frames `target` from now on; nullptr frames nothing.
  void Follow(QWidget* target);
  // A solid frame instead of the dashed one: the reference among several framed.
  void SetSolid(bool solid);
  bool Solid() const { return solid_; }
  QWidget* Target() const { return target_; }
  // The target's rectangle as framed, in its parent's coordinates; empty when
  // nothing is framed (no target, or the target is hidden). The frame is drawn
  // only while the target's parent is shown as well.
  QRect Framed() const;

  // Runs after the target moved, was resized, shown or hidden. A control on a
  // hidden parent reports its moves only once the parent is shown again.
  std::function<void()> OnTargetChanged;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void Watch(QWidget* widget, bool on);
  void Place();
  QImage DrawFrame(QSize size) const;
  QPointer<QWidget> target_;
  QPointer<QWidget> targetParent_;
  QRect frame_;  // the frame's rectangle in this widget's coordinates, before clipping
  bool solid_ = false;
  // The frame's four edges (top, bottom, left, right) as drawn for drawnSize_.
  std::array<QRect, 4> edges_{};
  std::array<QImage, 4> edgePictures_{};
  QSize drawnSize_;
  bool drawnSolid_ = false;
};

}  // namespace vk
