#pragma once
// What loading or storing a skin file returns: how it went and, where the system
// refused, its error number. The store hands this back from every operation on a
// file, so that no caller has to read errno after it.

#include <cstdint>

namespace store {

// How loading or storing a file went. Where the system refused, Error holds its
// error number (ELOOP for a loop of symbolic links, ENOSPC for a full disk).
struct TFileStatus {
  enum TFault : std::uint8_t {
    None,           // loaded whole, or stored
    Missing,        // loading: there is no such file yet; a store creates it
    Folder,         // a folder stands where the file should be
    NotRegular,     // a pipe, device or socket: never read, never replaced
    HoldsNul,       // loading: a NUL byte ends the text before the end of the file
    Unreadable,     // loading: the file is there but cannot be read
    FileRefused,    // storing: the file itself could not be written
    FolderRefused,  // storing: the new file could not be made or named in the folder
    TooLarge,       // loading: the file is larger than MaxSkinFileBytes and was not read
  };
  TFault Fault = None;
  int Error = 0;
  bool Ok() const noexcept { return Fault == None; }
  explicit operator bool() const noexcept { return Ok(); }
};

}  // namespace store
