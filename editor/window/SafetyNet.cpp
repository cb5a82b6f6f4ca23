// What keeps the author's work: undo and redo, the question before unsaved
// changes are lost or another file is replaced, and the save onto the opened
// skin (Ctrl+S). The buttons and shortcuts are bound in
// editor/window/Bindings.cpp; the caption and the buttons' state follow the
// history in editor/views/HistoryViews.*.

#include <QFileInfo>

#include "disk/ShownText.h"
#include "editor/window/EditorWindow.h"

namespace {

QString SkinName(const QString& file) { return QFileInfo(file).fileName(); }

}  // namespace

namespace editor {

void TEditorWindow::Undo() {
  if (!MayEdit()) return;
  document_.UndoStack().undo();
  // The step undone may lie where the page is not scrolled to.
  RevealSelection();
}

void TEditorWindow::Redo() {
  if (!MayEdit()) return;
  document_.UndoStack().redo();
  RevealSelection();
}

bool TEditorWindow::MayDiscardChanges() {
  if (!document_.IsOpen() || document_.UndoStack().isClean()) return true;
  const QString question = QStringLiteral("Der Skin „%1“ wurde geändert. Sollen die Änderungen gespeichert werden?")
                               .arg(SkinName(document_.SkinFile()));
  switch (Dialogs.AskSaveChanges(this, question)) {
    case vk::TChangesAnswer::Save:
      return SaveOntoOpened();
    case vk::TChangesAnswer::Discard:
      return true;
    case vk::TChangesAnswer::Cancel:
      return false;
  }
  return false;
}

bool TEditorWindow::SaveOntoOpened() {
  // Saving onto the skin's own file keeps every line the editor does not know.
  if (!document_.IsOpen()) return false;
  return SaveOnto(document_.SkinFile());
}

std::optional<QString> TEditorWindow::SaveTarget(const QString& chosen) {
  QString file = chosen;
  // The dialog lists only ".zrk" files; a skin saved without an extension
  // would vanish from it.
  if (!QFileInfo(file).fileName().contains(QLatin1Char('.'))) file += QStringLiteral(".zrk");
  const QFileInfo target(file);
  // A pipe, device or socket is never written: refused at once, not after the
  // question whether it may be replaced.
  if (target.exists() && !target.isDir() && !target.isFile()) {
    Dialogs.ShowError(this,
                      QStringLiteral("Der Skin %1 kann nicht gespeichert werden: das ist keine gewöhnliche Datei.")
                          .arg(vk::Quoted(target.fileName())));
    return std::nullopt;
  }
  const bool own = target.exists() && QFileInfo(document_.SkinFile()).exists() &&
                   target.canonicalFilePath() == QFileInfo(document_.SkinFile()).canonicalFilePath();
  if (target.exists() && !target.isDir() && !own) {
    const QString question =
        QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?").arg(target.fileName());
    if (!Dialogs.AskReplace(this, question)) return std::nullopt;
  }
  return file;
}

}  // namespace editor
