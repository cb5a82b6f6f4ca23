#include "editor/DiskWatch.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "editor/EditorWindow.h"
#include "editor/StatusBar.h"
#include "toolkit/ShownText.h"

namespace editor {
namespace {

// Long enough for an image program to finish writing, short enough that a saved
// picture shows within a second.
constexpr int SettleMs = 150;

}  // namespace

TDiskWatch::TDiskWatch(TEditorWindow& window) : QObject(&window), window_(window) {
  settle_.setSingleShot(true);
  settle_.setInterval(SettleMs);
  rewatch_.setSingleShot(true);
  rewatch_.setInterval(0);
  connect(&settle_, &QTimer::timeout, this, &TDiskWatch::Sweep);
  connect(&rewatch_, &QTimer::timeout, this, &TDiskWatch::Rewatch);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));

  TSkinDocument& document = window.Document();
  connect(&document, &TSkinDocument::Opened, this, [this] {
    skinChangeTold_ = false;
    Rewatch();
  });
  connect(&document, &TSkinDocument::FileChanged, this, [this] {
    skinChangeTold_ = false;
    rewatch_.start();
  });
  connect(&document, &TSkinDocument::SlotChanged, &rewatch_, qOverload<>(&QTimer::start));
}

TDiskWatch::TSeen TDiskWatch::SeenNow(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return {};
  return TSeen{true, st.st_dev, st.st_ino, qint64(st.st_size),
               qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void TDiskWatch::Rewatch() {
  const TSkinDocument& document = window_.Document();
  // Sets by hash: the paths of one skin share long beginnings, which ordered
  // comparisons and list searches read again and again.
  QSet<QString> files;
  if (document.IsOpen()) {
    files.insert(document.SkinFile());
    for (int slot = 0; slot < skin::SlotCount; ++slot)
      if (!document.Slot(slot).isEmpty()) files.insert(document.SlotFile(slot));
  }
  QSet<QString> folders;
  for (const QString& file : files) folders.insert(QFileInfo(file).absolutePath());

  QHash<QString, TSeen> seen;
  seen.reserve(files.size());
  for (const QString& file : files) {
    const auto known = seen_.constFind(file);
    seen.insert(file, known != seen_.constEnd() ? *known : SeenNow(file));
  }
  seen_ = std::move(seen);
  skinFile_ = document.IsOpen() ? document.SkinFile() : QString();

  const QStringList watchedFileList = watcher_.files(), watchedFolderList = watcher_.directories();
  QStringList gone;
  for (const QString& path : watchedFileList)
    if (!files.contains(path)) gone << path;
  for (const QString& path : watchedFolderList)
    if (!folders.contains(path)) gone << path;
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  const QSet<QString> watchedFiles(watchedFileList.cbegin(), watchedFileList.cend());
  const QSet<QString> watchedFolders(watchedFolderList.cbegin(), watchedFolderList.cend());
  QStringList added;
  for (const QString& file : files)
    if (!watchedFiles.contains(file) && QFileInfo::exists(file)) added << file;
  for (const QString& folder : folders)
    if (!watchedFolders.contains(folder)) added << folder;
  if (!added.isEmpty()) watcher_.addPaths(added);
}

void TDiskWatch::Sweep() {
  // A drag holds the pointer; what changed is shown once it ends.
  if (window_.IsDragging()) {
    settle_.start();
    return;
  }
  std::vector<QString> changedPictures;
  bool skinChanged = false;
  QStringList rewatched;
  const QStringList watchedFiles = watcher_.files();
  for (auto it = seen_.begin(); it != seen_.end(); ++it) {
    const TSeen now = SeenNow(it.key());
    // A file renamed over the watched one, or written anew, is watched again.
    if (now.Exists && !watchedFiles.contains(it.key())) rewatched << it.key();
    if (now == it.value()) continue;
    it.value() = now;
    if (it.key() == skinFile_)
      skinChanged = true;
    else
      changedPictures.push_back(it.key());
  }
  if (!rewatched.isEmpty()) watcher_.addPaths(rewatched);

  QString missing;
  for (const QString& file : changedPictures)
    if (std::optional<QString> problem = window_.Document().ReloadPicture(file)) missing = *problem;
  if (!missing.isEmpty()) window_.StatusBar()->ShowNotice(missing);
  if (skinChanged) SkinFileChanged();
  emit Swept();
}

void TDiskWatch::SkinFileChanged() {
  TSkinDocument& document = window_.Document();
  const QString file = document.SkinFile();
  // A save of our own, or the same bytes written anew, changes nothing.
  if (!ChangedSince(file, document.Stamp())) return;
  const QString name = vk::Quoted(QFileInfo(file).fileName());
  if (!document.UndoStack().isClean()) {
    if (!skinChangeTold_)
      window_.StatusBar()->ShowNotice(
          QStringLiteral("%1 wurde außerhalb von Velkar geändert; Speichern fragt vor dem Überschreiben.").arg(name));
    skinChangeTold_ = true;
    return;
  }
  const std::optional<QString> error = window_.ReloadSkinFile();
  window_.StatusBar()->ShowNotice(
      error ? QStringLiteral("%1 wurde außerhalb von Velkar geändert und kann nicht neu geladen werden: %2")
                  .arg(name, *error)
            : QStringLiteral("%1 wurde außerhalb von Velkar geändert und neu geladen.").arg(name));
}

}  // namespace editor
