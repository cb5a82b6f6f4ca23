#include "editor/views/PageZoom.h"

#include <QApplication>
#include <QKeySequence>
#include <QWheelEvent>
#include <algorithm>

#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "editor/views/ViewControls.h"
#include "editor/window/Keyboard.h"

namespace editor {

QString ZoomText(int zoom) { return QStringLiteral("Zoom %1 %").arg(zoom * 100); }

TPageZoom::TPageZoom(const TPageControls& controls, QWidget& window, TStatusBar& bar, TSelectionOutline& outline)
    : QObject(&window), controls_(controls), window_(window), outline_(outline), label_(new QLabel(&bar)) {
  setObjectName(QStringLiteral("PageZoom"));
  label_->setObjectName(QStringLiteral("StatusZoom"));
  label_->setToolTip(QStringLiteral("Strg+Mausrad, Strg++ und Strg+- ändern den Zoom, Strg+0 stellt 100 % ein"));
  bar.addPermanentWidget(label_);

  vk::TTabbedNotebook* notebook = controls.Notebook();
  for (int i = 0; i < notebook->PageCount(); ++i) {
    vk::TZoomView* view = notebook->PageView(i);
    view->setObjectName(QStringLiteral("ZoomView") + notebook->Page(i)->objectName().mid(4));
    view->setAccessibleName(QStringLiteral("Ansicht ") + notebook->Page(i)->accessibleName());
    view->OnZoomWheel = [this](int step, QPoint at) { SetZoom(zoom_ + step, at); };
    notebook->Page(i)->installEventFilter(this);
  }

  SetZoom(1, QPoint(0, 0));
}

bool TPageZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && zoom_ == 1) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    if ((wheel->modifiers() & Qt::ControlModifier) && delta != 0) {
      // The wheel's place is on the page; the zoom keeps that page pixel
      // where it is seen in the page's scroll area.
      for (int i = 0; i < controls_.Notebook()->PageCount(); ++i)
        if (controls_.Notebook()->Page(i) == watched) {
          const QPoint at = controls_.Notebook()->PageView(i)->FromSheet(wheel->position().toPoint());
          SetZoom(zoom_ + (delta > 0 ? 1 : -1), at);
        }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TPageZoom::SetZoom(int zoom, QPoint anchor) {
  zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
  // After a zoom the keyboard acts on the page, as the user is looking at it:
  // moving a page into its view or back takes the focus from it, and the
  // window would hand it to the next control. Only typing in a field stays
  // where it is.
  const bool typing = TakesTyping(QApplication::focusWidget()) && window_.isAncestorOf(QApplication::focusWidget());
  vk::TTabbedNotebook* notebook = controls_.Notebook();
  // All pages alike, so that a page brought to the front shows the same part.
  for (int i = 0; i < notebook->PageCount(); ++i) notebook->PageView(i)->SetZoom(zoom_, anchor);
  if (!typing && window_.isVisible()) GiveKeysToShownPage(controls_);
  outline_.SetOnPages(zoom_ > 1);
  label_->setText(ZoomText(zoom_));
  label_->setAccessibleName(label_->text());
  emit ZoomChanged(zoom_);
}

void TPageZoom::Step(int step) {
  const vk::TZoomView* shown = controls_.Notebook()->PageView(controls_.Notebook()->PageIndex());
  SetZoom(zoom_ + step, shown->FromSheet(shown->SeenPart().center()));
}

void TPageZoom::Redraw() {
  for (int i = 0; i < controls_.Notebook()->PageCount(); ++i) controls_.Notebook()->PageView(i)->Redraw();
}

}  // namespace editor
