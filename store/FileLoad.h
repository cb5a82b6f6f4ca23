#pragma once
// Loading a skin file into lines. Only regular files are opened, and without
// waiting, so that a pipe never blocks; what went wrong comes back with the lines.

#include <cstdint>
#include <string>
#include <vector>

#include "store/FileStatus.h"
#include "store/TextLines.h"

namespace store {

// Skins are tens of kilobytes; a file larger than this is refused before it is
// read, so that no file can make a reader hold gigabytes.
inline constexpr std::uint64_t MaxSkinFileBytes = std::uint64_t(64) << 20;

struct TLoadedFile {
  std::vector<std::string> Lines;
  // Whether the whole file was loaded, and if not, why.
  TFileStatus Status;
};

// The file's lines, cut as SplitLines cuts them (a NUL byte ends the text). A file
// that cannot be read (missing, a folder, no permission, larger than
// MaxSkinFileBytes) gives no lines.
TLoadedFile LoadFile(const std::string& FileName) noexcept;

// The lines alone, as copies.
std::vector<std::string> LoadLines(const std::string& FileName) noexcept;

// The same lines held compactly, for the readers and the check.
struct TLoadedText {
  TTextLines Lines;
  TFileStatus Status;
};
TLoadedText LoadText(const std::string& FileName) noexcept;

// The bytes of a regular file that is not a link, up to `Limit`: opened without
// following a link and without waiting, its kind and size taken from the open
// file before anything is read. A link (to anything) and a pipe, device or
// socket give NotRegular, a folder Folder, a larger file TooLarge; none of them
// is read.
TFileStatus ReadPlainFile(const std::string& FileName, std::string& Out, std::uint64_t Limit) noexcept;

}  // namespace store
