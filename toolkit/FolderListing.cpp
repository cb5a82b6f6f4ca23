#include "toolkit/FolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vk {

TFolderListing::~TFolderListing() {
  for (auto& [name, folder] : Folders)
    if (folder.Dir) ::closedir(folder.Dir);
}

TFolderListing::TFolder& TFolderListing::Listing(const std::string& folder) {
  const auto known = Folders.find(folder);
  if (known != Folders.end()) return known->second;
  TFolder& listing = Folders[folder];
  const int fd = ::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return listing;
  struct stat st {};
  DIR* dir = ::fstat(fd, &st) == 0 ? ::fdopendir(fd) : nullptr;
  if (!dir) {
    ::close(fd);
    return listing;
  }
  listing.Dir = dir;
  listing.Device = st.st_dev;
  // The names go into one buffer first and are indexed once it is whole, so
  // that no name needs a heap block of its own.
  struct TRead {
    std::size_t At, Size;
    TKind Kind;
    ino_t Inode;
  };
  std::vector<TRead> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const TKind kind = entry->d_type == DT_REG                                  ? TKind::Regular
                       : entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN ? TKind::Unknown
                                                                                : TKind::Other;
    const std::size_t size = std::strlen(entry->d_name);
    entries.push_back({listing.Names.size(), size, kind, entry->d_ino});
    listing.Names.append(entry->d_name, size);
  }
  listing.Entries.reserve(entries.size());
  for (const TRead& entry : entries)
    listing.Entries.emplace(std::string_view(listing.Names).substr(entry.At, entry.Size),
                            std::pair{entry.Kind, entry.Inode});
  return listing;
}

TFolderListing::TFolder* TFolderListing::FolderOf(const QByteArray& path, std::string_view& name) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0 || path.endsWith('/')) return nullptr;
  // The pictures of a skin lie mostly in one folder: it is found again
  // without a new name or a lookup.
  const auto length = static_cast<std::size_t>(slash);
  if (!Last || Last->first.size() != length || Last->first.compare(0, length, path.constData(), length) != 0) {
    const std::string folder(path.constData(), length);
    Listing(folder);
    Last = &*Folders.find(folder);
  }
  if (!Last->second.Dir) return nullptr;
  name = std::string_view(path.constData() + slash + 1, static_cast<std::size_t>(path.size() - slash - 1));
  return &Last->second;
}

TFolderListing::TEntry TFolderListing::Look(const QByteArray& path) {
  std::string_view name;
  const TFolder* folder = FolderOf(path, name);
  if (!folder) return {};
  const auto it = folder->Entries.find(name);
  if (it == folder->Entries.end()) return {TKind::Absent};
  return {it->second.first, folder->Device, it->second.second};
}

int TFolderListing::OpenAt(const QByteArray& path, int flags) {
  std::string_view name;
  const TFolder* folder = FolderOf(path, name);
  if (folder) {
    const auto it = folder->Entries.find(name);
    // The name ends the path, so it ends where the path's bytes end.
    if (it != folder->Entries.end() && it->second.first == TKind::Regular)
      return ::openat(::dirfd(folder->Dir), name.data(), flags | O_NOFOLLOW);
  }
  errno = ENOENT;
  return -1;
}

}  // namespace vk
