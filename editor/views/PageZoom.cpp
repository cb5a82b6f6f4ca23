#include "editor/views/PageZoom.h"

#include <QApplication>
#include <QKeySequence>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "editor/views/ViewControls.h"
#include "editor/window/Keyboard.h"

namespace editor {

QString ZoomText(int percent) { return QStringLiteral("Zoom %1 %").arg(percent); }

namespace {

// The level `step` levels from `percent`: from a fitted zoom between two
// levels, one step goes to the level beyond it on that side.
int LevelFrom(int percent, int step) {
  const auto& levels = TPageZoom::Levels;
  const int count = static_cast<int>(std::size(levels));
  if (step > 0) {
    for (int i = 0; i < count; ++i)
      if (levels[i] > percent) return levels[std::min(count - 1, i + step - 1)];
    return levels[count - 1];
  }
  for (int i = count - 1; i >= 0; --i)
    if (levels[i] < percent) return levels[std::max(0, i + step + 1)];
  return levels[0];
}

}  // namespace

TPageZoom::TPageZoom(const TPageControls& controls, QWidget& window, TStatusBar& bar, TSelectionOutline& outline)
    : QObject(&window), controls_(controls), window_(window), outline_(outline), label_(new QLabel(&bar)) {
  setObjectName(QStringLiteral("PageZoom"));
  label_->setObjectName(QStringLiteral("StatusZoom"));
  label_->setToolTip(
      QStringLiteral("Strg+Mausrad, Strg++ und Strg+- ändern den Zoom, Strg+0 stellt 100 % ein, Strg+9 passt ein"));
  bar.addPermanentWidget(label_);

  vk::TTabbedNotebook* notebook = controls.Notebook();
  for (int i = 0; i < notebook->PageCount(); ++i) {
    vk::TZoomView* view = notebook->PageView(i);
    view->setObjectName(QStringLiteral("ZoomView") + notebook->Page(i)->objectName().mid(4));
    view->setAccessibleName(QStringLiteral("Ansicht ") + notebook->Page(i)->accessibleName());
    view->OnZoomWheel = [this](int step, QPoint at) { SetPercent(LevelFrom(percent_, step), at); };
    notebook->Page(i)->installEventFilter(this);
  }

  SetZoom(1, QPoint(0, 0));
}

bool TPageZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && percent_ == 100) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    if ((wheel->modifiers() & Qt::ControlModifier) && delta != 0) {
      // The wheel's place is on the page; the zoom keeps that page pixel
      // where it is seen in the page's scroll area.
      for (int i = 0; i < controls_.Notebook()->PageCount(); ++i)
        if (controls_.Notebook()->Page(i) == watched) {
          const QPoint at = controls_.Notebook()->PageView(i)->FromSheet(wheel->position().toPoint());
          SetPercent(LevelFrom(percent_, delta > 0 ? 1 : -1), at);
        }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TPageZoom::SetZoom(int zoom, QPoint anchor) { SetPercent(std::clamp(zoom, MinZoom, MaxZoom) * 100, anchor); }

void TPageZoom::SetPercent(int percent, QPoint anchor) {
  percent_ = std::clamp(percent, LeastFit, Levels[std::size(Levels) - 1]);
  // After a zoom the keyboard acts on the page, as the user is looking at it:
  // moving a page into its view or back takes the focus from it, and the
  // window would hand it to the next control. Only typing in a field stays
  // where it is.
  const bool typing = TakesTyping(QApplication::focusWidget()) && window_.isAncestorOf(QApplication::focusWidget());
  vk::TTabbedNotebook* notebook = controls_.Notebook();
  // All pages alike, so that a page brought to the front shows the same part.
  // The levels count device pixels: on a desktop scaled to 150 %, 100 % is one
  // picture pixel per device pixel, two thirds of a screen pixel.
  const double scale = percent_ / 100.0 / window_.devicePixelRatioF();
  for (int i = 0; i < notebook->PageCount(); ++i) notebook->PageView(i)->SetScale(scale, anchor);
  if (!typing && window_.isVisible()) GiveKeysToShownPage(controls_);
  outline_.SetOnPages(scale != 1);
  label_->setText(ZoomText(percent_));
  label_->setAccessibleName(label_->text());
  emit ZoomChanged(percent_);
}

void TPageZoom::Step(int step) { SetPercentAboutMiddle(LevelFrom(percent_, step)); }

void TPageZoom::SetPercentAboutMiddle(int percent) {
  const vk::TZoomView* shown = controls_.Notebook()->PageView(controls_.Notebook()->PageIndex());
  SetPercent(percent, shown->FromSheet(shown->SeenPart().center()));
}

void TPageZoom::FitShownPage() {
  vk::TTabbedNotebook* notebook = controls_.Notebook();
  vk::TZoomView* shown = notebook->PageView(notebook->PageIndex());
  // The page's own extent: its background and all it holds.
  const QSize page = shown->Extent().expandedTo(QSize(1, 1));
  const QSize port = shown->PortSize();
  // In device pixels, as the levels count.
  const double fits = std::min(double(port.width()) / page.width(), double(port.height()) / page.height()) *
                      window_.devicePixelRatioF();
  // At 100 % and more only whole levels, which stay pixel-exact.
  const int percent = fits >= 1 ? std::min(4, static_cast<int>(fits)) * 100 : static_cast<int>(fits * 100);
  SetPercent(percent, QPoint(0, 0));
  shown->ShownHorizontalBar()->setValue(0);
  shown->ShownVerticalBar()->setValue(0);
}

void TPageZoom::Redraw() {
  for (int i = 0; i < controls_.Notebook()->PageCount(); ++i) controls_.Notebook()->PageView(i)->Redraw();
}

}  // namespace editor
