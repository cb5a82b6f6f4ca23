#include <QFileInfo>

#include "app/Unit1.h"
#include "check/SkinCheck.h"
#include "editor/CheckDialog.h"
#include "store/LineModel.h"

namespace {

// The skin as the window now holds it: the pages' geometry and the bitmap
// slots, over the text of the opened skin for everything the editor keeps.
check::TCheckInput InputOf(const TForm1& form) {
  check::TCheckInput input;
  input.File = QFileInfo(form.EditorState().SkinFile).fileName();
  input.SkinDir = form.EditorState().SkinDir;
  input.Lines = form.EditorState().SkinIni->Lines;
  input.Hidden = check::HiddenInFile(form.EditorState().SkinFile);
  check::TSkinNow now;
  now.ListPlayer = form.ListPanel(skin::Page::Player)->geometry();
  now.ListSchedule = form.ListPanel(skin::Page::Schedule)->geometry();
  for (const skin::SkinElement& element : skin::Elements)
    now.Lead[static_cast<std::size_t>(&element - skin::Elements.data())] = form.LeadImage(element)->geometry();
  now.BitmapPath = form.EditorState().BitmapPath;
  input.Now = std::move(now);
  return input;
}

const skin::SkinElement* ElementOf(const QString& section) {
  for (const skin::SkinElement& element : skin::Elements)
    if (store::EqualFolded(section.toStdString(), element.Section)) return &element;
  return nullptr;
}

// Selects the finding's element as a click on it does, on the page where the
// finding was seen or else on its lead image's page.
void SelectFinding(TForm1& form, const check::TFinding& finding) {
  const skin::SkinElement* element = ElementOf(finding.Section);
  if (!element) return;
  skin::Page page = element->LeadPage;
  if (finding.Page && element->HasPage(*finding.Page)) page = *finding.Page;
  form.Notebook()->SetPageIndex(static_cast<int>(page));
  form.ElementClick(*element, form.PageImage(*element, page));
}

}  // namespace

void TForm1::PruefenClick(QWidget*) {
  // Enabled only by a complete opening, which leaves a reader behind.
  if (!State.SkinIni) return;
  if (!CheckDialog1) {
    CheckDialog1 = new editor::TCheckDialog(this);
    CheckDialog1->OnSelect = [this](const check::TFinding& finding) { SelectFinding(*this, finding); };
  }
  // The check runs on a thread of its own and shows the dialog when it ends; a
  // second click while it runs starts it anew on the skin as it then stands.
  CheckDialog1->Start(InputOf(*this));
}
