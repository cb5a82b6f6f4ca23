#pragma once
// Decoded pictures by file, so that every distinct bitmap file is decoded once
// and every control that shows it shares the same pixels.

#include <QHash>
#include <QImage>
#include <QString>

namespace vk {

class TPictureCache {
 public:
  // The picture of `fileName`, decoded through LoadPicture on first use; throws
  // EPictureError as LoadPicture does, and then remembers nothing.
  QImage Load(const QString& fileName);
  // The picture already decoded for `fileName`, or nullptr.
  const QImage* Find(const QString& fileName) const {
    const auto found = pictures_.constFind(fileName);
    return found == pictures_.constEnd() ? nullptr : &*found;
  }
  void Put(const QString& fileName, const QImage& picture) { pictures_.insert(fileName, picture); }
  void Clear() { pictures_.clear(); }
  int Count() const { return static_cast<int>(pictures_.size()); }

 private:
  QHash<QString, QImage> pictures_;
};

}  // namespace vk
