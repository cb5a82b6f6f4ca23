#pragma once
// What a folder holds, from one reading of it. A skin names some 180
// pictures, nearly all in its own folder: one listing answers whether each is
// there and is a plain file, where a look at each would cost a call of the
// system per picture, and the files are then opened relative to the folder,
// so the system walks only their last name, not the whole path again.

#include <sys/stat.h>
#include <sys/types.h>
#include <QByteArray>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vk {

class TFolderListing {
 public:
  enum class TKind {
    Absent,   // the folder lists no such name
    Regular,  // a plain file
    Other,    // a folder, pipe, device or socket
    Unknown,  // a symbolic link, an entry of unknown kind, or a folder that could not be listed
  };
  struct TEntry {
    TKind Kind = TKind::Unknown;
    dev_t Device = 0;
    ino_t Inode = 0;
  };

  TFolderListing() = default;
  TFolderListing(const TFolderListing&) = delete;
  TFolderListing& operator=(const TFolderListing&) = delete;
  ~TFolderListing();

  // What the listing of the path's folder says of it; Unknown leaves the
  // look to the caller.
  TEntry Look(const QByteArray& path);
  // Opens a file that Look found Regular, relative to its listed folder,
  // with `flags`; -1 with errno set otherwise.
  int OpenAt(const QByteArray& path, int flags);
  // The stat of a file that Look found Regular, taken relative to its listed
  // folder without following a link; -1 with errno set otherwise.
  int StatAt(const QByteArray& path, struct stat& st);

 private:
  struct TFolder {
    int Fd = -1;  // kept open for opening relative to it
    dev_t Device = 0;
    std::string Names;  // every name listed, one after the other
    struct TListed {
      std::uint32_t At, Size;  // the name in Names
      TKind Kind;
      ino_t Inode;
    };
    std::vector<TListed> Entries;
    // Open addressing over Entries by the name's hash: the entry's number + 1,
    // 0 for a free slot; at most half full. A table of its own rather than a
    // map, so that a listing costs two heap blocks, not one per name.
    std::vector<std::uint32_t> Slots;
    const TListed* Find(std::string_view name) const noexcept;
  };
  // The listed folder of `path` and where its last name begins.
  TFolder* FolderOf(const QByteArray& path, std::string_view& name);
  TFolder& Listing(const std::string& folder);
  std::unordered_map<std::string, TFolder> Folders;
  // The folder asked for last (elements of an unordered_map keep their place).
  std::pair<const std::string, TFolder>* Last = nullptr;
};

}  // namespace vk
