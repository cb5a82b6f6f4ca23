#include "toolkit/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vk {

TFolderListing::~TFolderListing() {
  for (auto& [name, folder] : Folders)
    if (folder.Fd >= 0) ::close(folder.Fd);
}

TFolderListing::TFolder& TFolderListing::Listing(const std::string& folder) {
  const auto known = Folders.find(folder);
  if (known != Folders.end()) return known->second;
  TFolder& listing = Folders[folder];
  const int fd = ::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return listing;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return listing;
  }
  // The names go into one buffer first and are indexed once it is whole, so
  // that no name needs a heap block of its own. The folder is read with the
  // system's own call: a skin's folder of some 200 names fits in one read.
  struct TRead {
    std::size_t At, Size;
    TKind Kind;
    ino_t Inode;
  };
  std::vector<TRead> entries;
  alignas(dirent64) char buffer[16384];
  for (;;) {
    const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return listing;
    }
    if (got == 0) break;
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const TKind kind = entry->d_type == DT_REG                                  ? TKind::Regular
                         : entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN ? TKind::Unknown
                                                                                  : TKind::Other;
      const std::size_t size = std::strlen(entry->d_name);
      entries.push_back({listing.Names.size(), size, kind, static_cast<ino_t>(entry->d_ino)});
      listing.Names.append(entry->d_name, size);
    }
  }
  listing.Fd = fd;
  listing.Device = st.st_dev;
  listing.Entries.reserve(entries.size());
  for (const TRead& entry : entries)
    listing.Entries.emplace(std::string_view(listing.Names).substr(entry.At, entry.Size),
                            std::pair{entry.Kind, entry.Inode});
  return listing;
}

TFolderListing::TFolder* TFolderListing::FolderOf(const QByteArray& path, std::string_view& name) {
  const qsizetype slash = path.lastIndexOf('/');
  // Such a path gives no folder and last name to look up, so Look answers Unknown. "/a.bmp" passes
  // with slash 0 and an empty folder name, which Listing opens as "/".
  if (slash < 0 || path.endsWith('/')) return nullptr;
  // The pictures of a skin lie mostly in one folder: it is found again
  // without a new name or a lookup.
  const auto length = static_cast<std::size_t>(slash);
  if (!Last || Last->first.size() != length || Last->first.compare(0, length, path.constData(), length) != 0) {
    const std::string folder(path.constData(), length);
    Listing(folder);
    Last = &*Folders.find(folder);
  }
  if (Last->second.Fd < 0) return nullptr;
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
      return ::openat(folder->Fd, name.data(), flags | O_NOFOLLOW);
  }
  errno = ENOENT;
  return -1;
}

}  // namespace vk
