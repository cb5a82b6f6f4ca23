#include <QFileInfo>

#include "check/SkinCheck.h"
#include "editor/views/CheckDialog.h"
#include "editor/views/LiveCheck.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/QuickFixes.h"

namespace {

// The skin as the window now holds it: the pages' geometry and the bitmap
// slots, over the text of the opened skin for everything the editor keeps.
check::TCheckInput InputOf(const editor::TSkinDocument& document) {
  check::TCheckInput input = editor::CheckInputOf(document);
  input.Hidden = check::HiddenInFile(document.SkinFile());
  return input;
}

}  // namespace

void editor::TEditorWindow::PruefenClick(QWidget*) {
  // Enabled only by a complete opening, which leaves a reader behind.
  if (!document_.IsOpen()) return;
  if (!CheckDialog1) {
    CheckDialog1 = new editor::TCheckDialog(this);
    CheckDialog1->OnSelect = [this](const check::TFinding& finding) { editor::SelectFinding(*this, finding); };
  }
  // The check runs on a thread of its own and shows the dialog when it ends; a
  // second click while it runs starts it anew on the skin as it then stands.
  CheckDialog1->Start(InputOf(document_));
}
