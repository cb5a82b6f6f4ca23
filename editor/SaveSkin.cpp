// "Speichern" and Ctrl+S: the questions before a save, the save, and what the
// window edits after it.

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>

#include "app/Unit1.h"
#include "editor/SkinSave.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "store/TextLines.h"
#include "toolkit/ShownText.h"

namespace editor {

SaveInput SaveInputOf(const TForm1& form) {
  SaveInput input;
  input.ListPlayer = form.ListPanel(skin::Page::Player)->geometry();
  input.ListSchedule = form.ListPanel(skin::Page::Schedule)->geometry();
  for (const skin::SkinElement& element : skin::Elements)
    input.Lead[static_cast<std::size_t>(&element - skin::Elements.data())] = form.LeadImage(element)->geometry();
  input.BitmapPath = &form.EditorState().BitmapPath;
  input.Opened = form.EditorState().SkinIni.get();
  input.OpenedHoldsNul = form.SkinFileStamp().HoldsNul;
  input.SkinDir = form.EditorState().SkinDir;
  return input;
}

}  // namespace editor

namespace {

using vk::Quoted;

// The pictures that the saved skin would not find, as one German phrase: up to
// five by name, then how many more.
QString MissingPictures(const QStringList& names) {
  constexpr qsizetype Named = 5;
  QStringList shown;
  for (qsizetype i = 0; i < names.size() && i < Named; ++i) shown << Quoted(names[i]);
  if (names.size() > Named)
    return shown.join(QStringLiteral(", ")) + QStringLiteral(" und %1 weitere fehlen").arg(names.size() - Named);
  if (shown.size() == 1) return shown.front() + QStringLiteral(" fehlt");
  const QString last = shown.takeLast();
  return shown.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last + QStringLiteral(" fehlen");
}

// Whether `file` names the skin file that the window has open: the same path,
// or the same file under another name.
bool IsOpenedFile(const QString& file, const QString& opened, const editor::TSkinStamp& stamp) {
  const QFileInfo target(file), own(opened);
  if (target.absoluteFilePath() == own.absoluteFilePath()) return true;
  if (target.exists() && own.exists() && target.canonicalFilePath() == own.canonicalFilePath()) return true;
  struct stat st {};
  return stamp.Known && ::stat(QFile::encodeName(file).constData(), &st) == 0 && st.st_dev == stamp.Device &&
         st.st_ino == stamp.Inode;
}

}  // namespace

void TForm1::SpeichernClick(QWidget*) {
  // Saving is enabled only by a complete opening, which leaves a reader behind.
  if (!State.SkinIni) return;
  const std::optional<QString> chosen = Dialogs.SaveSkin(this, State.SkinFile);
  if (!chosen) return;
  const std::optional<QString> file = SaveTarget(*chosen);
  if (!file) return;
  SaveOnto(*file);
}

bool TForm1::SaveOnto(const QString& file) {
  // Somebody else's changes are not overwritten without a word.
  if (IsOpenedFile(file, State.SkinFile, SkinStamp) && editor::ChangedSince(file, SkinStamp)) {
    const QString question =
        QStringLiteral("Die Datei %1 wurde außerhalb von Velkar geändert, seit sie geöffnet wurde. Trotzdem speichern?")
            .arg(Quoted(QFileInfo(file).fileName()));
    if (!Dialogs.AskSaveChangedFile(this, question)) return false;
  }

  const editor::SaveInput input = editor::SaveInputOf(*this);
  const editor::TSavePlan plan = editor::PlanSave(file, input);
  if (plan.Problem) {
    Dialogs.ShowError(this, QStringLiteral("Der Skin %1 kann nicht gespeichert werden: %2.")
                                .arg(Quoted(QFileInfo(file).fileName()), *plan.Problem));
    return false;
  }
  if (!plan.Missing.isEmpty()) {
    const QString question =
        QStringLiteral("Der gespeicherte Skin ließe sich nicht öffnen: %1.").arg(MissingPictures(plan.Missing));
    if (!Dialogs.AskSaveUnopenable(this, question)) return false;
  }

  editor::TSavedSkin saved;
  if (const std::optional<QString> error = editor::SaveSkinFile(file, input, plan, &saved)) {
    Dialogs.ShowError(this, *error);
    return false;
  }
  SkinSaved(file, plan, saved);
  return true;
}

// After a successful save the saved file is the open skin, as in every desktop
// editor: its name in the caption, its folder the skin's folder, its lines the
// carried lines, and every slot naming the picture beside it; the selection,
// the page, the zoom and the history stay.
void TForm1::SkinSaved(const QString& file, const editor::TSavePlan& plan, editor::TSavedSkin& saved) {
  State.SkinFile = file;
  State.SkinDir = skin::FolderOf(file);
  for (const skin::SkinKey& key : skin::SavedKeys()) {
    if (key.Source != skin::ValueSource::Bitmap) continue;
    const auto slot = static_cast<std::size_t>(key.Slot);
    const QString& name = plan.Names[slot];
    State.BitmapPath[slot] = key.Slot < skin::FixedSlotCount ? name : State.SkinDir + name;
  }
  // The copies are new files; the folders are listed again when needed.
  State.FolderNames = skin::TFolderNames();
  SkinStamp = editor::StampOfStored(file, saved.Text);
  const std::string name = QFile::encodeName(file).toStdString();
  // The reader takes the text just written, cut as an opening of the file cuts it.
  State.SkinIni = std::make_unique<TIniFile>(name, store::TTextLines::FromText(std::move(saved.Text)));
  History->Stack().setClean();
  ShowSkinName();
}
