#include "app/ProgramIcon.h"

#include <QFile>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace velkar {

QImage ProgramPicture(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);

  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 64 x 64 grid and scaled, so every size shows the same picture.
  p.scale(size / 64.0, size / 64.0);

  // The skin's outer frame: a dark, slightly raised plate.
  QLinearGradient plate(0, 2, 0, 62);
  plate.setColorAt(0.0, QColor(0x46, 0x5a, 0x80));
  plate.setColorAt(1.0, QColor(0x1b, 0x22, 0x35));
  p.setPen(QPen(QColor(0x0e, 0x12, 0x1d), 1.5));
  p.setBrush(plate);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

  // A thin highlight along the top edge gives the plate its bevel.
  p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(3.5, 3.5, 57, 57), 10.5, 10.5);

  // The face of the skin, where the host draws its page.
  QLinearGradient face(0, 8, 0, 46);
  face.setColorAt(0.0, QColor(0xf4, 0xf7, 0xfb));
  face.setColorAt(1.0, QColor(0xbf, 0xcb, 0xdc));
  p.setPen(QPen(QColor(0x12, 0x18, 0x26), 1.0));
  p.setBrush(face);
  p.drawRoundedRect(QRectF(8, 8, 48, 38), 5, 5);

  // The "V", as a shape rather than a glyph, so it needs no font.
  QPainterPath v;
  v.moveTo(14.5, 12);
  v.lineTo(23.5, 12);
  v.lineTo(32, 32.5);
  v.lineTo(40.5, 12);
  v.lineTo(49.5, 12);
  v.lineTo(37, 42);
  v.lineTo(27, 42);
  v.closeSubpath();
  QLinearGradient amber(0, 12, 0, 42);
  amber.setColorAt(0.0, QColor(0xff, 0xb3, 0x2e));
  amber.setColorAt(1.0, QColor(0xe0, 0x5a, 0x10));
  p.setPen(QPen(QColor(0x5a, 0x24, 0x05), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(amber);
  p.drawPath(v);

  // The player bar below the face: a track, partly filled, as in the player view.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x0b, 0x0f, 0x18));
  p.drawRoundedRect(QRectF(10, 50.5, 44, 6), 3, 3);
  QLinearGradient fill(0, 51, 0, 56);
  fill.setColorAt(0.0, QColor(0x7d, 0xe3, 0x8c));
  fill.setColorAt(1.0, QColor(0x2e, 0xa0, 0x4a));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(11, 51.5, 27, 4), 2, 2);
  p.setBrush(QColor(0xf4, 0xf7, 0xfb));
  p.drawEllipse(QPointF(38, 53.5), 3.2, 3.2);

  p.end();
  return image;
}

namespace {

// The build renders the picture at the icon theme's sizes and compiles the
// files in, so that the program draws nothing at start.
QString RenderedFile(int size) { return QStringLiteral(":/velkar/icons/%1x%1/apps/velkar.png").arg(size); }

constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int Largest = 256;

// The icon's pictures, each read from its file only when somebody asks for a
// pixmap of that size: QIcon::addFile reads every file at once, and the
// window's icon is set before the window first shows.
class TRenderedIconEngine : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
    const QSize wanted = size * scale;
    int side = Largest;
    for (int s : IconSizes)
      if (s >= wanted.width() && s >= wanted.height()) {
        side = s;
        break;
      }
    QPixmap& picture = pictures_[side];
    if (picture.isNull()) picture = QPixmap::fromImage(RenderedPicture(side));
    QPixmap out = picture.size() == wanted || wanted.isEmpty()
                      ? picture
                      : picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(scale);
    return out;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  // Every size is made, scaled from the next larger picture where the build
  // rendered none of that size.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int s : IconSizes) sizes << QSize(s, s);
    return sizes;
  }
  QIconEngine* clone() const override { return new TRenderedIconEngine(*this); }
  QString key() const override { return QStringLiteral("velkar-rendered"); }

 private:
  std::map<int, QPixmap> pictures_;
};

}  // namespace

QImage RenderedPicture(int size) {
  QImage rendered(RenderedFile(size));
  if (rendered.isNull()) return ProgramPicture(size);
  return rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QIcon ProgramIcon() { return QIcon(new TRenderedIconEngine); }

}  // namespace velkar
