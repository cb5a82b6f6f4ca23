#include <QFileInfo>

#include "check/SkinCheck.h"
#include "editor/views/CheckDialog.h"
#include "editor/window/EditorWindow.h"
#include "store/LineModel.h"

namespace {

// The skin as the window now holds it: the pages' geometry and the bitmap
// slots, over the text of the opened skin for everything the editor keeps.
check::TCheckInput InputOf(const editor::TSkinDocument& document) {
  check::TCheckInput input;
  input.File = QFileInfo(document.SkinFile()).fileName();
  input.SkinDir = document.SkinDir();
  input.Lines = document.SkinIni()->Lines;
  input.Hidden = check::HiddenInFile(document.SkinFile());
  // The same snapshot a save writes.
  input.Now = document.Now();
  return input;
}

const skin::SkinElement* ElementOf(const QString& section) {
  for (const skin::SkinElement& element : skin::Elements)
    if (store::EqualFolded(section.toStdString(), element.Section)) return &element;
  return nullptr;
}

// Selects the finding's element as a click on it does, on the page where the
// finding was seen or else on its lead image's page.
void SelectFinding(editor::TEditorWindow& form, const check::TFinding& finding) {
  const skin::SkinElement* element = ElementOf(finding.Section);
  if (!element) return;
  skin::Page page = element->LeadPage;
  if (finding.Page && element->HasPage(*finding.Page)) page = *finding.Page;
  form.Notebook()->SetPageIndex(static_cast<int>(page));
  form.ElementClick(*element, form.PageImage(*element, page));
  form.RevealSelection();
}

}  // namespace

void editor::TEditorWindow::PruefenClick(QWidget*) {
  // Enabled only by a complete opening, which leaves a reader behind.
  if (!document_.IsOpen()) return;
  if (!CheckDialog1) {
    CheckDialog1 = new editor::TCheckDialog(this);
    CheckDialog1->OnSelect = [this](const check::TFinding& finding) { SelectFinding(*this, finding); };
  }
  // The check runs on a thread of its own and shows the dialog when it ends; a
  // second click while it runs starts it anew on the skin as it then stands.
  CheckDialog1->Start(InputOf(document_));
}
