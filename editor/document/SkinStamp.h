#pragma once
// What tells whether a skin file changed since the editor read or wrote it: the
// file's identity (device and inode), its size and modification time, and a
// hash of its bytes. Identity and times decide quickly that nothing changed;
// where they differ, the bytes decide, so that a file written anew with the
// same text (a save elsewhere, a copy back) does not count as a change.

#include <sys/types.h>
#include <QString>
#include <QtGlobal>
#include <string_view>

namespace editor {

struct TSkinStamp {
  bool Known = false;  // false: there is nothing to compare with
  dev_t Device = 0;
  ino_t Inode = 0;
  qint64 Size = -1;
  qint64 ModifiedNs = 0;
  quint64 Hash = 0;  // of the bytes
  // A NUL byte ends the text that the readers see: whatever stands behind it
  // is not in the lines that a save writes.
  bool HoldsNul = false;
};

// The stamp of `file` as it is now; not Known when it is no readable regular
// file. Opened without waiting, as every file the editor reads.
TSkinStamp StampOfFile(const QString& file);

// The stamp of `file` right after `text` was stored into it: the file's identity
// and times as they are now, the hash of the text.
TSkinStamp StampOfStored(const QString& file, std::string_view text);

// Whether `file` now holds other bytes than when `known` was taken. A file that
// is gone or no regular file has nothing that a save could overwrite, and a
// stamp that is not Known nothing to compare: neither counts as changed.
bool ChangedSince(const QString& file, const TSkinStamp& known);

}  // namespace editor
