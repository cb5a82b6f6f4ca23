// Placing precisely: what shows the locked and hidden elements, the context
// menu of "Elemente". The objects are children of the window, found by their
// names; the commands are the selection actions' (editor/window/PlacingCommands.cpp).

#include "editor/views/ElementList.h"
#include "editor/views/LockedAndHidden.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/SelectionActions.h"

namespace editor {

void TEditorWindow::BindPlacing() {
  auto* marks = new TLockedAndHidden(document_, *this, *previewMode_, *StatusBar1, this);
  marks->setObjectName(QStringLiteral("LockedAndHidden"));
  elementList_->SetContextMenu([this](QWidget* at, QPoint local) {
    if (selectionActions_) selectionActions_->ShowListContextMenu(at, local);
  });
}

}  // namespace editor
