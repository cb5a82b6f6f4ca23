/*
 * Checks how text and bitmap names pass between the skin file and the editor. The first tests turn
 * Windows-1252 bytes into characters and back, including the characters that must be refused. The
 * others cut names and folders out of paths and resolve bitmap values against a real temporary
 * folder, where letter case and the moment of the folder's listing decide the result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "skin/Cp1252.h"
#include "skin/SkinPaths.h"

using namespace skin;

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // The counter is an int because an 8-bit one would wrap before it reached 256 and the loop would
  // not end.
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const QString text = FromCp1252(all);
  // One character per byte, so an index into the text below is also the byte's value.
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(text[0x80], QChar(0x20AC));
  EXPECT_EQ(text[0x9F], QChar(0x0178));
  EXPECT_EQ(text[0x81], QChar(0x0081));  // undefined bytes keep their C1 character
  EXPECT_EQ(text[0xE4], QChar(0x00E4));
  EXPECT_EQ(ToCp1252(text), all);
  EXPECT_TRUE(WritableAsCp1252(text));
  // The expected text is split after \xDF because a hex escape takes in each hex digit that
  // follows, and the "e" is one.
  EXPECT_EQ(ToCp1252(QStringLiteral("Größe €")), std::string("Gr\xF6\xDF"
                                                             "e \x80"));
}

TEST(Cp1252, RefusesCharactersWithoutAByte) {
  // U+0080 is refused though U+0081 is kept: byte 0x80 already stands for the euro sign. The last
  // text holds a character outside the 16-bit range, which QString stores as two units.
  for (const QString& text : {QStringLiteral("\u0080"), QStringLiteral("a\u03A9b"), QStringLiteral("\u4E2D"),
                              QStringLiteral("x\U0001F600")}) {
    EXPECT_FALSE(ToCp1252(text).has_value()) << text.toStdString();
    EXPECT_FALSE(WritableAsCp1252(text)) << text.toStdString();
  }
}

TEST(SkinPaths, FileNamePart) {
  // The name begins after the last "/", "\" or ":", whichever comes last, so "a/b\c:d.bmp" gives
  // "d.bmp". A path that ends in a separator has an empty name.
  const std::pair<const char*, const char*> cases[] = {{"play_up.bmp", "play_up.bmp"},
                                                       {"/home/a/play.bmp", "play.bmp"},
                                                       {"C:\\skins\\b.bmp", "b.bmp"},
                                                       {"C:b.bmp", "b.bmp"},
                                                       {"a/b\\c:d.bmp", "d.bmp"},
                                                       {"dir/", ""},
                                                       {"", ""},
                                                       {"a\\b/c.bmp", "c.bmp"}};
  for (const auto& [path, name] : cases) EXPECT_EQ(FileNamePart(QString::fromUtf8(path)), name) << path;
}

TEST(SkinPaths, FolderOfEndsWithSlash) {
  QTemporaryDir dir;
  const QString folder = FolderOf(dir.filePath(QStringLiteral("demo.zrk")));
  EXPECT_TRUE(folder.endsWith(u'/'));
  // Canonical paths are compared, since the temporary folder may be reached through a link.
  EXPECT_EQ(QDir(folder).canonicalPath(), QDir(dir.path()).canonicalPath());
}

class ResolveTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running on a missing folder.
    ASSERT_TRUE(Dir.isValid());
    SkinDir = Dir.path() + u'/';
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("sub")));
    // The last two names differ in case alone, so the fixture needs a file system that tells them
    // apart.
    for (const char* name : {"play_up.bmp", "sub/stop_up.bmp", "Twin.bmp", "twin.BMP"}) Touch(name);
  }
  // Opening for writing creates an empty file, which is enough because resolving a name does not
  // need its content.
  void Touch(const char* name) {
    QFile file(SkinDir + QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QTemporaryDir Dir;
  QString SkinDir;
};

TEST_F(ResolveTest, RelativeBackslashAndCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"play_up.bmp", "play_up.bmp"},           // exact
      {"PLAY_UP.BMP", "play_up.bmp"},           // one file without regard to case
      {"sub\\stop_up.bmp", "sub/stop_up.bmp"},  // a Windows folder separator
      {"sub\\STOP_up.bmp", "sub/stop_up.bmp"},
      {"twin.bmp", "twin.bmp"},  // two candidates: the exact name stays
      {"Twin.bmp", "Twin.bmp"},
      {"missing.bmp", "missing.bmp"},
  };
  TFolderNames listed;  // one listing per folder, kept for every later name
  // Each value goes through both overloads, and the shared listing must not change any result.
  for (const auto& [value, resolved] : cases) {
    EXPECT_EQ(ResolveBitmapPath(SkinDir, QString::fromUtf8(value)), SkinDir + QString::fromUtf8(resolved)) << value;
    EXPECT_EQ(ResolveBitmapPath(SkinDir, QString::fromUtf8(value), listed), SkinDir + QString::fromUtf8(resolved))
        << value;
  }
}

// The listing is the folder as it was at the opening: a file that appears in
// another case afterwards is found by the next opening's listing.
TEST_F(ResolveTest, AListingLastsUntilTheNextOpening) {
  TFolderNames opening;
  // This first lookup fills the listing while the file is still absent. Without it, the next
  // lookup would list the folder after Touch and find the file.
  EXPECT_EQ(ResolveBitmapPath(SkinDir, QStringLiteral("LATE.bmp"), opening), SkinDir + QStringLiteral("LATE.bmp"));
  Touch("late.bmp");
  EXPECT_EQ(ResolveBitmapPath(SkinDir, QStringLiteral("LATE.bmp"), opening), SkinDir + QStringLiteral("LATE.bmp"));
  TFolderNames next;
  EXPECT_EQ(ResolveBitmapPath(SkinDir, QStringLiteral("LATE.bmp"), next), SkinDir + QStringLiteral("late.bmp"));
}

TEST_F(ResolveTest, AbsoluteValueStandsForItself) {
  const QString absolute = SkinDir + QStringLiteral("sub/stop_up.bmp");
  // The skin folder given here does not hold the file, so the test fails if it is put before an
  // absolute value.
  EXPECT_EQ(ResolveBitmapPath(QStringLiteral("/elsewhere/"), absolute), absolute);
}

}  // namespace
