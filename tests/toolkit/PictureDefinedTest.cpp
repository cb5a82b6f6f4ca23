// Every picture that loads is fully defined, and what the editor shows matches
// the file as it is on disk now: run-length bitmaps that skip pixels (top-down
// ones too), cut-off run-length data, the picture dialog's preview and the
// cache of decoded pictures.
#include <gtest/gtest.h>

#include <malloc.h>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "disk/PictureCache.h"
#include "disk/PictureLoader.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/FileBytes.h"
#include "toolkit/PicturePreview.h"

using namespace testing_support;

namespace {

QByteArray Codes(std::initializer_list<int> codes) {
  QByteArray bytes;
  for (int c : codes) bytes.append(char(c));
  return bytes;
}

QString ReasonOf(const QString& path) {
  try {
    vk::LoadPicture(path);
  } catch (const vk::EPictureError& e) {
    return e.Reason;
  }
  return "geladen";
}

// Decodes `path` twice, each time with fresh heap memory filled differently
// (glibc's perturbation; a no-op under the sanitizers' allocator).
std::pair<QImage, QImage> DecodeOnDifferentHeaps(const QString& path) {
  mallopt(M_PERTURB, 0x55);
  QImage first = vk::LoadPicture(path);
  mallopt(M_PERTURB, 0xAA);
  QImage second = vk::LoadPicture(path);
  mallopt(M_PERTURB, 0);
  return {first, second};
}

}  // namespace

TEST(DefinedPictures, SkippedPixelsAreTheSameOnEveryDecode) {
  QTemporaryDir dir;
  // Two pixels of colour 1 in the first row, then the end of the bitmap: the
  // rest is skipped. Bottom-up, top-down, four and eight bits.
  const QByteArray rle8 = Codes({2, 1, 0, 0, 0, 1});
  const QByteArray rle4 = Codes({2, 0x11, 0, 0, 0, 1});
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"rle8.bmp", BitmapBytes(6, 5, 8, 1, rle8, 256)},
      {"rle8-top-down.bmp", BitmapBytes(6, -5, 8, 1, rle8, 256)},
      {"rle4-top-down.bmp", BitmapBytes(7, -300, 4, 2, rle4, 16)},
      // With a delta jump over the middle of the picture.
      {"delta-top-down.bmp", BitmapBytes(40, -40, 8, 1, Codes({3, 2, 0, 2, 20, 20, 3, 2, 0, 1}), 256)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = WriteFile(dir, c.name, c.bytes);
    const auto [first, second] = DecodeOnDifferentHeaps(path);
    EXPECT_EQ(first, second);
    // The skipped pixels show palette colour 0.
    const QPoint skipped(first.width() - 1, first.height() / 2);
    EXPECT_EQ(first.pixel(skipped), qRgb(0, 255, 0));
  }
}

TEST(DefinedPictures, TopDownBitmapThatLacksRowsIsRefused) {
  // The old 12-byte header, 3 x -256 pixels at 24 bits, one byte of pixels.
  QByteArray core(26, '\0');
  core[0] = 'B';
  core[1] = 'M';
  Put32(core, 2, 27);
  Put32(core, 10, 26);
  Put32(core, 14, 12);
  core[18] = 3;
  core[20] = char(0x00);
  core[21] = char(0xFF);  // -256
  core[22] = 1;
  core[24] = 24;
  QTemporaryDir dir;
  EXPECT_EQ(ReasonOf(WriteFile(dir, "kurz.bmp", core + QByteArray(1, '\x7f'))),
            "die Datei „kurz.bmp“ ist unvollständig (27 von 3098 Bytes)");
}

TEST(DefinedPictures, RunLengthDataMustReachItsEnd) {
  // Runs, an absolute run (padded), a line end and a delta, then the end.
  const QByteArray rle8 = Codes({4, 1, 0, 3, 5, 6, 7, 0, 0, 0, 0, 2, 1, 1, 2, 9, 0, 1});
  const QByteArray rle4 = Codes({4, 0x12, 0, 3, 0x56, 0x70, 0, 0, 0, 2, 1, 1, 2, 0x99, 0, 1});
  const QByteArray bmp8 = BitmapBytes(8, 4, 8, 1, rle8, 256);
  const QByteArray bmp4 = BitmapBytes(8, -4, 4, 2, rle4, 16);
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray bytes;
    bool loads;
  };
  const Case cases[] = {
      {"ganz8.bmp", bmp8, true},
      {"ganz4.bmp", bmp4, true},
      {"ohne-ende8.bmp", bmp8.left(bmp8.size() - 2), false},
      {"halb8.bmp", bmp8.left(bmp8.size() - 9), false},
      {"halb4.bmp", bmp4.left(bmp4.size() - 8), false},
      {"mitten-im-lauf.bmp", bmp8.left(bmp8.size() - 13), false},
      {"ohne-daten.bmp", bmp8.left(bmp8.size() - rle8.size()), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString reason = ReasonOf(WriteFile(dir, c.name, c.bytes));
    if (c.loads)
      EXPECT_EQ(reason, "geladen");
    else
      EXPECT_EQ(reason, QStringLiteral("die Datei „%1“ ist unvollständig (die Bilddaten enden vor ihrer Endemarke)")
                            .arg(QString::fromUtf8(c.name)));
  }
}

// A header of a length no bitmap version has is refused by name: the decoder
// read it as another and drew with colour masks it never set.
TEST(DefinedPictures, AnInformationHeaderOfUnknownLengthIsRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath("kopf.bmp");
  // The fuzzer's find: 37 bytes, a header length of 63016.
  WriteFile(path, QByteArray::fromBase64("Qk1KAAAAAAAAAD4AAAAo9gAAAAX//wEAIAAAYm1wAABvCzBVeg=="));
  EXPECT_EQ(ReasonOf(path),
            "die Datei „kopf.bmp“ ist kein lesbares Bild (der Bitmap-Kopf hat die unbekannte Länge 63016 Bytes)");
}

TEST(DefinedPictures, ClaimedPixelsComeFromTheHeader) {
  QTemporaryDir dir;
  EXPECT_EQ(vk::ClaimedSize(WriteFile(dir, "gross.bmp", BitmapBytes(8192, -8192, 8, 1, Codes({0, 1}), 256))).Pixels(),
            qint64(8192) * 8192);
  EXPECT_EQ(vk::ClaimedSize(WriteFile(dir, "text.bmp", "kein Bild")).Pixels(), 0);
  EXPECT_EQ(vk::ClaimedSize(dir.filePath("fehlt.bmp")).Pixels(), 0);
}

// The picture dialog's preview shows what the editor would load, or why not.
TEST(PicturePreview, GoesThroughTheLoader) {
  QTemporaryDir dir;
  QImage red(30, 20, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
  }
  QByteArray bmp;
  {
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "BMP");
  }
  const QByteArray rle = BitmapBytes(8, 4, 8, 1, Codes({4, 1, 0, 0, 4, 1, 0, 1}), 256);
  QLabel preview;

  vk::ShowPicturePreview(&preview, WriteFile(dir, "echt.bmp", bmp), 160);
  EXPECT_EQ(preview.pixmap().size(), QSize(30, 20));
  EXPECT_EQ(preview.toolTip(), "30 × 20");

  vk::ShowPicturePreview(&preview, WriteFile(dir, "png.bmp", png), 160);
  EXPECT_TRUE(preview.pixmap().isNull());
  EXPECT_EQ(preview.text(), "die Datei „png.bmp“ ist kein lesbares Bild");

  vk::ShowPicturePreview(&preview, WriteFile(dir, "kaputt.bmp", rle.left(rle.size() - 3)), 160);
  EXPECT_TRUE(preview.pixmap().isNull());
  EXPECT_EQ(preview.text(), "die Datei „kaputt.bmp“ ist unvollständig (die Bilddaten enden vor ihrer Endemarke)");

  vk::ShowPicturePreview(&preview, dir.path(), 160);  // a folder: nothing
  EXPECT_TRUE(preview.pixmap().isNull());
  EXPECT_TRUE(preview.text().isEmpty());
}

// The cache reuses a decoded picture only while the file is unchanged.
TEST(PictureCache, FollowsTheFileOnDisk) {
  QTemporaryDir dir;
  const auto bmpOf = [](QSize size, QRgb colour) { return BmpBytes(PlainImage(size, colour)); };
  const QString path = WriteFile(dir, "bild.bmp", bmpOf({4, 4}, qRgb(1, 2, 3)));
  vk::TPictureCache cache;
  const QImage first = cache.Load(path);
  EXPECT_EQ(cache.Load(path).cacheKey(), first.cacheKey()) << "unchanged: reused";

  // Same size, other pixels, a later modification time.
  WriteFile(dir, "bild.bmp", bmpOf({4, 4}, qRgb(9, 9, 9)));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(cache.Load(path).pixel(0, 0), qRgb(9, 9, 9));

  // Other size, same modification time.
  const QDateTime time = QFileInfo(path).lastModified();
  WriteFile(dir, "bild.bmp", bmpOf({5, 4}, qRgb(7, 7, 7)));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(cache.Load(path).pixel(0, 0), qRgb(7, 7, 7));

  QFile::remove(path);
  EXPECT_THROW(cache.Load(path), vk::EPictureError);
  EXPECT_EQ(cache.Count(), 0);
}

TEST(PictureCache, LetsGoOfPicturesNobodyShows) {
  QTemporaryDir dir;
  QImage image(3, 3, QImage::Format_RGB32);
  image.fill(Qt::white);
  vk::TPictureCache cache;
  QImage shown;
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
    const QString path = dir.filePath(name);
    ASSERT_TRUE(image.save(path, "BMP"));
    const QImage loaded = cache.Load(path);
    if (QByteArray(name) == "b.bmp") shown = loaded;
  }
  EXPECT_EQ(cache.Count(), 3);
  EXPECT_EQ(cache.Bytes(), 3 * 9 * 4);
  cache.DropUnshown();
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_NE(cache.Find(dir.filePath("b.bmp")), nullptr);
}
