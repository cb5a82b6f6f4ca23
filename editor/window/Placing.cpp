// Placing precisely, made and connected: what shows the locked and hidden
// elements, the grid, the rulers and guides with the guides' gesture, the
// keeper of each skin's view, the context menu of "Elemente". The objects are
// children of the window, found by their names; the window holds none of
// them. The commands are the selection actions' (editor/window/PlacingCommands.cpp).

#include "editor/files/ViewKeeper.h"
#include "editor/views/ElementList.h"
#include "editor/views/GuideLines.h"
#include "editor/views/LockedAndHidden.h"
#include "editor/views/PageGrid.h"
#include "editor/views/PageZoom.h"
#include "editor/views/PreviewMode.h"
#include "editor/views/Rulers.h"
#include "editor/views/StatusBar.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/GuideGesture.h"
#include "editor/window/SelectionActions.h"

namespace editor {

void TEditorWindow::BindPlacing() {
  auto* marks = new TLockedAndHidden(document_, *this, *previewMode_, *StatusBar1, this);
  marks->setObjectName(QStringLiteral("LockedAndHidden"));
  // "Raster" and its step stand below "Einrasten".
  auto* grid = new TPageGrid(document_, *this, *designArea_, Einrasten->geometry().topLeft() + QPoint(0, 40));
  connect(previewMode_, &TPreviewMode::ActiveChanged, grid, &TPageGrid::SetPreviewing);
  // Tab reaches them right after "Einrasten".
  QWidget::setTabOrder(Einrasten, grid->Switch());
  QWidget::setTabOrder(grid->Switch(), grid->Step());
  // Rulers along the page in front; guides drawn out of them, moved and put back.
  auto* rulers = new TRulers(*this, this);
  connect(PageZoom, &TPageZoom::ZoomChanged, rulers, &TRulers::Redraw);
  connect(previewMode_, &TPreviewMode::ActiveChanged, rulers, &TRulers::SetPreviewing);
  auto* lines = new TGuideLines(document_, *this, this);
  connect(PageZoom, &TPageZoom::ZoomChanged, lines, &TGuideLines::Refresh);
  connect(previewMode_, &TPreviewMode::ActiveChanged, lines, &TGuideLines::SetPreviewing);
  TGuideGesture::TWindowSide side;
  side.Busy = [this] { return !MayEdit(); };
  side.ShownPage = [this] {
    const int page = TabbedNotebook1->PageIndex();
    return page >= 0 && page <= 2 ? page : -1;
  };
  const auto shownView = [this] { return TabbedNotebook1->PageView(std::max(0, TabbedNotebook1->PageIndex())); };
  side.OnRuler = [shownView](QPoint onPage, bool vertical) {
    const QRect seen = shownView()->SeenPart();
    return vertical ? onPage.x() < seen.left() : onPage.y() < seen.top();
  };
  side.Say = [this](const QString& text) { StatusBar1->SetNotice(TNotice::Message, text); };
  auto* guides = new TGuideGesture(document_, std::move(side), this);
  for (TRuler* ruler : {rulers->Top(), rulers->Left()}) {
    const bool vertical = !ruler->Horizontal();
    // A ruler is no part of a page: its pointer is taken to the page through the view.
    ruler->OnPress = [guides, vertical](QPoint) { guides->PressRuler(vertical); };
    ruler->OnMove = [guides, shownView](QPoint global) { guides->Move(shownView()->ToSheetFromGlobal(global)); };
    ruler->OnRelease = [guides, shownView](QPoint global) { guides->Release(shownView()->ToSheetFromGlobal(global)); };
  }
  lines->OnPress = [guides](int index, QPoint) { guides->PressGuide(index); };
  lines->OnMove = [guides](QPoint onPage) { guides->Move(onPage); };
  lines->OnRelease = [guides](QPoint onPage) { guides->Release(onPage); };

  // The view of each skin, kept beside no skin and restored when it opens again.
  TViewKeeper::TViewSide view;
  view.Percent = [this] { return PageZoom->Percent(); };
  view.SetPercent = [this](int percent) { PageZoom->SetPercent(percent, QPoint(0, 0)); };
  view.Page = [this] { return TabbedNotebook1->PageIndex(); };
  view.SetPage = [this](int page) { TabbedNotebook1->SetPageIndex(page); };
  auto* keeper = new TViewKeeper(document_, std::move(view), this);
  connect(PageZoom, &TPageZoom::ZoomChanged, keeper, &TViewKeeper::Note);
  connect(TabbedNotebook1->Tabs(), &QTabBar::currentChanged, keeper, &TViewKeeper::Note);
  elementList_->SetContextMenu([this](QWidget* at, QPoint local) {
    if (selectionActions_) selectionActions_->ShowListContextMenu(at, local);
  });
}

}  // namespace editor
