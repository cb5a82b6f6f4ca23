/*
 * Climbs from the wanted folder to the nearest one that exists, then makes the missing ones from
 * the outermost inward, flushing each parent right after its mkdir. MakeFolders lets no exception
 * out: running out of memory becomes a FolderRefused status.
 */
#include "store/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace store {
std::string FolderOf(const std::string& Path) {
  const std::size_t slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

void FlushFolder(const std::string& Folder) noexcept {
  const int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

TFileStatus MakeFolders(const std::string& Folder, bool Private) noexcept {
  try {
    std::string folder = Folder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) return {TFileStatus::FolderRefused, ENOENT};
    // The missing folders, the innermost first.
    std::vector<std::string> missing;
    // With only "a" there, "a/b/c" puts "a/b/c" and then "a/b" into missing.
    for (std::string at = folder;; at = FolderOf(at)) {
      struct stat st {};
      if (::stat(at.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return {TFileStatus::FolderRefused, ENOTDIR};
        break;
      }
      if (errno != ENOENT) return {TFileStatus::FolderRefused, errno};
      missing.push_back(at);
      // FolderOf gives "/" and "." back unchanged, so without this stop the climb would never end.
      if (at == "/" || at == ".") break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      // EEXIST passes because another process may have made the folder since the stat, or "a//b"
      // may have listed both "a/" and "a". The stat after the loop decides whether a folder is
      // really there.
      if (::mkdir(it->c_str(), Private ? 0700 : 0777) != 0 && errno != EEXIST)
        return {TFileStatus::FolderRefused, errno};
      FlushFolder(FolderOf(*it));
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return {TFileStatus::FolderRefused, errno};
    if (!S_ISDIR(st.st_mode)) return {TFileStatus::FolderRefused, EEXIST};
    return {};
  } catch (...) {
    return {TFileStatus::FolderRefused, ENOMEM};
  }
}

}  // namespace store
