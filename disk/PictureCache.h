#pragma once
// Decoded pictures by file, so that every distinct bitmap file is decoded once
// and every control that shows it shares the same pixels. A picture is reused
// only while its file keeps the size and modification time it had when it was
// decoded, so a bitmap changed beside the editor shows as it is now, and one
// that vanished is reported; pictures that no control shows any more are let go.

#include <QHash>
#include <QImage>
#include <QString>

#include "disk/FileStamp.h"

namespace vk {

// The file's stamp as it is now (a link counts as the file it names); one
// status call.
TFileStamp StampOf(const QString& fileName);

class TPictureCache {
 public:
  // The picture of `fileName`: the one decoded before if the file is unchanged,
  // else decoded afresh through LoadPicture; throws EPictureError as LoadPicture
  // does, and then forgets the file.
  QImage Load(const QString& fileName);
  // The same, refusing a picture to be decoded whose header claims more than
  // `budget` bytes leave beside the other pictures held (EPictureError with the
  // size rule's reason, vk::PictureTooLargeReason).
  QImage Load(const QString& fileName, qint64 budget);
  // The stamp of the file as it was when its held picture was decoded; the
  // file as it is now when no picture of it is held.
  TFileStamp StampHeld(const QString& fileName) const {
    const auto found = pictures_.constFind(fileName);
    return found == pictures_.constEnd() ? StampOf(fileName) : found->Stamp;
  }
  // The picture already decoded for `fileName`, or nullptr; the file is not
  // looked at (within one opening every file is decoded once).
  const QImage* Find(const QString& fileName) const {
    const auto found = pictures_.constFind(fileName);
    return found == pictures_.constEnd() ? nullptr : &found->Picture;
  }
  // Remembers a picture decoded from a file whose stamp, taken before the
  // decoding, was `stamp`.
  void Put(const QString& fileName, const QImage& picture, const TFileStamp& stamp) {
    pictures_.insert(fileName, Entry{picture, stamp});
  }
  // The same with the file's stamp as it is now, for a picture just decoded.
  void Put(const QString& fileName, const QImage& picture) { Put(fileName, picture, StampOf(fileName)); }
  // Lets go of every picture that nothing outside the cache shares any more.
  void DropUnshown();
  void Clear() { pictures_.clear(); }
  int Count() const { return static_cast<int>(pictures_.size()); }
  // What the held pictures take at four bytes a pixel.
  qint64 Bytes() const;

 private:
  struct Entry {
    QImage Picture;
    TFileStamp Stamp;
  };
  QImage LoadChecked(const QString& fileName, qint64 budget);
  QHash<QString, Entry> pictures_;
};

}  // namespace vk
