#include "app/Unit1.h"
#include "editor/SkinSave.h"

namespace editor {

SaveInput SaveInputOf(const TForm1& form) {
  SaveInput input;
  input.ListPlayer = form.ListPlayer->geometry();
  input.ListSchedule = form.ListSchedule->geometry();
  for (const skin::SkinElement& element : skin::Elements)
    input.Lead[static_cast<std::size_t>(&element - skin::Elements.data())] =
        form.LeadImage(element)->geometry();
  input.BitmapPath = &form.State.BitmapPath;
  input.Opened = form.State.SkinIni.get();
  input.SkinDir = form.State.SkinDir;
  return input;
}

}  // namespace editor

void TForm1::SpeichernClick(QWidget*) {
  // Saving is enabled only by a complete opening, which leaves a reader behind.
  if (!State.SkinIni) return;
  const std::optional<QString> file = Dialogs.SaveSkin(this);
  if (!file) return;
  if (const std::optional<QString> error = editor::SaveSkinFile(*file, editor::SaveInputOf(*this)))
    Dialogs.ShowError(this, *error);
}
