#pragma once
// Bitmaps made by the tests: files of a plain colour, and bytes laid out field
// by field for headers no image writer would make.

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

namespace testing_support {

// Writes `value` as the little-endian 32-bit field at `at`, as a bitmap's
// header holds its numbers.
void Put32(QByteArray& bytes, int at, qint64 value);

// The bytes of a Windows bitmap with a 40-byte header and a palette of
// `colours` entries (entry i is i*16 red, 255 - i*16 green, i blue), followed
// by `pixels` as they are; the header states what the arguments say, true or not.
QByteArray BitmapBytes(int width, int height, int bitCount, int compression = 0, const QByteArray& pixels = {},
                       int colours = 0);

// The bytes Qt's own writer makes of `image`.
QByteArray BmpBytes(const QImage& image);

// A 32-bit picture of one colour.
QImage PlainImage(QSize size, QRgb colour);

// Writes a 32-bit bitmap file of one colour; returns its full path. The
// calling test fails when it cannot be written.
QString WriteBmp(const QString& path, QSize size, QRgb colour);

}  // namespace testing_support
