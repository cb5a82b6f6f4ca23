// The loader decodes the commonest bitmap kind itself (24 bits a pixel, the
// 40-byte header, uncompressed, bottom-up). What it makes must be exactly what
// Qt's reader makes of the same bytes, and every other file must be left to Qt.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "disk/PictureLoader.h"
#include "tests/support/BitmapCorpus.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/FileBytes.h"

using namespace testing_support;

namespace {

QImage QtReads(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setDecideFormatFromContent(false);
  return reader.read();
}

// Pixels, format, size and resolution as Qt's reader gives them.
void ExpectAsQt(const QImage& ours, const QByteArray& bytes) {
  const QImage qt = QtReads(bytes);
  ASSERT_FALSE(qt.isNull());
  EXPECT_EQ(ours.format(), qt.format());
  EXPECT_EQ(ours.size(), qt.size());
  EXPECT_TRUE(ours == qt) << "the pixels differ";
  EXPECT_EQ(ours.dotsPerMeterX(), qt.dotsPerMeterX());
  EXPECT_EQ(ours.dotsPerMeterY(), qt.dotsPerMeterY());
}

// A 24-bit bitmap of random bytes, padding bytes included, so that a pixel
// taken from the wrong place or a padding byte read as a pixel shows.
QByteArray Random24(int width, int height, int gap = 0, qint64 perMetreX = 0, qint64 perMetreY = 0) {
  const int stride = (width * 24 + 31) / 32 * 4;
  QByteArray pixels(stride * height, '\0');
  for (char& byte : pixels) byte = char(QRandomGenerator::global()->bounded(256));
  QByteArray bytes = BitmapBytes(width, height, 24, 0, QByteArray(gap, '\x5a') + pixels);
  Put32(bytes, 10, 54 + gap);
  Put32(bytes, 38, perMetreX);
  Put32(bytes, 42, perMetreY);
  return bytes;
}

}  // namespace

TEST(CommonBitmap, DecodesAsQtDoes) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  std::vector<Case> cases;
  // Every row padding (widths 1 to 5), one row and several.
  for (int width = 1; width <= 5; ++width)
    for (int height : {1, 3}) cases.push_back({"sizes", Random24(width, height)});
  cases.push_back({"pixels after a gap", Random24(7, 4, 10)});
  cases.push_back({"resolution", Random24(6, 2, 0, 2835, 3780)});
  cases.push_back({"negative resolution", Random24(3, 3, 0, -5, -1)});
  cases.push_back({"bytes after the pixels", Random24(4, 2) + QByteArray(9, '\x11')});
  cases.push_back({"a wide picture", Random24(961, 3)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QImage> ours = vk::DecodeCommonBitmap(c.bytes);
    ASSERT_TRUE(ours.has_value());
    ExpectAsQt(*ours, c.bytes);
  }
}

TEST(CommonBitmap, LeavesEveryOtherFileToQt) {
  const QByteArray common = Random24(4, 3);
  QByteArray topDown = common;
  Put32(topDown, 22, -3);
  QByteArray coreHeader = common, v5Header = common, twoPlanes = common, coloursUsed = common, early = common;
  Put32(coreHeader, 14, 12);
  Put32(v5Header, 14, 124);
  twoPlanes[26] = 2;
  Put32(coloursUsed, 46, 2);
  Put32(early, 10, 40);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"top-down", topDown},
      {"32 bits", BitmapBytes(2, 2, 32, 0, QByteArray(16, '\x7f'))},
      {"16 bits", BitmapBytes(2, 2, 16, 0, QByteArray(8, '\x7f'))},
      {"colour masks", BitmapBytes(2, 2, 24, 3, QByteArray(16, '\x7f'))},
      {"run-length", BitmapBytes(2, 2, 24, 1, QByteArray(16, '\x7f'))},
      {"a byte short", common.chopped(1)},
      {"another header", v5Header},
      {"the old header", coreHeader},
      {"two planes", twoPlanes},
      {"colours named", coloursUsed},
      {"pixels inside the header", early},
      {"no header", common.left(30)},
      {"no bitmap", QByteArray("PNG") + common.mid(3)},
  };
  for (const auto& c : cases) EXPECT_FALSE(vk::DecodeCommonBitmap(c.bytes).has_value()) << c.name;
}

TEST(CommonBitmap, EveryCorpusBitmapItTakesAsQtDoes) {
  int taken = 0;
  for (const char* sub : {"b", "g"}) {
    const QDir folder = sub == std::string("b") ? VELKAR_CORPUS_FOLDER("b") : VELKAR_CORPUS_FOLDER("g");
    for (const QString& name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name)) {
      SCOPED_TRACE(name.toStdString());
      const QByteArray bytes = ReadFile(folder.filePath(name));
      const std::optional<QImage> ours = vk::DecodeCommonBitmap(bytes);
      if (!ours) continue;
      ++taken;
      ExpectAsQt(*ours, bytes);
    }
  }
  EXPECT_GT(taken, 0) << "no corpus bitmap is of the kind the loader decodes itself";
}

TEST(CommonBitmap, TheLoaderKeepsItsRules) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("knopf.bmp"));
  const QByteArray bytes = Random24(30, 20);
  WriteFile(path, bytes);
  qint64 claimed = 0;
  ExpectAsQt(vk::LoadPicture(path, vk::OpeningPictureBudget, nullptr, &claimed), bytes);
  EXPECT_EQ(claimed, 30 * 20 * vk::BytesPerPixel);
  // The opening's budget still counts from the header.
  try {
    vk::LoadPicture(path, 30 * 20 * vk::BytesPerPixel - 1);
    ADD_FAILURE() << "a picture over the budget was decoded";
  } catch (const vk::EPictureError& error) {
    EXPECT_EQ(error.Reason, vk::PictureTooLargeReason(path, {30, 20}));
  }
}
