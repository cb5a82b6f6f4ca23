#include "toolkit/PictureLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace vk {
namespace {

// Qt refuses to allocate more than this for one picture; a damaged header that
// claims a huge bitmap then fails instead of exhausting memory. 256 MB holds a
// 8192 x 8192 picture at 32 bits with room to spare, far beyond any skin bitmap.
constexpr int kAllocationLimitMB = 256;
// A header may claim a size whose pixels would still fit the limit in a narrow
// strip (1 x 60000000); no skin bitmap comes near these bounds.
constexpr int kMaxSide = 16384;

QString Quoted(const QString& text) { return QStringLiteral("„") + text + QStringLiteral("“"); }

QString NamePart(const QString& fileName) { return QFileInfo(fileName).fileName(); }

QString BuildMessage(const QString& fileName, const QString& reason) {
  return QStringLiteral("Das Bild ") + Quoted(fileName) + QStringLiteral(" kann nicht geladen werden: ") + reason +
         QStringLiteral(".");
}

// The decoder for each known extension; Qt's reader then does not guess from
// the content, so a ".bmp" is read as a Windows bitmap and nothing else.
QByteArray FormatFor(const QString& suffix) {
  if (suffix == QLatin1String("dib")) return "bmp";
  if (suffix == QLatin1String("jpg")) return "jpeg";
  return suffix.toLatin1();
}

[[noreturn]] void Fail(const QString& fileName, const QString& what) {
  throw EPictureError(fileName, QStringLiteral("die Datei ") + Quoted(NamePart(fileName)) + QLatin1Char(' ') + what);
}

}  // namespace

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
      const QString suffix = QString::fromLatin1(ext);
      if (supported.contains(FormatFor(suffix))) list << suffix;
    }
    if (!list.contains(QLatin1String("bmp"))) list.prepend(QStringLiteral("bmp"));
    return list;
  }();
  return known;
}

QImage LoadPicture(const QString& fileName) {
  // A file that is not there is the commonest fault (a bitmap missing beside
  // its skin), so it is told before anything about the file's name.
  const QFileInfo info(fileName);
  if (fileName.isEmpty() || !info.exists()) Fail(fileName, QStringLiteral("fehlt"));
  if (info.isDir() || !info.isReadable()) Fail(fileName, QStringLiteral("kann nicht gelesen werden"));
  const QString suffix = info.suffix().toLower();
  if (!KnownPictureExtensions().contains(suffix)) Fail(fileName, QStringLiteral("hat keine bekannte Bilddateiendung"));

  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) Fail(fileName, QStringLiteral("kann nicht gelesen werden"));

  QImageReader::setAllocationLimit(kAllocationLimitMB);
  QImageReader reader(&file, FormatFor(suffix));
  reader.setDecideFormatFromContent(false);
  const QSize claimed = reader.size();
  if (claimed.isValid() && (claimed.width() > kMaxSide || claimed.height() > kMaxSide))
    Fail(fileName, QStringLiteral("ist kein lesbares Bild (%1 × %2 Pixel sind zu groß)")
                       .arg(claimed.width())
                       .arg(claimed.height()));
  QImage image;
  if (!reader.read(&image) || image.isNull()) Fail(fileName, QStringLiteral("ist kein lesbares Bild"));
  return image;
}

}  // namespace vk
