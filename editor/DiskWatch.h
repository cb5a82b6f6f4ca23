#pragma once
// Keeps the window in step with the disk while a skin is open. Every picture
// file the skin names and the skin file itself are watched; so are their
// folders, because image programs often save by writing a new file and renaming
// it over the old one, which ends the watch on the old file. Each signal of the
// watcher starts a short wait (a program writes a file in several pieces), then
// one sweep compares every watched file with what it was:
// - a changed picture is decoded again and shown wherever it shows; one that
//   can no longer be read shows as missing and the status bar names it. Nothing
//   a save writes changes, and the history gets no step.
// - a changed skin file is opened again when there is nothing unsaved, keeping
//   the page, the zoom and the selection; otherwise the status bar says so and a
//   save asks before overwriting it.

#include <sys/types.h>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

namespace editor {

class TEditorWindow;

class TDiskWatch : public QObject {
  Q_OBJECT
 public:
  explicit TDiskWatch(TEditorWindow& window);
  // The files and folders watched now.
  QStringList WatchedFiles() const { return watcher_.files(); }
  QStringList WatchedFolders() const { return watcher_.directories(); }

 signals:
  // A sweep after the disk changed has finished: every change it found is shown.
  void Swept();

 private:
  // What tells one state of a file from the next without reading it.
  struct TSeen {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    qint64 Size = -1;
    qint64 ModifiedNs = 0;
    bool operator==(const TSeen&) const = default;
  };
  static TSeen SeenNow(const QString& file);
  // Takes the files to watch from the document anew (an opening, a save, a
  // replaced picture).
  void Rewatch();
  void Sweep();
  void SkinFileChanged();
  TEditorWindow& window_;
  QFileSystemWatcher watcher_;
  QTimer settle_;   // the wait after a change before the sweep
  QTimer rewatch_;  // gathers the many slot changes of one edit into one rewatch
  QHash<QString, TSeen> seen_;
  QString skinFile_;
  bool skinChangeTold_ = false;  // the status bar already says the skin file changed
};

}  // namespace editor
