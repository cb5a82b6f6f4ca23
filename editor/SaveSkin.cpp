#include "app/Unit1.h"
#include "editor/SkinSave.h"

namespace editor {

SaveInput SaveInputOf(const TForm1& form) {
  SaveInput input;
  input.ListPlayer = form.ListPanel(skin::Page::Player)->geometry();
  input.ListSchedule = form.ListPanel(skin::Page::Schedule)->geometry();
  for (const skin::SkinElement& element : skin::Elements)
    input.Lead[static_cast<std::size_t>(&element - skin::Elements.data())] = form.LeadImage(element)->geometry();
  input.BitmapPath = &form.EditorState().BitmapPath;
  input.Opened = form.EditorState().SkinIni.get();
  input.SkinDir = form.EditorState().SkinDir;
  return input;
}

}  // namespace editor

void TForm1::SpeichernClick(QWidget*) {
  // Saving is enabled only by a complete opening, which leaves a reader behind.
  if (!State.SkinIni) return;
  const std::optional<QString> chosen = Dialogs.SaveSkin(this);
  if (!chosen) return;
  const std::optional<QString> file = SaveTarget(*chosen);
  if (!file) return;
  SaveOnto(*file);
}

bool TForm1::SaveOnto(const QString& file) {
  if (const std::optional<QString> error = editor::SaveSkinFile(file, editor::SaveInputOf(*this))) {
    Dialogs.ShowError(this, *error);
    return false;
  }
  // The skin as it stands is now on disk.
  History->Stack().setClean();
  return true;
}
