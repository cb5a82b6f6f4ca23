#pragma once
// Loads pictures from files. The file's extension decides whether it is a
// picture the loader knows (".bmp" at least, without regard to case); the file is
// then decoded by Qt's image reader under a fixed allocation limit.

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "toolkit/FileStamp.h"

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

// Throws EPictureError when the file is missing, unreadable, has no known
// picture extension, or does not decode as a picture.
QImage LoadPicture(const QString& fileName);

// The same, calling `beforeDecoding` (when given) with the number of pixels
// that the file's header claims (as ClaimedPixels tells) before any pixel is
// decoded, from the file already open; it may throw EPictureError to refuse the
// picture. `stamp`, when given, receives the stamp of the file as it was opened.
QImage LoadPicture(const QString& fileName, const std::function<void(qint64 claimedPixels)>& beforeDecoding,
                   TFileStamp* stamp = nullptr);

// The number of pixels that a picture file's header claims, read without
// decoding the pixels (a top-down bitmap counts its absolute height); 0 when
// the file or its header tells nothing usable.
qint64 ClaimedPixels(const QString& fileName);

// What all pictures of one opening may take together, at four bytes a pixel.
// Each picture is checked from its header before it is decoded, so a skin that
// names many huge bitmaps fails at the one that crosses the budget; the skin
// check counts the same way.
inline constexpr qint64 BytesPerPixel = 4;
inline constexpr qint64 OpeningPictureBudget = qint64(1) << 30;
// "die Datei „huge.bmp“ überschreitet die Grenze von 1024 MiB für alle Bilder einer Öffnung"
QString OverBudgetReason(const QString& fileName);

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

}  // namespace vk
