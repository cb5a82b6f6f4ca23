// The offer at start of the edits that an ended instance did not save, and
// putting them back.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "editor/EditorWindow.h"
#include "editor/Recovery.h"
#include "skin/SkinPaths.h"
#include "store/FileLoad.h"
#include "toolkit/ShownText.h"

namespace editor {
namespace {

using vk::Quoted;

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
  if (!QFileInfo(copy.Skin).isFile())
    notes << QStringLiteral("Die Datei %1 gibt es nicht mehr.").arg(Quoted(copy.Skin));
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

// The copy's bytes, or nothing when the file cannot be read whole.
std::optional<std::string> ReadCopy(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly) || in.size() > qint64(2 * store::MaxSkinFileBytes)) return std::nullopt;
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) return std::nullopt;
  return bytes.toStdString();
}

}  // namespace

void TEditorWindow::OfferRecovery() {
  for (const QString& file : RecoveryCopies(RecoveryFolder())) {
    // Held while the question is open, so that an instance starting beside
    // this one never offers the same copy; a copy whose lock is held belongs
    // to a running instance (this one's own among them).
    TRecoveryLock lock;
    if (!lock.Take(RecoveryLockFile(file))) continue;
    if (!QFileInfo::exists(file)) {  // removed by its instance before the lock was taken
      QFile::remove(RecoveryLockFile(file));
      continue;
    }
    const std::optional<std::string> bytes = ReadCopy(file);
    const std::optional<TRecoveryCopy> copy = bytes ? ReadRecoveryText(*bytes) : std::nullopt;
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
        // The edits are this instance's now: its own copy first, then the old
        // one goes. When the own copy cannot be written, the old one stays.
        if (RestoreCopy(*copy) && (document_.UndoStack().isClean() || recovery_->WriteNow())) RemoveRecoveryCopy(file);
        break;
    }
  }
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
  TDocumentPart before = Capture(document_, things, slotNumbers);
  for (const auto& [thing, rect] : copy.Geometry) document_.SetThingRect(thing, rect);
  for (const auto& [slot, value] : copy.Slots)
    if (std::find(slotNumbers.begin(), slotNumbers.end(), slot) != slotNumbers.end()) document_.SetSlot(slot, value);
  TDocumentPart after = CaptureLike(document_, before);
  if (!after.SameSkin(before))
    document_.UndoStack().push(
        new TEditCommand(document_, QStringLiteral("Wiederherstellung"), std::move(before), std::move(after), true));
  return true;
}

}  // namespace editor
