// "Öffnen": the question before unsaved changes go, the dialog, and the
// opening, which either gets the whole skin into the document or leaves
// everything as it was.

#include <QCoreApplication>

#include "disk/FileCheck.h"
#include "editor/files/LoadSkin.h"
#include "editor/views/PageZoom.h"
#include "editor/views/ProblemsPanel.h"
#include "editor/views/SidePanels.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/PageGesture.h"
#include "store/FileLoad.h"
#include "toolkit/PictureMemory.h"

namespace editor {

void TEditorWindow::OpenClick(QWidget*) {
  // Asked before the dialog: "Abbrechen" leaves everything as it was.
  if (!MayDiscardChanges()) return;
  const std::optional<QString> file = Dialogs.OpenSkin(this);
  if (!file) return;
  LoadSkinFile(*file);
}

bool TEditorWindow::OpenSkinFile(const QString& path) {
  if (!MayDiscardChanges()) return false;
  return LoadSkinFile(path);
}

bool TEditorWindow::LoadSkinFile(const QString& path) {
  const std::optional<QString> error = OpenWhole(path);
  if (!error) return true;
  // A file that cannot be read at all has nothing to open anyway.
  if (!vk::RegularFileProblem(path, store::MaxSkinFileBytes).isEmpty()) {
    Dialogs.ShowError(this, *error);
    return false;
  }
  // Its text or its pictures failed: "Trotzdem öffnen" opens what can be read,
  // and "Probleme" lists every place to mend.
  if (!Dialogs.ShowOpenError(this, *error)) return false;
  if (const std::optional<QString> still = OpenWhole(path, true)) {
    Dialogs.ShowError(this, *still);
    return false;
  }
  sidePanels_->ShowPanel(sidePanels_->Problems());
  return true;
}

std::optional<QString> TEditorWindow::ReloadSkinFile() {
  if (!document_.IsOpen()) return std::nullopt;
  return OpenWhole(document_.SkinFile());
}

std::optional<QString> TEditorWindow::OpenWhole(const QString& path, bool anyway) {
  if (IsDragging()) gesture_->EndDrag();
  QString error;
  // Until the new skin is in place the window still holds the old one's pictures.
  std::unique_ptr<LoadedSkin> skin = anyway ? LoadSkinAnyway(path, nullptr, error, document_.Pictures().Bytes())
                                            : LoadSkin(path, error, document_.Pictures().Bytes());
  if (!skin) return error;
  const qint64 oldBytes = document_.Pictures().Bytes();
  // A selection stays in force; the views show it in this skin (a state
  // picture this skin lacks shows as missing). The page and the zoom stay too.
  document_.Open(*skin);
  PageZoom->Redraw();
  // The layouts the opening changed (the page's scroll area for its new
  // extent) and each control it showed (Qt posts one request per widget shown)
  // have asked to be dealt with later; taken now, they join the window's one
  // paint instead of painting the pages a second time after it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
  skin.reset();
  // The old skin's pictures are gone now; their memory goes back if it was much.
  vk::GiveBackPictureMemory(oldBytes);
  return std::nullopt;
}

}  // namespace editor
