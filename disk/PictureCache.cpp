#include "disk/PictureCache.h"

#include <sys/stat.h>
#include <QFile>

#include "disk/PictureLoader.h"

namespace vk {

TFileStamp StampOf(const QString& fileName) {
  struct stat st {};
  if (fileName.isEmpty() || ::stat(QFile::encodeName(fileName).constData(), &st) != 0) return {};
  return StampOfStatus(st);
}

QImage TPictureCache::Load(const QString& fileName) { return LoadChecked(fileName, -1); }

QImage TPictureCache::Load(const QString& fileName, qint64 budget) { return LoadChecked(fileName, budget); }

// `budget` below 0: no budget beyond the size rule's limits for one picture.
QImage TPictureCache::LoadChecked(const QString& fileName, qint64 budget) {
  const auto found = pictures_.constFind(fileName);
  if (found != pictures_.constEnd()) {
    const TFileStamp now = StampOf(fileName);
    if (now.Exists && found->Stamp == now) return found->Picture;
  }
  pictures_.remove(fileName);
  // The stamp of the file as opened for decoding, not of whatever stands there later.
  TFileStamp stamp;
  QImage picture = LoadPicture(fileName, budget < 0 ? OpeningPictureBudget : budget - Bytes(), &stamp);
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
  for (const Entry& entry : pictures_) bytes += qint64(entry.Picture.width()) * entry.Picture.height() * BytesPerPixel;
  return bytes;
}

}  // namespace vk
