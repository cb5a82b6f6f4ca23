#include "disk/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vk {
namespace {

std::size_t NameHash(std::string_view name) noexcept {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace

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
  // The names go into one buffer and are indexed once it is whole, so that no
  // name needs a heap block of its own. The folder is read with the system's
  // own call: a skin's folder of some 200 names fits in one read.
  alignas(dirent64) char buffer[16384];
  for (;;) {
    const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      listing.Names.clear();
      listing.Entries.clear();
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
      listing.Entries.push_back({static_cast<std::uint32_t>(listing.Names.size()), static_cast<std::uint32_t>(size),
                                 kind, static_cast<ino_t>(entry->d_ino)});
      listing.Names.append(entry->d_name, size);
    }
  }
  listing.Fd = fd;
  listing.Device = st.st_dev;
  std::size_t tableSize = 16;
  while (tableSize < 2 * listing.Entries.size()) tableSize *= 2;
  listing.Slots.assign(tableSize, 0);
  const std::string_view names = listing.Names;
  for (std::uint32_t i = 0; i < listing.Entries.size(); ++i) {
    const TFolder::TListed& entry = listing.Entries[i];
    std::size_t j = NameHash(names.substr(entry.At, entry.Size)) & (tableSize - 1);
    while (listing.Slots[j] != 0) j = (j + 1) & (tableSize - 1);
    listing.Slots[j] = i + 1;
  }
  return listing;
}

const TFolderListing::TFolder::TListed* TFolderListing::TFolder::Find(std::string_view name) const noexcept {
  if (Slots.empty()) return nullptr;
  const std::size_t mask = Slots.size() - 1;
  for (std::size_t j = NameHash(name) & mask; Slots[j] != 0; j = (j + 1) & mask) {
    const TListed& entry = Entries[Slots[j] - 1];
    if (std::string_view(Names).substr(entry.At, entry.Size) == name) return &entry;
  }
  return nullptr;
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
  if (Last->second.Fd < 0) return nullptr;
  name = std::string_view(path.constData() + slash + 1, static_cast<std::size_t>(path.size() - slash - 1));
  return &Last->second;
}

TFolderListing::TEntry TFolderListing::Look(const QByteArray& path) {
  std::string_view name;
  const TFolder* folder = FolderOf(path, name);
  if (!folder) return {};
  const TFolder::TListed* entry = folder->Find(name);
  if (!entry) return {TKind::Absent};
  return {entry->Kind, folder->Device, entry->Inode};
}

int TFolderListing::OpenAt(const QByteArray& path, int flags) {
  std::string_view name;
  const TFolder* folder = FolderOf(path, name);
  if (folder) {
    const TFolder::TListed* entry = folder->Find(name);
    // The name ends the path, so it ends where the path's bytes end.
    if (entry && entry->Kind == TKind::Regular) return ::openat(folder->Fd, name.data(), flags | O_NOFOLLOW);
  }
  errno = ENOENT;
  return -1;
}

int TFolderListing::StatAt(const QByteArray& path, struct stat& st) {
  std::string_view name;
  const TFolder* folder = FolderOf(path, name);
  if (folder) {
    const TFolder::TListed* entry = folder->Find(name);
    if (entry && entry->Kind == TKind::Regular) return ::fstatat(folder->Fd, name.data(), &st, AT_SYMLINK_NOFOLLOW);
  }
  errno = ENOENT;
  return -1;
}

}  // namespace vk
