#pragma once
// A panel with a bevel that reports mouse events on its own uncovered area and
// lays out children that carry an alignment (TImage::SetAlign).

#include <QFrame>

#include "toolkit/Events.h"
#include "toolkit/MouseControl.h"

namespace vk {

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
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  TMouseDispatcher mouse_;
};

}  // namespace vk
