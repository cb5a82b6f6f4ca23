#pragma once
// What tells a file's content apart without reading it: whether it is there,
// its size and its modification time to the nanosecond. Taken from one status
// call, or from the status of a file already open, so that a picture's stamp
// belongs to the very file that was decoded.

#include <sys/stat.h>
#include <QtGlobal>

namespace vk {

struct TFileStamp {
  bool Exists = false;
  qint64 Size = -1;
  qint64 ModifiedNs = 0;  // since the epoch
  bool operator==(const TFileStamp&) const = default;
};

inline TFileStamp StampOfStatus(const struct stat& st) {
  return TFileStamp{true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace vk
