#include "editor/files/DiskWatch.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "disk/ShownText.h"
#include "editor/views/StatusBar.h"

namespace editor {
namespace {

// Long enough for an image program to finish writing, short enough that a saved
// picture shows within a second.
constexpr int SettleMs = 150;

// `folder` when it is there, else the nearest of its parents that is, as
// `isFolder` tells.
template <typename IsFolder>
QString NearestFolder(const QString& folder, const IsFolder& isFolder) {
  QString path = folder;
  while (!isFolder(path)) {
    const QString up = QFileInfo(path).absolutePath();
    if (up == path) break;
    path = up;
  }
  return path;
}

}  // namespace

TDiskWatch::TDiskWatch(TSkinDocument& document, TStatusBar& bar, std::function<bool()> busy,
                       std::function<std::optional<QString>()> reopen, QObject* parent)
    : QObject(parent), document_(document), bar_(bar), busy_(std::move(busy)), reopen_(std::move(reopen)) {
  settle_.setSingleShot(true);
  settle_.setInterval(SettleMs);
  rewatch_.setSingleShot(true);
  rewatch_.setInterval(0);
  connect(&settle_, &QTimer::timeout, this, &TDiskWatch::Sweep);
  connect(&rewatch_, &QTimer::timeout, this, &TDiskWatch::Rewatch);
  // A file's own signal names what changed there; a folder's (a file made,
  // removed or renamed over) may concern any file in it.
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
    signalled_.insert(path);
    settle_.start();
  });
  // A folder above them, watched only to tell when one of theirs is renamed
  // away or made anew, matters only when that happened.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
    if (folders_.contains(path))
      sweepAll_ = true;
    else
      parentsSignalled_.insert(path);
    settle_.start();
  });

  connect(&document, &TSkinDocument::Opened, this, [this] {
    // An opening shows what is on disk now: nothing said before holds.
    missing_.clear();
    SaySkin(TSkinSaid::Nothing);
    Rewatch();
  });
  connect(&document, &TSkinDocument::FileChanged, this, [this] {
    // A save: the file holds what the editor holds.
    if (skinSaid_ == TSkinSaid::Gone && document_.SkinFile() == skinFile_)
      SaySkin(TSkinSaid::Told,
              QStringLiteral("%1 wurde neu angelegt.").arg(vk::Quoted(QFileInfo(skinFile_).fileName())));
    else
      SaySkin(TSkinSaid::Nothing);
    rewatch_.start();
  });
  connect(&document, &TSkinDocument::SlotChanged, &rewatch_, qOverload<>(&QTimer::start));
  // Back at the saved state (an undo, a save): unsaved edits no longer stand
  // against a change from outside, which is then taken up as any other.
  connect(&document.UndoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
    if (!clean || !document_.IsOpen()) return;
    recheckSkin_ = true;
    sweepAll_ = true;
    settle_.start();
  });
}

TDiskWatch::TSeen TDiskWatch::SeenNow(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return TSeen{true,
               S_ISREG(st.st_mode),
               S_ISDIR(st.st_mode),
               st.st_dev,
               st.st_ino,
               qint64(st.st_size),
               qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void TDiskWatch::Rewatch() {
  const TSkinDocument& document = document_;
  // Sets by hash: the paths of one skin share long beginnings, which ordered
  // comparisons and list searches read again and again.
  QSet<QString> files;
  if (document.IsOpen()) {
    files.insert(document.SkinFile());
    for (int slot = 0; slot < skin::SlotCount; ++slot)
      if (!document.Slot(slot).isEmpty()) files.insert(document.SlotFile(slot));
  }
  folders_.clear();
  for (const QString& file : files) folders_.insert(QFileInfo(file).absolutePath());

  QHash<QString, TSeen> seen, justNow;
  seen.reserve(files.size());
  for (const QString& file : files) {
    const auto known = seen_.constFind(file);
    if (known != seen_.constEnd()) {
      seen.insert(file, *known);
    } else {
      const TSeen now = SeenNow(file);
      seen.insert(file, now);
      justNow.insert(file, now);
    }
  }
  seen_ = std::move(seen);
  skinFile_ = document.IsOpen() ? document.SkinFile() : QString();
  // A picture no slot names any more is nobody's concern.
  std::erase_if(missing_, [&](const auto& picture) { return !files.contains(picture.first); });
  Follow(std::move(justNow));
  ShowMissing();
}

void TDiskWatch::Follow(QHash<QString, TSeen> seenJustNow) {
  // Each path is looked at once per sweep of the watches.
  const auto now = [&](const QString& path) {
    auto known = seenJustNow.constFind(path);
    if (known == seenJustNow.constEnd()) known = seenJustNow.insert(path, SeenNow(path));
    return *known;
  };
  // What should be watched: every file the document names that is there (a
  // folder in its place is no picture), and for every folder of theirs the
  // folder or, while it is gone, its nearest parent, which tells when it comes.
  QSet<QString> wanted;
  for (auto it = seen_.cbegin(); it != seen_.cend(); ++it) {
    const TSeen seen = now(it.key());
    if (seen.Exists && !seen.Folder) wanted.insert(it.key());
  }
  for (const QString& folder : folders_) {
    const auto isFolder = [&](const QString& path) { return now(path).Folder; };
    const QString nearest = NearestFolder(folder, isFolder);
    wanted.insert(nearest);
    // A folder renamed away says nothing itself: the watcher's watch on a
    // folder follows it silently. Its parent tells.
    if (nearest == folder) wanted.insert(NearestFolder(QFileInfo(folder).absolutePath(), isFolder));
  }

  // A watch follows the file or folder it was laid on, wherever that is moved,
  // and the watcher ends it when that is removed. One that is ended, no longer
  // wanted, or whose path now names something else is laid anew or let go.
  const QStringList files = watcher_.files(), folders = watcher_.directories();
  QSet<QString> held(files.cbegin(), files.cend());
  held.unite(QSet<QString>(folders.cbegin(), folders.cend()));
  QStringList drop;
  for (auto it = laid_.begin(); it != laid_.end();) {
    if (held.contains(it.key()) && wanted.contains(it.key()) && now(it.key()).SameFile(it.value())) {
      ++it;
      continue;
    }
    if (held.contains(it.key())) drop << it.key();
    it = laid_.erase(it);
  }
  for (const QString& path : held)
    if (!laid_.contains(path) && !drop.contains(path)) drop << path;
  if (!drop.isEmpty()) watcher_.removePaths(drop);

  QStringList add;
  for (const QString& path : wanted) {
    if (laid_.contains(path)) continue;
    // Taken before the watch is laid: whatever replaces it after shows as a
    // change on the next sweep.
    const TSeen seen = now(path);
    if (!seen.Exists) continue;
    laid_.insert(path, seen);
    add << path;
  }
  if (add.isEmpty()) return;
  for (const QString& failed : watcher_.addPaths(add)) laid_.remove(failed);
}

void TDiskWatch::Sweep() {
  // A drag holds the pointer; what changed is shown once it ends.
  if (busy_()) {
    settle_.start();
    return;
  }
  // Only files that signalled themselves, written anew in place, keep their
  // watches and need no look at the others; anything else (a folder's signal,
  // a watch the watcher ended) has every watched path looked at.
  const QSet<QString> signalled = std::exchange(signalled_, {});
  const QSet<QString> parents = std::exchange(parentsSignalled_, {});
  bool all = std::exchange(sweepAll_, false);
  if (!all) {
    const QStringList held = watcher_.files();
    all = std::any_of(signalled.cbegin(), signalled.cend(), [&](const QString& path) { return !held.contains(path); });
  }
  if (!all && !parents.isEmpty()) all = FolderMoved(parents);
  // The watches first: whatever changes after them signals again, whatever
  // changed before them is seen below.
  if (all) Follow();
  std::vector<QString> changedPictures;
  bool skinChanged = std::exchange(recheckSkin_, false);
  const auto look = [&](QHash<QString, TSeen>::iterator it) {
    const TSeen now = SeenNow(it.key());
    if (now == it.value()) return;
    it.value() = now;
    if (it.key() == skinFile_)
      skinChanged = true;
    else
      changedPictures.push_back(it.key());
  };
  if (all) {
    for (auto it = seen_.begin(); it != seen_.end(); ++it) look(it);
  } else {
    // One watch serves every name of a file (a link to it) and signals under
    // one of them: each name of a signalled file is looked at, found by the
    // file it named (numbers, not names, are compared).
    std::vector<std::pair<dev_t, ino_t>> files;
    std::vector<const TSeen*> looked;
    for (const QString& path : signalled) {
      const auto it = seen_.find(path);
      if (it == seen_.end()) continue;
      if (it->Exists) files.emplace_back(it->Device, it->Inode);
      looked.push_back(&*it);
      look(it);
    }
    for (auto it = seen_.begin(); it != seen_.end(); ++it)
      if (it->Exists && std::find(files.begin(), files.end(), std::pair(it->Device, it->Inode)) != files.end() &&
          std::find(looked.begin(), looked.end(), &*it) == looked.end())
        look(it);
  }

  TSkinDocument& document = document_;
  for (const QString& file : changedPictures) {
    const auto held = std::find_if(missing_.begin(), missing_.end(), [&](const auto& m) { return m.first == file; });
    const std::optional<QString> problem = document.ReloadPicture(file);
    if (!problem) {
      if (held != missing_.end()) missing_.erase(held);
    } else if (held != missing_.end()) {
      held->second = *problem;
    } else {
      missing_.emplace_back(file, *problem);
    }
  }
  ShowMissing();
  if (skinChanged && document.IsOpen()) SkinFileChanged();
  emit Swept();
}

bool TDiskWatch::FolderMoved(const QSet<QString>& parents) const {
  for (const QString& folder : folders_) {
    const bool below = std::any_of(parents.cbegin(), parents.cend(), [&](const QString& parent) {
      return folder.startsWith(parent.endsWith(u'/') ? parent : parent + u'/');
    });
    if (!below) continue;
    // Gone, renamed away or made anew: its watch no longer holds what was there.
    const auto laid = laid_.constFind(folder);
    if (laid == laid_.constEnd() || !SeenNow(folder).SameFile(*laid)) return true;
  }
  return false;
}

void TDiskWatch::ShowMissing() {
  TStatusBar& bar = bar_;
  if (missing_.empty()) return bar.WithdrawNotice(TNotice::Pictures);
  QString text = missing_.front().second;
  if (missing_.size() == 2)
    text += QStringLiteral(" Ein weiteres Bild kann ebenfalls nicht geladen werden.");
  else if (missing_.size() > 2)
    text += QStringLiteral(" %1 weitere Bilder können ebenfalls nicht geladen werden.").arg(missing_.size() - 1);
  bar.SetNotice(TNotice::Pictures, text);
}

void TDiskWatch::SaySkin(TSkinSaid said, const QString& text) {
  skinSaid_ = said;
  bar_.SetNotice(TNotice::SkinFile, text);
}

void TDiskWatch::SkinFileChanged() {
  TSkinDocument& document = document_;
  const QString file = document.SkinFile();
  const QString name = vk::Quoted(QFileInfo(file).fileName());
  const TSeen now = SeenNow(file);
  if (!now.Regular) {
    // A save makes a file that is gone anew, but cannot replace a pipe, a
    // folder or the like, nor write into a folder that is gone.
    const bool saveMakesIt = !now.Exists && QFileInfo(QFileInfo(file).absolutePath()).isDir();
    SaySkin(TSkinSaid::Gone,
            saveMakesIt ? QStringLiteral("%1 gibt es nicht mehr; Speichern legt die Datei neu an.").arg(name)
                        : QStringLiteral("%1 gibt es nicht mehr; dort kann nicht gespeichert werden.").arg(name));
    return;
  }
  // A save of our own, or the same bytes written anew, changes nothing; what
  // was said of a change or of a gone file holds no more.
  if (!ChangedSince(file, document.Stamp())) {
    if (skinSaid_ != TSkinSaid::Told) SaySkin(TSkinSaid::Nothing);
    return;
  }
  if (!document.UndoStack().isClean()) {
    SaySkin(TSkinSaid::Changed,
            QStringLiteral("%1 wurde außerhalb von Velkar geändert; Speichern fragt vor dem Überschreiben.").arg(name));
    return;
  }
  const std::optional<QString> error = reopen_();
  SaySkin(TSkinSaid::Told,
          error ? QStringLiteral("%1 wurde außerhalb von Velkar geändert und kann nicht neu geladen werden: %2")
                      .arg(name, *error)
                : QStringLiteral("%1 wurde außerhalb von Velkar geändert und neu geladen.").arg(name));
}

}  // namespace editor
