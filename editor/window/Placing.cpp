// Placing precisely: what shows the locked and hidden elements, the context
// menu of "Elemente". The objects are children of the window, found by their
// names; the commands are the selection actions' (editor/window/PlacingCommands.cpp).

#include "editor/files/ViewKeeper.h"
#include "editor/views/ElementList.h"
#include "editor/views/LockedAndHidden.h"
#include "editor/views/PageGrid.h"
#include "editor/views/PageZoom.h"
#include "editor/views/PreviewMode.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/SelectionActions.h"

namespace editor {

void TEditorWindow::BindPlacing() {
  auto* marks = new TLockedAndHidden(document_, *this, *previewMode_, *StatusBar1, this);
  marks->setObjectName(QStringLiteral("LockedAndHidden"));
  // "Raster" and its step stand below "Einrasten".
  auto* grid = new TPageGrid(document_, *this, *this, Einrasten->geometry().topLeft() + QPoint(0, 40));
  connect(previewMode_, &TPreviewMode::ActiveChanged, grid, &TPageGrid::SetPreviewing);
  // Tab reaches them right after "Einrasten".
  QWidget::setTabOrder(Einrasten, grid->Switch());
  QWidget::setTabOrder(grid->Switch(), grid->Step());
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
