/*
 * Lays out image children by their alignment and passes on mouse events from a panel's bare area.
 * A resize runs the layout again: side images take strips off the contents rectangle in child
 * order, and clients share what is left. A press or double click on bare area sets pressedHere_,
 * without which a release is dropped.
 */
#include "toolkit/TPanel.h"

#include <QChildEvent>
#include <QMouseEvent>

#include "toolkit/TImage.h"

namespace vk {

void AlignChildrenOf(QWidget* parent) {
  if (!parent) return;
  QRect area = parent->contentsRect();
  QList<TImage*> clients;
  for (QObject* object : parent->children()) {
    auto* image = qobject_cast<TImage*>(object);
    if (!image) continue;
    switch (image->Align()) {
      case TAlign::alLeft:
        image->setGeometry(area.left(), area.top(), image->width(), area.height());
        area.setLeft(area.left() + image->width());
        break;
      case TAlign::alRight:
        // right() is the last column inside: with columns 0 to 99 and a width of 30, the image
        // starts at 70 and the area then ends at 69.
        image->setGeometry(area.right() + 1 - image->width(), area.top(), image->width(), area.height());
        area.setRight(area.right() - image->width());
        break;
      case TAlign::alClient:
        clients << image;
        break;
      case TAlign::alNone:
        break;
    }
  }
  // Placed last, since a side image later in the child list still narrows the area; sides wider
  // than the parent leave width 0.
  for (TImage* image : clients) image->setGeometry(area.left(), area.top(), qMax(0, area.width()), area.height());
}

TPanel::TPanel(QWidget* parent, TBevel bevel) : QFrame(parent), mouse_(this) {
  setMouseTracking(true);
  setAutoFillBackground(true);
  switch (bevel) {
    case TBevel::bvNone:
      setFrameStyle(QFrame::NoFrame);
      break;
    case TBevel::bvLowered:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case TBevel::bvRaised:
      setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case TBevel::bvRaisedInnerLoweredOuter:
      setFrameStyle(QFrame::Box | QFrame::Sunken);
      setMidLineWidth(0);
      break;
  }
  setLineWidth(1);
}

void TPanel::AlignChildren() { AlignChildrenOf(this); }

void TPanel::childEvent(QChildEvent* event) {
  // A press on a child that does not want it (a group box, a bare image) must
  // not reach the panel: only the panel's own uncovered area starts its events.
  if (event->type() == QEvent::ChildPolished && event->child()->isWidgetType())
    static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_NoMousePropagation);
  QFrame::childEvent(event);
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  AlignChildren();
}

void TPanel::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (childAt(e->position().toPoint())) return;
  pressedHere_ = true;
  mouse_.Press(e);
}

void TPanel::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  // A drag begun on bare area goes on being reported over children.
  if (!pressedHere_ && childAt(e->position().toPoint())) return;
  mouse_.Move(e);
}

void TPanel::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  if (!pressedHere_) return;
  // While another button is still down, the press goes on.
  if (e->buttons() == Qt::NoButton) pressedHere_ = false;
  mouse_.Release(e);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  if (childAt(e->position().toPoint())) return;
  // Comes in place of a second press, so its release must be let through too.
  pressedHere_ = true;
  mouse_.DoubleClick(e);
}

}  // namespace vk
