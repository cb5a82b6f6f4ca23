#pragma once
// Making the folders a file is to be stored in, so that they outlast a crash as
// the file does: each folder made is flushed into the folder that holds it, as
// the store flushes a renamed file into its folder.

#include <string>

#include "store/FileStatus.h"

namespace store {

// The folder that holds `Path` ("/" for a top folder, "." for a bare name).
std::string FolderOf(const std::string& Path);

// Flushes `Folder`, so that an entry made or renamed in it reaches the disk;
// a failure changes nothing for the caller, whose entry is there either way.
void FlushFolder(const std::string& Folder) noexcept;

// Makes `Folder` and every folder above it that is missing (mode 0700 when
// `Private`, else 0777 less the umask), flushing each new one into its parent.
// Succeeds when the folder is there at the end; a file in its way gives
// FolderRefused with ENOTDIR or EEXIST, any other refusal its error number.
TFileStatus MakeFolders(const std::string& Folder, bool Private) noexcept;

}  // namespace store
