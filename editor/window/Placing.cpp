// Placing precisely: what shows the locked and hidden elements, the context
// menu of "Elemente". The objects are children of the window, found by their
// names; the commands are the selection actions' (editor/window/PlacingCommands.cpp).

#include "editor/views/ElementList.h"
#include "editor/views/LockedAndHidden.h"
#include "editor/views/PageGrid.h"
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
  elementList_->SetContextMenu([this](QWidget* at, QPoint local) {
    if (selectionActions_) selectionActions_->ShowListContextMenu(at, local);
  });
}

}  // namespace editor
