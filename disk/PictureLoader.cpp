#include "disk/PictureLoader.h"

#include "disk/FolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "disk/FileCheck.h"
#include "disk/ShownText.h"

namespace vk {
namespace {

// Qt refuses to allocate more than this for one picture, a last guard behind
// the size rule, which is checked from the header before Qt is asked.
constexpr int kAllocationLimitMB = static_cast<int>(MaxPictureBytes >> 20);

QString NamePart(const QString& fileName) { return QFileInfo(fileName).fileName(); }

QString BuildMessage(const QString& fileName, const QString& reason) {
  return QStringLiteral("Das Bild ") + Quoted(fileName) + QStringLiteral(" kann nicht geladen werden: ") + reason +
         QStringLiteral(".");
}

// The decoder for each known extension; Qt's reader then does not guess from
// the content, so a ".bmp" is read as a Windows bitmap and nothing else.
QByteArray FormatFor(const QString& suffix) {
  if (suffix == QStringLiteral("dib")) return "bmp";
  if (suffix == QStringLiteral("jpg")) return "jpeg";
  return suffix.toLatin1();
}

// Throws the loader's error: `what` follows the file's name ("fehlt"), or is
// the whole reason when `named` is false.
[[noreturn]] void Fail(const QString& fileName, const QString& what, bool named = true) {
  throw EPictureError(
      fileName, named ? QStringLiteral("die Datei ") + Quoted(NamePart(fileName)) + QLatin1Char(' ') + what : what);
}

quint32 Le32(const QByteArray& bytes, int at) {
  quint32 value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
quint16 Le16(const QByteArray& bytes, int at) {
  return static_cast<quint16>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Whether run-length coded pixels reach their end-of-bitmap code (0, 1) before
// the data ends. Qt's reader stops quietly where the data stops and leaves the
// rest of the picture as it was, so a cut-off file would open part black.
bool RunLengthComplete(const QByteArray& data, qint64 bitCount) {
  const qsizetype size = data.size();
  qsizetype at = 0;
  while (at + 2 <= size) {
    const int count = static_cast<unsigned char>(data[at]);
    const int code = static_cast<unsigned char>(data[at + 1]);
    at += 2;
    if (count > 0) continue;  // a run of one value
    switch (code) {
      case 0:
        continue;  // end of line
      case 1:
        return true;  // end of bitmap
      case 2:
        at += 2;
        continue;  // jump by the next two bytes
      default: {
        // An absolute run of `code` pixels, padded to an even number of bytes.
        const qsizetype bytes = bitCount == 8 ? code : (code + 1) / 2;
        at += bytes + (bytes & 1);
      }
    }
  }
  return false;
}

// Qt's bitmap reader fills the rows that a cut-off file lacks with blank pixels
// and reports success, so a bitmap truncated in transfer would open as a half
// empty picture. For uncompressed bitmaps the header tells how many bytes the
// pixels take; a shorter file is refused. Run-length coded ones must reach
// their end-of-bitmap code.
void CheckBitmapComplete(QIODevice& file, const QString& fileName) {
  const QByteArray head = file.peek(34);
  if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') return;  // Qt says what is wrong
  // A header cut off part-way would otherwise read as a blank picture.
  const quint32 infoSize = head.size() >= 18 ? Le32(head, 14) : 0;
  const qint64 headerEnd = 14 + (infoSize >= 12 && infoSize <= 4096 ? qint64(infoSize) : 4);
  if (file.size() < headerEnd || head.size() < 26)
    Fail(fileName,
         QStringLiteral("ist unvollständig (%1 von %2 Bytes)").arg(file.size()).arg(std::max<qint64>(headerEnd, 26)));
  const qint64 pixelOffset = Le32(head, 10);
  qint64 width = 0, height = 0, bitCount = 0, compression = 0;
  if (infoSize == 12) {  // OS/2 core header
    // Signed, as Qt reads them: a negative height is a top-down bitmap.
    width = static_cast<qint16>(Le16(head, 18));
    height = static_cast<qint16>(Le16(head, 20));
    bitCount = Le16(head, 24);
  } else if (infoSize >= 40 && head.size() >= 34) {
    width = static_cast<qint32>(Le32(head, 18));
    height = static_cast<qint32>(Le32(head, 22));
    bitCount = Le16(head, 28);
    compression = Le32(head, 30);
  } else {
    return;
  }
  const bool runLength = (compression == 1 && bitCount == 8) || (compression == 2 && bitCount == 4);
  if (runLength) {
    if (!file.seek(pixelOffset)) Fail(fileName, QStringLiteral("kann nicht gelesen werden"));
    const QByteArray pixels = file.readAll();
    file.seek(0);
    if (!RunLengthComplete(pixels, bitCount))
      Fail(fileName, QStringLiteral("ist unvollständig (die Bilddaten enden vor ihrer Endemarke)"));
    return;
  }
  const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
  const bool knownDepth =
      bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
  if (!uncompressed || !knownDepth || width <= 0 || width > MaxPictureSide || height == 0 ||
      std::abs(height) > MaxPictureSide)
    return;
  const qint64 stride = (width * bitCount + 31) / 32 * 4;
  const qint64 needed = pixelOffset + stride * std::abs(height);
  if (file.size() < needed)
    Fail(fileName, QStringLiteral("ist unvollständig (%1 von %2 Bytes)").arg(file.size()).arg(needed));
}

// The size a reader tells, with a top-down bitmap's negative height made
// positive (taken wide, so that the lowest int has one too); invalid when the
// header tells no usable size.
QSize AbsoluteSize(const QSize& told) {
  const qint64 height = told.height() < 0 ? -qint64(told.height()) : qint64(told.height());
  if (told.width() <= 0 || height == 0 || height > std::numeric_limits<int>::max()) return {};
  return QSize(told.width(), static_cast<int>(height));
}

// Files up to this size are read whole with one call and decoded from memory:
// the reader's small reads, seeks and status calls would each cost a system
// call, which for the small pictures of a skin costs more than the decoding.
// Larger files are decoded from the file as it is read.
constexpr qint64 kReadWholeBytes = qint64(8) << 20;

// The first `size` bytes of the open file `fd`; false on a read error. A file
// that is shorter by now gives what it has.
bool ReadWhole(int fd, qint64 size, QByteArray& bytes) {
  bytes.resize(size);
  qint64 done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(size - done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += got;
  }
  bytes.truncate(done);
  return true;
}

// Opens `file` on `fileName` as the loader does: a regular file only, tested
// and opened without waiting, so that a pipe put in its place never blocks.
bool OpenRegular(QFile& file, const QString& fileName) {
  const TOpenedFile opened = OpenRegularFile(fileName);
  if (opened.Problem != TFileProblem::None) return false;
  if (file.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(opened.Fd);
  return false;
}

constexpr int kHead = 54;  // file header and the 40-byte info header

// The size a plain bitmap's first kHead bytes tell, for a file of `fileSize` bytes.
std::optional<QSize> SizeFromHead(const QByteArray& head, qint64 fileSize) {
  if (head.size() < kHead || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  const quint32 infoSize = Le32(head, 14);
  const qint64 width = static_cast<qint32>(Le32(head, 18));
  const qint64 height = static_cast<qint32>(Le32(head, 22));
  const quint32 planes = Le16(head, 26), bitCount = Le16(head, 28);
  const quint32 compression = Le32(head, 30), coloursUsed = Le32(head, 46);
  // Only the forms every bitmap writer uses; anything else goes to the decoder.
  if (infoSize != 40 && infoSize != 108 && infoSize != 124) return std::nullopt;
  if (planes != 1 || compression != 0) return std::nullopt;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return std::nullopt;
  if (width <= 0 || height <= 0 || !PictureFits({width, height})) return std::nullopt;
  const qint64 colours = bitCount <= 8 ? (coloursUsed ? qint64(coloursUsed) : qint64(1) << bitCount) : 0;
  if ((bitCount <= 8 && coloursUsed > (1u << bitCount)) || (bitCount > 8 && coloursUsed != 0)) return std::nullopt;
  const qint64 pixelOffset = Le32(head, 10);
  if (pixelOffset < 14 + qint64(infoSize) + colours * 4) return std::nullopt;
  const qint64 stride = (width * bitCount + 31) / 32 * 4;
  if (fileSize < pixelOffset + stride * height) return std::nullopt;
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

// The size a bitmap's header claims, from its first 26 bytes: the width and
// height fields as Qt's reader reads them (16 bits in the old 12-byte header,
// 32 in the later ones; signed, a negative height being a top-down bitmap).
// Read here rather than asked of Qt, whose reader refuses to tell a size past
// its own bound, so that such a file would only be "kein lesbares Bild".
TClaimedSize BitmapClaim(const QByteArray& head) {
  if (head.size() < 26 || head[0] != 'B' || head[1] != 'M') return {};
  const quint32 infoSize = Le32(head, 14);
  qint64 width = 0, height = 0;
  if (infoSize == 12) {
    width = static_cast<qint16>(Le16(head, 18));
    height = static_cast<qint16>(Le16(head, 20));
  } else if (infoSize >= 16) {
    width = static_cast<qint32>(Le32(head, 18));
    height = static_cast<qint32>(Le32(head, 22));
  }
  if (width <= 0 || height == 0) return {};
  return {width, height < 0 ? -height : height};
}

}  // namespace

// The bitmap kind that nearly every skin is made of, decoded here rather than by
// Qt's reader: 24 bits a pixel, the 40-byte information header, uncompressed,
// stored bottom-up and complete (SizeFromHead). Qt's reader goes through a
// device, reads each row into a buffer of its own and takes every pixel through
// colour masks; from the file's bytes, already read whole, each row is made in
// one pass. What it makes is exactly what Qt's reader makes of such a file: a
// picture in Format_RGB32, opaque, with the header's resolution.
std::optional<QImage> DecodeCommonBitmap(const QByteArray& bytes) {
  const std::optional<QSize> size = SizeFromHead(bytes, bytes.size());
  if (!size || Le32(bytes, 14) != 40 || Le16(bytes, 28) != 24) return std::nullopt;
  QImage image(*size, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;  // out of memory: Qt's reader says so
  const qsizetype width = size->width();
  const qsizetype stride = (width * 24 + 31) / 32 * 4;
  const auto* row = reinterpret_cast<const uchar*>(bytes.constData()) + Le32(bytes, 10);
  uchar* const bits = image.bits();
  const qsizetype perLine = image.bytesPerLine();
  for (int y = size->height() - 1; y >= 0; --y, row += stride) {
    auto* out = reinterpret_cast<quint32*>(bits + y * perLine);
    // Each pixel's three bytes taken with one load of four (little-endian:
    // blue, green, red, and the next pixel's first byte, which the alpha
    // replaces); the row's last pixel byte by byte, as its fourth byte may lie
    // past the file's end.
    const qsizetype last = width - 1;
    for (qsizetype x = 0; x < last; ++x) {
      quint32 pixel;
      std::memcpy(&pixel, row + 3 * x, sizeof pixel);
      out[x] = qFromLittleEndian(pixel) | 0xff000000u;
    }
    const uchar* end = row + 3 * last;
    out[last] = 0xff000000u | end[0] | (quint32(end[1]) << 8) | (quint32(end[2]) << 16);
  }
  // As Qt's reader: the header's pixels per metre, where it tells any.
  image.setDotsPerMeterX(static_cast<qint32>(Le32(bytes, 38)));
  image.setDotsPerMeterY(static_cast<qint32>(Le32(bytes, 42)));
  return image;
}

namespace {

TClaimedSize ClaimOf(const QSize& told) {
  const QSize size = AbsoluteSize(told);
  return size.isValid() ? TClaimedSize{size.width(), size.height()} : TClaimedSize{};
}

}  // namespace

qint64 TClaimedSize::Pixels() const {
  if (!Known()) return 0;
  if (Height > std::numeric_limits<qint64>::max() / Width) return std::numeric_limits<qint64>::max();
  return Width * Height;
}

qint64 TClaimedSize::Bytes() const {
  const qint64 pixels = Pixels();
  if (pixels > std::numeric_limits<qint64>::max() / BytesPerPixel) return std::numeric_limits<qint64>::max();
  return pixels * BytesPerPixel;
}

bool PictureFits(const TClaimedSize& size, qint64 budgetLeft) {
  if (size.Width > MaxPictureSide || size.Height > MaxPictureSide) return false;
  // Within the sides the product cannot overflow; the check asks this for every bitmap it looks at.
  const qint64 bytes = size.Known() ? size.Width * size.Height * BytesPerPixel : 0;
  return bytes <= std::min(MaxPictureBytes, budgetLeft);
}

QString PictureTooLargeReason(const QString& fileName, const TClaimedSize& size) {
  return QStringLiteral(
             "die Datei %1 ist zu groß (laut Dateikopf %2 × %3 Pixel; erlaubt sind höchstens %4 Pixel je Seite, "
             "%5 MiB je Bild und %6 MiB für alle Bilder einer Öffnung)")
      .arg(Quoted(NamePart(fileName)))
      .arg(size.Width)
      .arg(size.Height)
      .arg(MaxPictureSide)
      .arg(MaxPictureBytes >> 20)
      .arg(OpeningPictureBudget >> 20);
}

TClaimedSize ClaimedSize(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (!KnownPictureExtensions().contains(suffix)) return {};
  QFile file;
  if (!OpenRegular(file, fileName)) return {};
  if (FormatFor(suffix) == "bmp")
    if (const TClaimedSize claim = BitmapClaim(file.peek(26)); claim.Known()) return claim;
  QImageReader reader(&file, FormatFor(suffix));
  reader.setDecideFormatFromContent(false);
  return ClaimOf(reader.size());
}

EPictureError::EPictureError(QString fileName, QString reason)
    : std::runtime_error(BuildMessage(fileName, reason).toStdString()),
      FileName(std::move(fileName)),
      Reason(std::move(reason)) {}

QString EPictureError::Message() const { return BuildMessage(FileName, Reason); }

const QStringList& KnownPictureExtensions() {
  // Windows bitmaps are what skins name; the others are formats that Qt's own
  // readers decode and that the classic toolkit's picture knew as well (icons)
  // or that users commonly hold. Only those the installed Qt can decode count.
  static const QStringList known = [] {
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    QStringList list;
    for (const char* ext : {"bmp", "dib", "png", "jpg", "jpeg", "gif", "ico"}) {
      const QString suffix = QString::fromUtf8(ext);
      if (supported.contains(FormatFor(suffix))) list << suffix;
    }
    if (!list.contains(QStringLiteral("bmp"))) list.prepend(QStringLiteral("bmp"));
    return list;
  }();
  return known;
}

QImage LoadPicture(const QString& fileName) { return LoadPicture(fileName, OpeningPictureBudget); }

namespace {
QImage LoadOpened(const QString& fileName, const TOpenedFile& opened, qint64 budgetLeft, TFileStamp* stamp,
                  qint64* claimedBytes);
}  // namespace

QImage LoadPicture(const QString& fileName, qint64 budgetLeft, TFileStamp* stamp, qint64* claimedBytes) {
  // Only a regular file is opened, so a pipe or device never blocks the window.
  return LoadOpened(fileName, OpenRegularFile(fileName), budgetLeft, stamp, claimedBytes);
}

QImage LoadListedPicture(const QString& fileName, int folderFd, const QByteArray& name, qint64 budgetLeft,
                         TFileStamp* stamp, qint64* claimedBytes) {
  const TOpenedFile opened = OpenListedRegularFile(folderFd, name);
  // Gone or replaced since the listing: the path tells what is wrong.
  if (opened.Problem != TFileProblem::None) return LoadPicture(fileName, budgetLeft, stamp, claimedBytes);
  return LoadOpened(fileName, opened, budgetLeft, stamp, claimedBytes);
}

namespace {

QImage LoadOpened(const QString& fileName, const TOpenedFile& opened, qint64 budgetLeft, TFileStamp* stamp,
                  qint64* claimedBytes) {
  // A file that is not there is the commonest fault (a bitmap missing beside
  // its skin), so it is told before anything about the file's name.
  switch (opened.Problem) {
    case TFileProblem::None:
      break;
    case TFileProblem::Missing:
      Fail(fileName, QStringLiteral("fehlt"));
    case TFileProblem::NotRegular:
      Fail(fileName, QStringLiteral("ist keine gewöhnliche Datei"));
    case TFileProblem::LinkLoop:
      Fail(fileName, QStringLiteral("ist eine Schleife symbolischer Verknüpfungen"));
    case TFileProblem::Unreadable:
      if (opened.Error != EACCES && opened.Error != EPERM)
        Fail(fileName, QStringLiteral("kann nicht gelesen werden (%1)").arg(SystemReason(opened.Error)));
      [[fallthrough]];
    case TFileProblem::Folder:
      Fail(fileName, QStringLiteral("kann nicht gelesen werden"));
  }
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (!KnownPictureExtensions().contains(suffix)) {
    ::close(opened.Fd);
    Fail(fileName, QStringLiteral("hat keine bekannte Bilddateiendung"));
  }
  if (stamp) *stamp = opened.Stamp;
  QByteArray bytes;
  QBuffer inMemory(&bytes);
  QFile onDisk;
  const bool small = opened.Stamp.Size <= kReadWholeBytes;
  if (small) {
    const bool read = ReadWhole(opened.Fd, opened.Stamp.Size, bytes);
    ::close(opened.Fd);
    if (!read) Fail(fileName, QStringLiteral("kann nicht gelesen werden"));
    inMemory.open(QIODevice::ReadOnly);
  } else if (!onDisk.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(opened.Fd);
    Fail(fileName, QStringLiteral("kann nicht gelesen werden"));
  }
  QIODevice& file = small ? static_cast<QIODevice&>(inMemory) : onDisk;

  // The size rule comes first, from the header alone: a file that claims too
  // much is told so whatever else is wrong with it.
  const bool bitmap = FormatFor(suffix) == "bmp";
  TClaimedSize claim = bitmap ? BitmapClaim(file.peek(26)) : TClaimedSize{};
  // A bitmap's information header has one of the lengths its versions define
  // (12 and 64 for OS/2, 16 for its short form, 40, 52, 56, 108 and 124 for
  // Windows). Qt reads a header of any other length as one of them and then
  // takes colour masks it never set: the same file gave another picture on
  // each decode.
  if (bitmap) {
    const QByteArray head = file.peek(18);
    if (head.size() == 18 && head[0] == 'B' && head[1] == 'M') {
      const quint32 infoSize = Le32(head, 14);
      constexpr quint32 known[] = {12, 16, 40, 52, 56, 64, 108, 124};
      if (std::find(std::begin(known), std::end(known), infoSize) == std::end(known))
        Fail(
            fileName,
            QStringLiteral("ist kein lesbares Bild (der Bitmap-Kopf hat die unbekannte Länge %1 Bytes)").arg(infoSize));
    }
  }
  // The commonest bitmap, held whole in memory, is decoded from its bytes
  // (DecodeCommonBitmap); its header told the size, which the budget is
  // checked against as below.
  if (bitmap && small && claim.Known()) {
    if (!PictureFits(claim, budgetLeft)) Fail(fileName, PictureTooLargeReason(fileName, claim), false);
    if (std::optional<QImage> common = DecodeCommonBitmap(bytes)) {
      if (claimedBytes) *claimedBytes = claim.Bytes();
      return *std::move(common);
    }
  }
  // One reader tells the size from the header and then decodes: the header is
  // read once, and the device stands where the decoder goes on from.
  QImageReader::setAllocationLimit(kAllocationLimitMB);
  QImageReader reader(&file, FormatFor(suffix));
  reader.setDecideFormatFromContent(false);
  // Qt reports a top-down bitmap's height as negative; the picture is as high
  // as its absolute value.
  const QSize claimed = AbsoluteSize(reader.size());
  if (!claim.Known()) claim = ClaimOf(claimed);
  if (claim.Known() && !PictureFits(claim, budgetLeft)) Fail(fileName, PictureTooLargeReason(fileName, claim), false);
  if (claimedBytes) *claimedBytes = claim.Bytes();
  if (bitmap) {
    // The check reads the file from its start; the decoder goes on from where
    // the header left it.
    const qint64 at = file.pos();
    if (!file.seek(0)) Fail(fileName, QStringLiteral("kann nicht gelesen werden"));
    CheckBitmapComplete(file, fileName);
    if (!file.seek(at)) Fail(fileName, QStringLiteral("kann nicht gelesen werden"));
  }
  // The cleared picture below is made outside Qt's allocation limit; the size
  // rule has held it to the reader's size already, unless the two disagree.
  if (claimed.isValid() && !PictureFits(ClaimOf(claimed), budgetLeft))
    Fail(fileName, PictureTooLargeReason(fileName, ClaimOf(claimed)), false);
  // Qt's bitmap reader leaves pixels that a run-length bitmap skips as the
  // memory held before, and rows that the data lacks; decoding into a cleared
  // picture of the right size and format makes them black, so the same file
  // always shows the same picture. Only the plainest bitmap, held whole in
  // memory, goes without: stored bottom-up, uncompressed, at 24 or 32 bits a
  // pixel, complete, its pixels where its header says. The decoder then writes
  // every row whole, and a row of such a picture is its pixels and nothing
  // besides, so clearing would only pass over the memory once more.
  const bool everyByteWritten =
      small && SizeFromHead(bytes, bytes.size()) == claimed && (Le16(bytes, 28) == 24 || Le16(bytes, 28) == 32);
  QImage image;
  const QImage::Format format = reader.imageFormat();
  if (claimed.isValid() && format != QImage::Format_Invalid) {
    image = QImage(claimed, format);
    if (!image.isNull() && !(everyByteWritten && image.bytesPerLine() == qsizetype(claimed.width()) * 4)) image.fill(0);
  }
  if (!reader.read(&image) || image.isNull()) Fail(fileName, QStringLiteral("ist kein lesbares Bild"));
  // Indices beyond a short palette have no colour; give them black.
  if (image.format() == QImage::Format_Indexed8 && image.colorCount() < 256) {
    QList<QRgb> colours = image.colorTable();
    colours.resize(256, qRgb(0, 0, 0));
    image.setColorTable(colours);
  }
  return image;
}

// Whether FormatFor would take the name's suffix for a bitmap ("bmp" or
// "dib" in any case), without making file information to ask.
bool IsBitmapName(const QByteArray& name) {
  const qsizetype dot = name.lastIndexOf('.');
  if (dot < 0 || dot < name.lastIndexOf('/')) return false;
  const QByteArray suffix = name.mid(dot + 1).toLower();
  return suffix == "bmp" || suffix == "dib";
}

}  // namespace

std::optional<QSize> PictureSizeFromHeader(const QString& fileName) {
  if (FormatFor(QFileInfo(fileName).suffix().toLower()) != "bmp") return std::nullopt;
  QFile file;
  if (!OpenRegular(file, fileName)) return std::nullopt;
  return SizeFromHead(file.read(kHead), file.size());
}

TPictureLook LookAtPicture(const QString& fileName) {
  TPictureLook look;
  const QByteArray name = QFile::encodeName(fileName);
  struct stat st {};
  if (fileName.isEmpty() || ::stat(name.constData(), &st) != 0) return look;
  look.Exists = true;
  look.Regular = S_ISREG(st.st_mode);
  if (!look.Regular || FormatFor(QFileInfo(fileName).suffix().toLower()) != "bmp") return look;
  // Without waiting and without a second look: should a pipe have taken the
  // file's place since, the read finds nothing and the decoder is asked.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return look;
  QByteArray head(kHead, Qt::Uninitialized);
  const ssize_t got = ::read(fd, head.data(), kHead);
  ::close(fd);
  if (got != kHead) return look;
  look.Size = SizeFromHead(head, static_cast<qint64>(st.st_size));
  return look;
}

TPictureLook LookAtPicture(const QString& fileName, TFolderListing& listing) {
  const QByteArray name = QFile::encodeName(fileName);
  const TFolderListing::TEntry entry = fileName.isEmpty() ? TFolderListing::TEntry{} : listing.Look(name);
  switch (entry.Kind) {
    case TFolderListing::TKind::Absent:
      return {};
    case TFolderListing::TKind::Other:
      return {true, false, std::nullopt};
    case TFolderListing::TKind::Unknown:
      return LookAtPicture(fileName);
    case TFolderListing::TKind::Regular:
      break;
  }
  TPictureLook look{true, true, std::nullopt};
  if (!IsBitmapName(name)) return look;
  const int fd = listing.OpenAt(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // Replaced since the listing (by a link, say): looked at on its own.
  if (fd < 0) return LookAtPicture(fileName);
  // A skin's buttons are small files: one read of a few pages takes the
  // header and, ending short of the buffer, tells the file's size as well,
  // which only a larger file is asked with fstat. (A read that ended short
  // before the file's end would make a whole picture look incomplete; it is
  // then decoded, which tells the truth.)
  char buffer[8192];
  ssize_t got = -1;
  do got = ::read(fd, buffer, sizeof buffer);
  while (got < 0 && errno == EINTR);
  qint64 size = got;
  struct stat st {};
  if (got == static_cast<ssize_t>(sizeof buffer)) size = ::fstat(fd, &st) == 0 ? static_cast<qint64>(st.st_size) : -1;
  ::close(fd);
  if (got >= kHead && size >= 0) look.Size = SizeFromHead(QByteArray::fromRawData(buffer, kHead), size);
  return look;
}

namespace {

qint64 ChangedNsOf(const struct stat& st) { return qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec; }

}  // namespace

std::optional<std::optional<QSize>> TSeenHeaders::Find(const struct stat& st) const {
  const auto known = Known.find(TFileId{st.st_dev, st.st_ino});
  if (known == Known.end() || known->second.Stamp != StampOfStatus(st) || known->second.ChangedNs != ChangedNsOf(st))
    return std::nullopt;
  return known->second.Size;
}

void TSeenHeaders::Keep(const struct stat& st, std::optional<QSize> size, dev_t listedDevice, ino_t listedInode) {
  Known[TFileId{st.st_dev, st.st_ino}] = TKnown{StampOfStatus(st), ChangedNsOf(st), size};
  Listed.insert(TFileId{listedDevice, listedInode});
}

TPictureLook LookAtPicture(const QString& fileName, TFolderListing& listing, TSeenHeaders& seen) {
  const QByteArray name = QFile::encodeName(fileName);
  const TFolderListing::TEntry entry = fileName.isEmpty() ? TFolderListing::TEntry{} : listing.Look(name);
  // Only a listed plain bitmap is worth remembering; the rest is looked at as ever.
  if (entry.Kind != TFolderListing::TKind::Regular || !IsBitmapName(name)) return LookAtPicture(fileName, listing);
  struct stat st {};
  TPictureLook look{true, true, std::nullopt};
  if (seen.MayKnow(entry.Device, entry.Inode)) {
    // Replaced since the listing (by a link, say): looked at on its own.
    if (listing.StatAt(name, st) != 0 || !S_ISREG(st.st_mode)) return LookAtPicture(fileName);
    if (const std::optional<std::optional<QSize>> known = seen.Find(st)) {
      look.Size = *known;
      return look;
    }
  }
  const int fd = listing.OpenAt(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return LookAtPicture(fileName);
  // The header is kept under the status of the file it was read from, which
  // may have replaced the one listed or looked at above.
  char head[kHead];
  ssize_t got = -1;
  const bool opened = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (opened) {
    do got = ::read(fd, head, sizeof head);
    while (got < 0 && errno == EINTR);
  }
  ::close(fd);
  if (!opened) return LookAtPicture(fileName);
  // A short read leaves the answer to the decoder, and is not remembered.
  if (got != kHead) return look;
  look.Size = SizeFromHead(QByteArray::fromRawData(head, kHead), static_cast<qint64>(st.st_size));
  seen.Keep(st, look.Size, entry.Device, entry.Inode);
  return look;
}

}  // namespace vk
