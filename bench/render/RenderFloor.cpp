// The least a render of a skin's pages must do, for `render_bench`: decode
// each distinct picture once, draw every picture at its place on its page,
// and write each page as a PNG (Qt's default compression, as the program
// writes them), each file written, flushed and renamed, the folder flushed
// once at the end.
//
//   render_floor DESCRIPTION FOLDER
//
// DESCRIPTION (made by `render_bench --describe`) holds for each page a line
// "page NAME WIDTH HEIGHT", then one line per picture drawn on it, in the order
// drawn: "FILE<TAB>X<TAB>Y<TAB>WIDTH<TAB>HEIGHT" (FILE percent-encoded).

#include <fcntl.h>
#include <unistd.h>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <vector>

namespace {

struct TPlaced {
  QByteArray File;
  QRect Place;
};

struct TPage {
  QByteArray Name;
  QSize Size;
  std::vector<TPlaced> Pictures;
};

bool WriteDurably(const QByteArray& folder, const QByteArray& name, const QByteArray& bytes) {
  const QByteArray target = folder + '/' + name, temp = target + ".tmp";
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd >= 0 && ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size() &&
         ::fsync(fd) == 0 && ::close(fd) == 0 && ::rename(temp.constData(), target.constData()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  QFile in(QFile::decodeName(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) return 2;
  std::vector<TPage> pages;
  for (const QByteArray& line : in.readAll().split('\n')) {
    const QList<QByteArray> f = line.split(line.startsWith("page ") ? ' ' : '\t');
    if (line.startsWith("page ") && f.size() == 4) {
      pages.push_back({f[1], QSize(f[2].toInt(), f[3].toInt()), {}});
    } else if (f.size() == 5 && !pages.empty()) {
      pages.back().Pictures.push_back(
          {QByteArray::fromPercentEncoding(f[0]), QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt())});
    }
  }
  QHash<QByteArray, QImage> decoded;
  const QByteArray folder = argv[2];
  for (const TPage& page : pages) {
    QImage picture(page.Size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      for (const TPlaced& placed : page.Pictures) {
        auto known = decoded.find(placed.File);
        if (known == decoded.end())
          known = decoded.insert(placed.File, QImageReader(QFile::decodeName(placed.File), "bmp").read());
        // A picture larger than its control shows only what the control covers.
        painter.drawImage(placed.Place.topLeft(), *known, QRect(QPoint(), placed.Place.size()));
      }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG") || !WriteDurably(folder, page.Name, bytes)) return 1;
  }
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) return 1;
  std::printf("%zu pages, %lld pictures decoded\n", pages.size(), static_cast<long long>(decoded.size()));
  return 0;
}
