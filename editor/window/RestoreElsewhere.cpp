// Putting back the edits of a recovery copy whose skin file or folder is gone:
// the copy holds the whole text a save would have written, so the skin is
// saved anew where the author chooses, through the save's own picture copies
// (every picture that is still found comes along), and opened.

#include <QDir>
#include <QFileInfo>
#include <string>

#include "disk/ShownText.h"
#include "editor/files/Recovery.h"
#include "editor/files/SaveLayout.h"
#include "editor/files/SaveSkinFile.h"
#include "editor/window/EditorWindow.h"
#include "skin/Catalogue.h"
#include "skin/SkinPaths.h"
#include "store/MyIniFile.h"
#include "store/TextLines.h"

namespace editor {
namespace {

using vk::Quoted;

// What the copy's instance had open, as a save reads a document: the copy's
// geometry and slots over its text, its pictures found from the old folder.
// A thing or slot the copy does not name keeps what its text says.
SaveInput InputOf(const TRecoveryCopy& copy, const TIniFile& text) {
  SaveInput input;
  input.Opened = &text;
  input.SkinDir = skin::FolderOf(copy.Skin);
  input.OpenedHoldsNul = copy.Text.find('\0') != std::string::npos;
  for (int slot = 0; slot < skin::SlotCount; ++slot) {
    const QString value = OpenedSlotValue(text, slot);
    input.Now.BitmapPath[static_cast<std::size_t>(slot)] = slot < skin::FixedSlotCount ? value : input.SkinDir + value;
  }
  for (const auto& [slot, value] : copy.Slots) input.Now.BitmapPath[static_cast<std::size_t>(slot)] = value;
  for (const auto& [thing, rect] : copy.Geometry) {
    if (thing == skin::SelPlayerList) {
      input.Now.ListPlayer = rect;
    } else if (thing == skin::SelScheduleLists) {
      input.Now.ListSchedule = rect;
    } else if (const skin::SkinElement* element = skin::ElementByIndex(thing)) {
      input.Now.Lead[static_cast<std::size_t>(element - skin::Elements.data())] = rect;
    }
  }
  return input;
}

}  // namespace

bool TEditorWindow::RestoreCopyElsewhere(const TRecoveryCopy& copy) {
  const QString name = QFileInfo(copy.Skin).fileName();
  if (!copy.Complete) {
    Dialogs.ShowError(this, QStringLiteral("Die Änderungen an %1 lassen sich nicht wiederherstellen: die Datei %2 gibt "
                                           "es nicht mehr, und die Wiederherstellungskopie ist unvollständig.")
                                .arg(Quoted(name), Quoted(copy.Skin)));
    return false;
  }
  if (!MayDiscardChanges()) return false;
  // In the old folder while it is there; else in the home folder, under the old name.
  const QString oldFolder = QFileInfo(copy.Skin).absolutePath();
  const QString suggested = QFileInfo(oldFolder).isDir() ? copy.Skin : QDir::home().filePath(name);
  const std::optional<QString> chosen = Dialogs.SaveSkin(this, suggested);
  if (!chosen) return false;
  const std::optional<QString> file = SaveTarget(*chosen);
  if (!file) return false;

  const TIniFile text(QFile::encodeName(*file).toStdString(), store::TTextLines::FromText(copy.Text));
  const SaveInput input = InputOf(copy, text);
  const TSavePlan plan = PlanSave(*file, input);
  if (const std::optional<QString> error = SaveSkinFile(*file, input, plan)) {
    Dialogs.ShowError(this, *error);
    return false;
  }
  LoadSkinFile(*file);
  if (!plan.Missing.isEmpty()) {
    const QString gone = vk::QuotedNames(plan.Missing);
    Dialogs.ShowError(this,
                      (plan.Missing.size() == 1 ? QStringLiteral("Der Skin %1 wurde wiederhergestellt, aber das "
                                                                 "Bild %2 gibt es nicht mehr.")
                                                : QStringLiteral("Der Skin %1 wurde wiederhergestellt, aber diese "
                                                                 "Bilder gibt es nicht mehr: %2."))
                          .arg(Quoted(QFileInfo(*file).fileName()), gone));
  }
  return true;
}

}  // namespace editor
