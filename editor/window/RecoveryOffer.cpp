// The offer at start of the edits that an ended instance did not save, and
// putting them back.

#include <sys/stat.h>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "disk/ShownText.h"
#include "editor/document/PushEdit.h"
#include "editor/files/Recovery.h"
#include "editor/files/SaveInput.h"
#include "editor/files/SaveLayout.h"
#include "editor/views/StatusBar.h"
#include "editor/window/EditorWindow.h"
#include "skin/SkinPaths.h"
#include "store/TextLines.h"

namespace editor {
namespace {

using vk::Quoted;

// The skin file, or its folder, is no more: the copy cannot be put back over it.
bool SkinGone(const TRecoveryCopy& copy) { return !QFileInfo::exists(copy.Skin); }

// "14:32" on the day of the copy, otherwise with the date before it.
QString WhenText(const QDateTime& written) {
  if (!written.isValid()) return QStringLiteral("unbekannt");
  const QDateTime local = written.toLocalTime();
  if (local.date() == QDate::currentDate()) return local.toString(QStringLiteral("HH:mm"));
  return local.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The files of the copy's slots that are gone, each once, in slot order.
QStringList GonePictures(const TRecoveryCopy& copy) {
  const QString folder = skin::FolderOf(copy.Skin);
  QStringList gone;
  for (const auto& [slot, value] : copy.Slots) {
    if (value.isEmpty()) continue;
    const QString file = skin::ResolveBitmapPath(folder, value);
    if (!QFileInfo(file).isFile() && !gone.contains(value)) gone << value;
  }
  return gone;
}

QString Question(const TRecoveryCopy& copy) {
  const QString name = QFileInfo(copy.Skin).fileName();
  QString text = QStringLiteral(
                     "Velkar wurde beendet, ohne die Änderungen an „%1“ zu speichern (zuletzt %2). Sollen sie "
                     "wiederhergestellt werden?")
                     .arg(vk::Shortened(name), WhenText(copy.Written));
  QStringList notes;
  if (SkinGone(copy))
    notes << (copy.Complete ? QStringLiteral("Die Datei %1 gibt es nicht mehr; beim Wiederherstellen wird gefragt, "
                                             "wohin der Skin gespeichert werden soll.")
                                  .arg(Quoted(copy.Skin))
                            : QStringLiteral("Die Datei %1 gibt es nicht mehr.").arg(Quoted(copy.Skin)));
  else if (ChangedSince(copy.Skin, copy.Stamp))
    notes << QStringLiteral("Die Datei %1 wurde nach dieser Kopie außerhalb von Velkar geändert.").arg(Quoted(name));
  if (!copy.Complete)
    notes << QStringLiteral("Die Wiederherstellungskopie ist unvollständig; wiederhergestellt wird, was sie enthält.");
  const QStringList gone = GonePictures(copy);
  if (!gone.isEmpty()) {
    QStringList shown;
    for (qsizetype i = 0; i < gone.size() && i < 3; ++i) shown << Quoted(gone[i]);
    if (gone.size() > 3) shown << QStringLiteral("%1 weitere").arg(gone.size() - 3);
    notes << QStringLiteral("Diese Bilder gibt es nicht mehr; ihre Plätze bleiben, wie der Skin sie hat: %1.")
                 .arg(shown.join(QStringLiteral(", ")));
  }
  if (!notes.isEmpty()) text += QStringLiteral("\n\n") + notes.join(QLatin1Char(' '));
  return text;
}

// Whether `entry` is, as far as it can be told without opening it, a plain
// file: a link, pipe or device under a copy's name is never opened, and no lock
// file is made beside it.
bool LooksPlain(const QString& entry) {
  struct stat st {};
  return ::lstat(QFile::encodeName(entry).constData(), &st) != 0 || S_ISREG(st.st_mode);
}

// "„a.vkr“ im Ordner … ist keine gewöhnliche Datei und wurde übergangen."
QString SkippedNotice(const QStringList& skipped) {
  QStringList files;
  for (const QString& entry : skipped) files << QFileInfo(entry).fileName();
  const QString names = vk::QuotedNames(files, 3);
  const QString folder = Quoted(QFileInfo(skipped.front()).absolutePath());
  return skipped.size() == 1
             ? QStringLiteral("%1 im Ordner %2 ist keine gewöhnliche Datei und wurde übergangen.").arg(names, folder)
             : QStringLiteral("%1 im Ordner %2 sind keine gewöhnlichen Dateien und wurden übergangen.")
                   .arg(names, folder);
}

}  // namespace

QString TEditorWindow::OfferRecovery() {
  QString restored;
  QStringList skipped;
  for (const QString& file : RecoveryCopies(RecoveryFolder())) {
    if (!LooksPlain(file)) {
      skipped << file;
      continue;
    }
    // Held while the question is open, so that an instance starting beside
    // this one never offers the same copy; a copy whose lock is held belongs
    // to a running instance (this one's own among them).
    TRecoveryLock lock;
    if (!lock.Take(RecoveryLockFile(file))) continue;
    if (!QFileInfo::exists(file)) {  // removed by its instance before the lock was taken
      QFile::remove(RecoveryLockFile(file));
      continue;
    }
    const TCopyBytes bytes = ReadCopyFile(file);
    if (bytes.Kind == TCopyBytes::Gone) continue;
    if (bytes.Kind == TCopyBytes::NotPlain) {  // put in the copy's place after the look above
      skipped << file;
      continue;
    }
    const std::optional<TRecoveryCopy> copy =
        bytes.Kind == TCopyBytes::Read ? ReadRecoveryText(bytes.Bytes) : std::nullopt;
    if (!copy) {
      // Set aside under a name that is no longer offered; nothing is deleted unasked.
      const QString aside = file + QStringLiteral(".unlesbar");
      const bool moved = QFile::rename(file, aside);
      if (moved) QFile::remove(RecoveryLockFile(file));
      Dialogs.ShowError(
          this, moved ? QStringLiteral("Die Wiederherstellungskopie %1 lässt sich nicht lesen; sie liegt "
                                       "jetzt unter %2.")
                            .arg(Quoted(QFileInfo(file).fileName()), Quoted(aside))
                      : QStringLiteral("Die Wiederherstellungskopie %1 lässt sich nicht lesen.").arg(Quoted(file)));
      continue;
    }
    switch (Dialogs.AskRecover(this, Question(*copy))) {
      case vk::TRecoveryAnswer::Later:
        break;
      case vk::TRecoveryAnswer::Discard:
        RemoveRecoveryCopy(file);
        break;
      case vk::TRecoveryAnswer::Restore:
        if (SkinGone(*copy)) {
          // Written whole under a name the author chose: the edits are saved.
          if (RestoreCopyElsewhere(*copy)) {
            RemoveRecoveryCopy(file);
            restored = document_.IsOpen() ? QFileInfo(document_.SkinFile()).absoluteFilePath() : QString();
          }
          break;
        }
        if (!RestoreCopy(*copy)) break;
        restored = QFileInfo(document_.SkinFile()).absoluteFilePath();
        // The edits are this instance's now, unsaved: the keeper takes the copy
        // over, file and lock, and it goes only as the keeper's own goes (a
        // save, the author's "Verwerfen"). Nothing to keep when the skin
        // already holds every edit of the copy.
        if (!recovery_->Adopt(file, std::move(lock))) RemoveRecoveryCopy(file);
        break;
    }
  }
  if (!skipped.isEmpty()) StatusBar1->ShowNotice(SkippedNotice(skipped));
  return restored;
}

bool TEditorWindow::RestoreCopy(const TRecoveryCopy& copy) {
  if (!MayDiscardChanges() || !LoadSkinFile(copy.Skin)) return false;
  std::vector<int> things, slotNumbers;
  for (const auto& [thing, rect] : copy.Geometry) things.push_back(thing);
  for (const auto& [slot, value] : copy.Slots) {
    // A picture that is gone would show as missing and save a skin that does not open.
    if (value == document_.Slot(slot) || !QFileInfo(skin::ResolveBitmapPath(document_.SkinDir(), value)).isFile())
      continue;
    slotNumbers.push_back(slot);
  }
  PushTextEdit(document_, QStringLiteral("Wiederherstellung"), things, slotNumbers, [&] {
    for (const auto& [thing, rect] : copy.Geometry) document_.SetThingRect(thing, rect);
    for (const auto& [slot, value] : copy.Slots)
      if (std::find(slotNumbers.begin(), slotNumbers.end(), slot) != slotNumbers.end()) document_.SetSlot(slot, value);
    // The values edited in the text ("Eigenschaften") come back with the copy's text.
    if (copy.Complete && !copy.Text.empty() && copy.Text != SkinText(SaveInputOf(document_)))
      document_.SetText(store::TTextLines::FromText(copy.Text));
  });
  return true;
}

}  // namespace editor
