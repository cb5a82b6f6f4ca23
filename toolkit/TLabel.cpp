/*
 * Hands mouse presses, moves, releases and double clicks on a text label to its dispatcher;
 * tracking reports moves without a button held too.
 */
#include "toolkit/TLabel.h"

namespace vk {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent), mouse_(this) {
  setMouseTracking(true);
}

void TLabel::mousePressEvent(QMouseEvent* e) { mouse_.Press(e); }
void TLabel::mouseMoveEvent(QMouseEvent* e) { mouse_.Move(e); }
void TLabel::mouseReleaseEvent(QMouseEvent* e) { mouse_.Release(e); }
void TLabel::mouseDoubleClickEvent(QMouseEvent* e) { mouse_.DoubleClick(e); }

}  // namespace vk
