// "Speichern" and Ctrl+S: the questions before a save, the save, and what the
// window edits after it.

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>

#include "disk/ShownText.h"
#include "editor/files/SaveSkinFile.h"
#include "editor/window/EditorWindow.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "store/TextLines.h"

namespace editor {

SaveInput SaveInputOf(const TSkinDocument& document) {
  SaveInput input;
  input.Now = document.Now();
  input.Opened = document.SkinIni();
  input.OpenedHoldsNul = document.Stamp().HoldsNul;
  input.SkinDir = document.SkinDir();
  input.Memo = document.SaveMemo();
  return input;
}

namespace {

using vk::Quoted;

// The pictures that the saved skin would not find, as one German phrase: up to
// five by name, then how many more.
QString MissingPictures(const QStringList& names) {
  return vk::QuotedNames(names) + (names.size() == 1 ? QStringLiteral(" fehlt") : QStringLiteral(" fehlen"));
}

// Whether `file` names the skin file that the window has open: the same path,
// or the same file under another name.
bool IsOpenedFile(const QString& file, const QString& opened, const TSkinStamp& stamp) {
  const QFileInfo target(file), own(opened);
  if (target.absoluteFilePath() == own.absoluteFilePath()) return true;
  if (target.exists() && own.exists() && target.canonicalFilePath() == own.canonicalFilePath()) return true;
  struct stat st {};
  return stamp.Known && ::stat(QFile::encodeName(file).constData(), &st) == 0 && st.st_dev == stamp.Device &&
         st.st_ino == stamp.Inode;
}

}  // namespace

void TEditorWindow::SpeichernClick(QWidget*) {
  // Saving is enabled only by a complete opening, which leaves a reader behind.
  if (!document_.IsOpen()) return;
  const std::optional<QString> chosen = Dialogs.SaveSkin(this, document_.SkinFile());
  if (!chosen) return;
  const std::optional<QString> file = SaveTarget(*chosen);
  if (!file) return;
  SaveOnto(*file);
}

bool TEditorWindow::SaveOnto(const QString& file) {
  // Somebody else's changes are not overwritten without a word.
  const TSkinStamp& stamp = document_.Stamp();
  if (IsOpenedFile(file, document_.SkinFile(), stamp) && ChangedSince(file, stamp)) {
    const QString question =
        QStringLiteral("Die Datei %1 wurde außerhalb von Velkar geändert, seit sie geöffnet wurde. Trotzdem speichern?")
            .arg(Quoted(QFileInfo(file).fileName()));
    if (!Dialogs.AskSaveChangedFile(this, question)) return false;
  }

  const SaveInput input = SaveInputOf(document_);
  const TSavePlan plan = PlanSave(file, input);
  if (plan.Problem) {
    Dialogs.ShowError(this, QStringLiteral("Der Skin %1 kann nicht gespeichert werden: %2.")
                                .arg(Quoted(QFileInfo(file).fileName()), *plan.Problem));
    return false;
  }
  if (!plan.Unopenable.isEmpty()) {
    const QString question =
        QStringLiteral("Der gespeicherte Skin ließe sich nicht öffnen: %1.").arg(MissingPictures(plan.Unopenable));
    if (!Dialogs.AskSaveUnopenable(this, question)) return false;
  }

  TSavedSkin saved;
  if (const std::optional<QString> error = SaveSkinFile(file, input, plan, &saved)) {
    Dialogs.ShowError(this, *error);
    return false;
  }
  // After a successful save the saved file is the open skin, as in every desktop
  // editor: its name in the caption, its folder the skin's folder, its lines the
  // carried lines, and every slot naming the picture beside it; the selection,
  // the page, the zoom and the history stay.
  document_.Saved(file, plan.Names, std::move(saved.Text), std::move(saved.Layout));
  return true;
}

}  // namespace editor
