#pragma once
// Loads pictures from files. The file's extension decides whether it is a
// picture the loader knows (".bmp" at least, without regard to case); the file is
// then decoded by Qt's image reader under a fixed allocation limit.

#include <sys/types.h>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "disk/FileStamp.h"

namespace vk {

class EPictureError : public std::runtime_error {
 public:
  EPictureError(QString fileName, QString reason);
  QString FileName;  // the file as asked for
  // A German phrase naming the file's name and what is wrong, fit to follow a
  // colon: "die Datei „stop_up.bmp“ fehlt".
  QString Reason;
  // The whole message for the error box:
  // "Das Bild „/pfad/stop_up.bmp“ kann nicht geladen werden: die Datei „stop_up.bmp“ fehlt."
  QString Message() const;
};

// The size a picture file's header claims, taken wide enough for any header
// (a top-down bitmap's height counted positive); unknown when the header tells
// no usable size.
struct TClaimedSize {
  qint64 Width = 0;
  qint64 Height = 0;
  bool Known() const { return Width > 0 && Height > 0; }
  qint64 Pixels() const;  // saturated, never overflowing
  qint64 Bytes() const;   // at BytesPerPixel, saturated
};

// The one rule for a picture's size, applied from its header before any pixel
// is decoded, wherever a picture is read: by an opening, the pages and
// previews, the picture dialog and the skin check alike. No side may exceed
// MaxPictureSide (a narrow strip of a few bytes' file could otherwise claim
// millions of pixels), one picture may take at most MaxPictureBytes, and all
// pictures of one opening together at most OpeningPictureBudget, at
// BytesPerPixel: a skin that names many huge bitmaps fails at the one that
// crosses the budget.
inline constexpr qint64 BytesPerPixel = 4;
inline constexpr qint64 MaxPictureSide = 16384;
inline constexpr qint64 MaxPictureBytes = qint64(256) << 20;
inline constexpr qint64 OpeningPictureBudget = qint64(1) << 30;
// Whether a picture of `size` may be decoded while `budgetLeft` bytes of the
// opening's budget are left.
bool PictureFits(const TClaimedSize& size, qint64 budgetLeft = OpeningPictureBudget);
// The one text for a picture over any of these limits, naming the size its
// header claims: "die Datei „riesig.bmp“ ist zu groß (laut Dateikopf
// 20000 × 20000 Pixel; erlaubt sind höchstens 16384 Pixel je Seite, 256 MiB
// je Bild und 1024 MiB für alle Bilder einer Öffnung)".
QString PictureTooLargeReason(const QString& fileName, const TClaimedSize& size);

// Throws EPictureError when the file is missing, unreadable, has no known
// picture extension, claims a size over the limits above, or does not decode
// as a picture.
QImage LoadPicture(const QString& fileName);

// The same within `budgetLeft` bytes of the opening's budget: a picture whose
// header claims more is refused before any pixel is decoded, with
// PictureTooLargeReason. `stamp`, when given, receives the stamp of the file as it was
// opened; `claimedBytes` what its header claims at BytesPerPixel.
QImage LoadPicture(const QString& fileName, qint64 budgetLeft, TFileStamp* stamp = nullptr,
                   qint64* claimedBytes = nullptr);

// The picture in `fileBytes`, a whole bitmap file, when it is of the kind the
// loader decodes itself rather than through Qt's reader: 24 bits a pixel, the
// 40-byte information header, uncompressed, stored bottom-up, complete and
// within the limits for one picture. The picture is exactly what Qt's reader
// makes of the file (format, pixels, resolution). Nothing for every other file,
// which LoadPicture gives to Qt's reader.
std::optional<QImage> DecodeCommonBitmap(const QByteArray& fileBytes);

// The same for `fileName`, whose folder is open as `folderFd` and whose
// listing has just shown `name` (its name in that folder) as a regular file: the
// file is opened relative to the folder, without a status call before. Should
// it be gone or another kind of file by now, LoadPicture tells what is wrong.
QImage LoadListedPicture(const QString& fileName, int folderFd, const QByteArray& name, qint64 budgetLeft,
                         TFileStamp* stamp = nullptr, qint64* claimedBytes = nullptr);

// The size that a picture file's header claims, read without decoding the
// pixels; unknown when the file or its header tells nothing usable.
TClaimedSize ClaimedSize(const QString& fileName);

// The extensions that LoadPicture accepts, lower case without dot.
const QStringList& KnownPictureExtensions();

// The size of the picture in `fileName` from its header alone, when the header
// shows that LoadPicture decodes the file: a plain Windows bitmap, uncompressed,
// stored bottom-up, complete and within the loader's limits. Nothing when only
// decoding can tell (other formats, compressed or unusual bitmaps, and every
// faulty file); LoadPicture then gives the answer. Reads a few dozen bytes.
std::optional<QSize> PictureSizeFromHeader(const QString& fileName);

// One look at a picture file: one stat, and for a regular ".bmp" one open and
// one read of its header, no more (a check of many skins looks at thousands).
struct TPictureLook {
  bool Exists = false;        // something is there under this name
  bool Regular = false;       // a regular file (or a link to one)
  std::optional<QSize> Size;  // as PictureSizeFromHeader tells it
};
TPictureLook LookAtPicture(const QString& fileName);
// The same, with the folder's listing telling whether the file is there and
// what it is, and the header read through the listed folder.
class TFolderListing;
TPictureLook LookAtPicture(const QString& fileName, TFolderListing& listing);

// The headers that the looks of one run over many skins have read, each kept
// under its file's device and inode with the file's stamp: skins that share
// their pictures (hard links, copies of a folder made by linking) have each
// header read once, and a file written since is read anew.
class TSeenHeaders {
 public:
  // The size the header read of this very file told (itself nothing when it
  // told none); nothing when it has not been read as it is now.
  std::optional<std::optional<QSize>> Find(const struct stat& st) const;
  // `listed`: the device and inode the folder's listing gave the file (which
  // may differ from its status on some file systems, so they only tell
  // whether asking for the status may find it known).
  void Keep(const struct stat& st, std::optional<QSize> size, dev_t listedDevice, ino_t listedInode);
  bool MayKnow(dev_t listedDevice, ino_t listedInode) const {
    return Listed.contains(TFileId{listedDevice, listedInode});
  }

 private:
  struct TFileId {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const TFileId&) const = default;
  };
  struct TFileIdHash {
    std::size_t operator()(const TFileId& id) const noexcept {
      return std::hash<std::uint64_t>()(std::uint64_t(id.Inode) * 1000003u ^ std::uint64_t(id.Device));
    }
  };
  struct TKnown {
    TFileStamp Stamp;
    // The status change as well: a file written anew within the clock's
    // step and to the same size still shows as changed.
    qint64 ChangedNs = 0;
    std::optional<QSize> Size;
  };
  std::unordered_map<TFileId, TKnown, TFileIdHash> Known;
  std::unordered_set<TFileId, TFileIdHash> Listed;
};

// The same look, where a header already in `seen` costs one status call
// relative to the listed folder in place of an open and a read; a file the
// listing shows as never read is opened at once.
TPictureLook LookAtPicture(const QString& fileName, TFolderListing& listing, TSeenHeaders& seen);

}  // namespace vk
