#pragma once
// The atomic file store: replaces a skin file by new text so that, as far as the
// file system allows, the file is either as it was or complete, and nothing that
// the old file carried besides its bytes is lost.

#include <string>
#include <string_view>

#include "store/FileStatus.h"

namespace store {

// Replaces FileName by Text. Usually the file is either as it was or complete:
// the text goes to a new file in the same folder, is flushed to disk and renamed
// over the target, taking the target's permission bits, owner, group and extended
// attributes (ACLs among them). The target's own inode is written in place,
// flushed, instead when renaming would lose something: the file has other hard
// links, its owner, group or an extended attribute cannot be given to a new file,
// or the folder refuses new files while the file itself is writable. A symbolic
// link is followed and the file it names is written. Anything but a regular file
// is refused untouched. With ResetAttributes, the owner first gets write
// permission on an existing target (a failure there does not matter).
// The new file's name is short and the same for every save of one target, so
// that a save killed before its rename leaves a file that the next save of that
// target recognises and removes; a save in progress holds a lock on it.
// The rename reaches the disk with the folder, which is flushed at the end -
// unless FlushTheFolder is false: a caller storing several files into one
// folder then flushes it once, with FlushFolder, when all are stored.
TFileStatus StoreText(const std::string& FileName, std::string_view Text, bool ResetAttributes,
                      bool FlushTheFolder = true) noexcept;

}  // namespace store
