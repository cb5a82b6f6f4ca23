#include "toolkit/PictureCache.h"

#include "toolkit/PictureLoader.h"

namespace vk {

QImage TPictureCache::Load(const QString& fileName) {
  if (const QImage* known = Find(fileName)) return *known;
  QImage picture = LoadPicture(fileName);
  pictures_.insert(fileName, picture);
  return picture;
}

}  // namespace vk
