#pragma once
// A panel with a bevel that reports mouse events on its own uncovered area and
// lays out children that carry an alignment (TImage::SetAlign).

#include <QFrame>

#include "toolkit/Events.h"
#include "toolkit/MouseControl.h"

namespace vk {

// Places the children of `parent` that are TImages with an alignment inside
// the parent's contents rectangle, as TPanel::AlignChildren describes.
void AlignChildrenOf(QWidget* parent);

enum class TBevel { bvNone, bvLowered, bvRaised, bvRaisedInnerLoweredOuter };

class TPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TPanel(QWidget* parent = nullptr, TBevel bevel = TBevel::bvRaised);
  TMouseEvents& Events() { return mouse_.Events; }
  // Places the aligned children: left ones at the left edge, right ones at the
  // right edge, the client one in what remains; each over the full height.
  void AlignChildren();

 protected:
  void childEvent(QChildEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  // True from a press on the panel's own area until its release.
  bool pressedHere_ = false;
  TMouseDispatcher mouse_;
};

}  // namespace vk
