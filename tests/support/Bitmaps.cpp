/*
 * Makes test bitmaps in two ways: header fields laid down byte by byte, which need not agree with
 * the pixels, and plain pictures that Qt fills and saves.
 */
#include "Bitmaps.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace testing_support {

void Put32(QByteArray& bytes, int at, qint64 value) {
  // The lowest byte goes first and bits above 32 are dropped, so -1 becomes four FF bytes.
  for (int i = 0; i < 4; ++i) bytes[at + i] = char((quint64(value) >> (8 * i)) & 0xFF);
}

QByteArray BitmapBytes(int width, int height, int bitCount, int compression, const QByteArray& pixels, int colours) {
  // File header, info header and four bytes per palette entry: 16 colours put the pixels at 118.
  const int offset = 14 + 40 + 4 * colours;
  QByteArray bytes(offset, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 2, offset + pixels.size());
  Put32(bytes, 10, offset);
  Put32(bytes, 14, 40);
  Put32(bytes, 18, width);
  Put32(bytes, 22, height);
  bytes[26] = 1;
  bytes[28] = char(bitCount);
  Put32(bytes, 30, compression);
  Put32(bytes, 34, pixels.size());
  Put32(bytes, 46, colours);
  for (int i = 0; i < colours; ++i) {
    bytes[54 + 4 * i] = char(i);
    bytes[55 + 4 * i] = char(255 - i * 16);
    bytes[56 + 4 * i] = char(i * 16);
  }
  return bytes + pixels;
}

QByteArray BmpBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

QImage PlainImage(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QString WriteBmp(const QString& path, QSize size, QRgb colour) {
  // A failed save marks the test as failed but does not stop it; the path is still returned.
  EXPECT_TRUE(PlainImage(size, colour).save(path, "BMP")) << path.toStdString();
  return path;
}

}  // namespace testing_support
