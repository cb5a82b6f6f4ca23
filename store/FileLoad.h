#pragma once
// Loading a skin file into lines. Only regular files are opened, and without
// waiting, so that a pipe never blocks; what went wrong comes back with the lines.

#include <string>
#include <vector>

#include "store/FileStatus.h"

namespace store {

struct TLoadedFile {
  std::vector<std::string> Lines;
  // Whether the whole file was loaded, and if not, why.
  TFileStatus Status;
};

// The file's lines, cut as SplitLines cuts them (a NUL byte ends the text). A file
// that cannot be read (missing, a folder, no permission) gives no lines.
TLoadedFile LoadFile(const std::string& FileName) noexcept;

// The lines alone, for the readers, which report nothing about their file.
std::vector<std::string> LoadLines(const std::string& FileName) noexcept;

}  // namespace store
