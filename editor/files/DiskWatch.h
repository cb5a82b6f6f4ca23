#pragma once
// Keeps the window in step with the disk while a skin is open. Every picture
// file the skin names and the skin file itself are watched; so are their
// folders, because image programs often save by writing a new file and renaming
// it over the old one, which ends the watch on the old file. The watch follows
// paths, not the files and folders once seen there: a folder that disappears
// (removed, or renamed away by a checkout, an unpacked archive or a sync tool)
// has its nearest existing parent watched until the path is there again, and a
// watch whose path now names another file or folder is laid anew. Each signal
// of the watcher starts a short wait (a program writes a file in several
// pieces), then one sweep compares every watched path with what it was (only
// the files that signalled, when no folder did and their watches hold):
// - a changed picture is decoded again and shown wherever it shows; one that
//   can no longer be read shows as missing, and the status bar names it until it
//   can be read again. Nothing a save writes changes, and the history gets no
//   step.
// - a changed skin file is opened again when there is nothing unsaved, keeping
//   the page, the zoom and the selection; otherwise the status bar says so until
//   a save or an undo back to the saved state, and a save asks before
//   overwriting it. Once the history is clean again the changed file is opened.
// - a skin file that is gone, or no regular file any more, is named in the
//   status bar until it is back or saved anew; a save that makes it anew says so.
// What the status bar says of the skin file (opened again, made anew) stands
// until the next opening or save.

#include <sys/types.h>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "editor/document/SkinDocument.h"

namespace editor {

class TStatusBar;

class TDiskWatch : public QObject {
  Q_OBJECT
 public:
  // `busy`: a drag holds the pointer, so a sweep waits. `reopen` opens the
  // skin file again as it is on disk now: the error's text when it cannot.
  // What the watch finds goes to `bar`'s notices.
  TDiskWatch(TSkinDocument& document, TStatusBar& bar, std::function<bool()> busy,
             std::function<std::optional<QString>()> reopen, QObject* parent);
  // The files and folders watched now.
  QStringList WatchedFiles() const { return watcher_.files(); }
  QStringList WatchedFolders() const { return watcher_.directories(); }
  // Whether a signal of the watcher (for `file` itself, when one is named)
  // has started the wait before a sweep.
  bool SweepPending(const QString& file = QString()) const {
    return settle_.isActive() && (file.isEmpty() || signalled_.contains(file));
  }
  // How long that wait is, in milliseconds.
  int SettleInterval() const { return settle_.interval(); }
  // Does now what the end of the wait does: for tests and benchmarks that
  // look at what the sweep shows, without waiting out the delay.
  void FireSweep() {
    if (!settle_.isActive()) return;
    settle_.stop();
    Sweep();
  }

 signals:
  // A sweep after the disk changed has finished: every change it found is shown.
  void Swept();

 private:
  // What tells one state of a file from the next without reading it.
  struct TSeen {
    bool Exists = false;
    bool Regular = false;
    bool Folder = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    qint64 Size = -1;
    qint64 ModifiedNs = 0;
    bool operator==(const TSeen&) const = default;
    bool SameFile(const TSeen& other) const {
      return Exists && other.Exists && Device == other.Device && Inode == other.Inode;
    }
  };
  static TSeen SeenNow(const QString& path);
  // Takes the files to watch from the document anew (an opening, a save, a
  // replaced picture).
  void Rewatch();
  // Lays the watcher's watches on what stands at the paths now.
  // `seenJustNow`: paths the caller has just looked at, which are not looked
  // at again (an opening names each picture once for the watch, not thrice).
  void Follow(QHash<QString, TSeen> seenJustNow = {});
  void Sweep();
  void SkinFileChanged();
  // The status bar names the pictures that cannot be read, or nothing.
  void ShowMissing();
  TSkinDocument& document_;
  TStatusBar& bar_;
  std::function<bool()> busy_;
  std::function<std::optional<QString>()> reopen_;
  QFileSystemWatcher watcher_;
  QTimer settle_;               // the wait after a change before the sweep
  QTimer rewatch_;              // gathers the many slot changes of one edit into one rewatch
  QHash<QString, TSeen> seen_;  // every file the document names, as last seen
  QSet<QString> folders_;       // their folders
  QHash<QString, TSeen> laid_;  // each watched path and what stood there when its watch was laid
  QString skinFile_;
  // The pictures that could not be read at the last look, with the reason, in
  // the order they were found.
  std::vector<std::pair<QString, QString>> missing_;
  // What the status bar says of the skin file: nothing, that it changed while
  // edits are unsaved, that it is gone (each until that ends), or what was
  // done with it (until the next opening or save).
  enum class TSkinSaid { Nothing, Changed, Gone, Told };
  void SaySkin(TSkinSaid said, const QString& text = QString());
  TSkinSaid skinSaid_ = TSkinSaid::Nothing;
  bool recheckSkin_ = false;        // the history became clean: the next sweep looks at the skin file
  QSet<QString> signalled_;         // the files whose own watch signalled since the last sweep
  bool sweepAll_ = false;           // a folder of theirs signalled, or the skin file is to be looked at
  QSet<QString> parentsSignalled_;  // folders above theirs that signalled since the last sweep
  // Whether one of their folders below `parents` is gone, renamed away or made anew.
  bool FolderMoved(const QSet<QString>& parents) const;
};

}  // namespace editor
