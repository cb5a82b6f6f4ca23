#pragma once
// Recovery copies of unsaved edits. While the skin has changes that are not
// saved, the keeper writes, about a second after each change, what a save
// would write together with what it takes to offer the edits back (the skin's
// own path, its stamp, the geometry and bitmap slots, the time) into the
// desktop's state folder, never into the skin's folder. The next start offers a
// copy whose instance is gone; an instance holds a lock on its copy's lock file
// for as long as it lives, so a copy beside a running instance is never taken
// for a left one (a process id could be reused after a reboot or in another
// container; a lock ends with its process, however that ends).
//
// The copy is a text file: a first line that names the format, then one line per
// value ("Skin: ", "Zeit: ", "Stempel: ", "Geometrie: ", "Bild: "), then the
// saved text with its length and a last line "Ende". Paths are percent-encoded,
// so any name fits on one line. A reader takes what it finds: a copy cut short
// gives what stands before the cut.

#include <QDateTime>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/document/SkinStamp.h"

namespace editor {

class TSkinDocument;

struct TRecoveryCopy {
  QString Skin;                                 // the skin file's absolute path
  QDateTime Written;                            // when the copy was taken (UTC)
  TSkinStamp Stamp;                             // the skin file as the document had read or last saved it
  std::vector<std::pair<int, QRect>> Geometry;  // by selection index
  std::vector<std::pair<int, QString>> Slots;   // by slot, the document's values
  std::string Text;                             // what a save would have written
  // Whether the copy was read to its last line; a copy cut short still gives
  // what stands before the cut.
  bool Complete = false;
};

// The copy as the document now stands; the time is now.
TRecoveryCopy RecoveryCopyOf(const TSkinDocument& document);
// The copy's text, and back. Reading never fails on what follows the skin's
// name: a line it cannot make sense of is passed over. Nothing when the bytes
// do not begin as a copy or name no skin.
std::string RecoveryText(const TRecoveryCopy& copy);
std::optional<TRecoveryCopy> ReadRecoveryText(std::string_view bytes);

// `$XDG_STATE_HOME/velkar/recovery/`, by default `~/.local/state/velkar/recovery/`
// (a relative XDG_STATE_HOME counts as unset, as the desktop's rules say).
QString RecoveryFolder();
// The lock file beside a copy.
QString RecoveryLockFile(const QString& copy);
// The entries in `folder` named as copies, by name: plain files, and whatever
// else bears such a name (a link, a pipe), which the reader refuses.
QStringList RecoveryCopies(const QString& folder);
// Makes the folder for the copies (and any folder above it that is missing),
// each new folder flushed into its parent; why not, when it cannot.
std::optional<QString> MakeRecoveryFolder(const QString& folder);
// What reading a copy gave: its bytes, or why not.
struct TCopyBytes {
  enum TKind { Read, Gone, NotPlain, Unreadable } Kind = Read;
  std::string Bytes;
};
// The bytes of the copy `file`, read only when it is a plain file (no link,
// pipe, device or folder) of at most MaxCopyBytes, without waiting on it.
TCopyBytes ReadCopyFile(const QString& file);
inline constexpr std::uint64_t MaxCopyBytes = std::uint64_t(128) << 20;

// A lock held on a copy's lock file; let go when it goes.
class TRecoveryLock {
 public:
  TRecoveryLock() = default;
  TRecoveryLock(TRecoveryLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  TRecoveryLock& operator=(TRecoveryLock&& other) noexcept;
  ~TRecoveryLock();
  // Takes the lock on `lockFile` without waiting (making the file); false when
  // another instance holds it or the file cannot be made or is no plain file
  // (a link is not followed), `error` saying why.
  bool Take(const QString& lockFile, int* error = nullptr);
  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

// Removes a copy and its lock file.
void RemoveRecoveryCopy(const QString& copy);

// Follows the document and keeps its recovery copy: written about a second after
// a change while there are unsaved changes (never while `busy` says an edit is
// in progress: a drag's end is a change of its own), removed when the history
// is clean again (a save, an undo back to it, another skin opened) and by Drop.
class TRecoveryKeeper : public QObject {
  Q_OBJECT
 public:
  static constexpr int DelayMs = 1000;

  TRecoveryKeeper(TSkinDocument& document, std::function<bool()> busy, QObject* parent = nullptr);
  // Lets go of the lock; the copy stays unless dropped.
  ~TRecoveryKeeper() override;

  // The copy being kept, or an empty text while there is none.
  const QString& CopyFile() const { return copy_; }
  // Writes the copy now, as the document stands; false when it cannot, after
  // reporting that through Problem (once, until ProblemEnded).
  bool WriteNow();
  // Takes the copy away (a clean exit, the author let the changes go).
  void Drop();
  // Makes the copy `file`, whose lock `lock` holds, this keeper's own: a copy
  // left by an ended instance whose edits the document now holds unsaved. It
  // is written over from now on and goes as the keeper's own copy goes (a save,
  // the author letting the changes go), never before; written now, so that it
  // says what this instance holds. False, and nothing taken, when the document
  // has no unsaved changes.
  bool Adopt(const QString& file, TRecoveryLock&& lock);
  // Whether a copy is due.
  bool Pending() const { return timer_.isActive(); }
  // Does now what the due copy's timer does when it fires: for tests that look
  // at what follows it, without waiting out the delay.
  void FirePending() {
    if (!timer_.isActive()) return;
    timer_.stop();
    Settle();
  }

 signals:
  // "Wiederherstellungskopie nicht möglich: …"
  void Problem(const QString& message);
  // What Problem said holds no more: a copy succeeded, or none is needed (the
  // history is clean, another skin opened).
  void ProblemEnded();

 private:
  void Schedule();
  void Settle();
  std::optional<QString> Write();
  void ProblemGone();
  TSkinDocument& document_;
  std::function<bool()> busy_;
  QTimer timer_;
  QString instance_;  // random, so that two instances on one skin keep a copy each
  QString copy_;
  QString copySkin_;  // the skin the copy's name was made for
  TRecoveryLock lock_;
  bool failing_ = false;
};

}  // namespace editor
