#include "toolkit/PictureCache.h"

#include <QFileInfo>

#include "toolkit/PictureLoader.h"

namespace vk {

TFileStamp StampOf(const QString& fileName) {
  QFileInfo info(fileName);
  info.setCaching(false);
  if (!info.exists()) return {};
  return TFileStamp{true, info.size(), info.lastModified()};
}

QImage TPictureCache::Load(const QString& fileName) {
  const TFileStamp stamp = StampOf(fileName);
  const auto found = pictures_.constFind(fileName);
  if (found != pictures_.constEnd() && stamp.Exists && found->Stamp == stamp) return found->Picture;
  pictures_.remove(fileName);
  QImage picture = LoadPicture(fileName);
  pictures_.insert(fileName, Entry{picture, stamp});
  return picture;
}

void TPictureCache::DropUnshown() {
  // A QImage shared with a control is not detached; the cache's copy alone is.
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->Picture.isDetached())
      it = pictures_.erase(it);
    else
      ++it;
  }
}

qint64 TPictureCache::Bytes() const {
  qint64 bytes = 0;
  for (const Entry& entry : pictures_) bytes += qint64(entry.Picture.width()) * entry.Picture.height() * 4;
  return bytes;
}

}  // namespace vk
