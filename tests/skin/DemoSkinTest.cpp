// The demo skin is the full fixture of the editor's tests, so it must be a skin
// exactly as a save writes one, with every bitmap present and loadable.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include "DemoSkin.h"
#include "skin/Cp1252.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"
#include "tests/support/FileBytes.h"

using namespace demo;
using testing_support::ReadFile;

namespace {

// The store's readers take narrow file names, so the path is turned into the bytes that Qt itself
// uses for the file system. A temporary folder outside ASCII then opens under the same name for
// both.
std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A QRect of Left 10 and Width 5 covers columns 10 to 14, so an element that starts at 15 touches
// it without intersecting.
QRect ToQRect(const DemoRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

// Writes a skin into its own temporary folder.
struct WrittenSkin {
  // WriteDemoSkin is given the options and not this plan, so comparing the files with Plan relies
  // on equal options giving an equal plan.
  explicit WrittenSkin(const DemoSkinOptions& options) : Plan(PlanDemoSkin(options)) {
    QString error;
    // The write is skipped when there is no temporary folder, and Error then stays empty. A
    // constructor cannot use ASSERT, so each test has to check Ok before it reads the files.
    Ok = Dir.isValid() && WriteDemoSkin(Dir.path(), options, &error);
    Error = error.toStdString();
    // The slash belongs to SkinDir, because file names are appended to it directly here and in the
    // expected paths.
    SkinDir = Dir.path() + u'/';
    SkinFile = SkinDir + QString::fromUtf8(DemoSkinFileName);
  }
  // Destroying this member deletes the folder with its files, so the paths below are good only
  // while the WrittenSkin lives.
  QTemporaryDir Dir;
  DemoSkinPlan Plan;
  bool Ok = false;
  std::string Error;
  QString SkinDir, SkinFile;
};

// What every generated skin must satisfy, demo or random: every key reads back as
// planned, the geometry through the coordinate reader, every bitmap resolves and
// loads at its planned size as a 24-bit bitmap.
void ExpectReadsBackAsPlanned(const WrittenSkin& skin) {
  const TIniFile ini(Local(skin.SkinFile));
  const TIniFile4 coords(Local(skin.SkinFile));
  // The default is a text that no planned value should have. An absent key thus differs from a key
  // with an empty value, which random skins do contain.
  for (const DemoValue& value : skin.Plan.Values)
    EXPECT_EQ(ini.ReadString(value.Section, value.Key, "<missing>"), value.Value) << value.Section << " " << value.Key;
  for (const DemoValue& value : skin.Plan.Extras)
    EXPECT_EQ(ini.ReadString(value.Section, value.Key, "<missing>"), value.Value) << value.Section << " " << value.Key;

  for (const skin::SkinElement& element : skin::Elements) {
    const std::string section(element.Section);
    const DemoRect& rect = ElementRect(skin.Plan, element);
    EXPECT_EQ(coords.ReadFirst(section, "position", -1), rect.Left) << section;
    // A position is written as a padded pair and a size as a plain one, so each needs its own cut.
    // From "312,40, 0, 0" the padded cut gives 40, while the plain cut would take "40, 0, 0",
    // which is no number, and return -1.
    EXPECT_EQ(coords.ReadSecondOfPadded(section, "position", -1), rect.Top) << section;
    EXPECT_EQ(coords.ReadFirst(section, "size", -1), rect.Width) << section;
    EXPECT_EQ(coords.ReadSecondOfPair(section, "size", -1), rect.Height) << section;
  }
  const DemoRect& list = skin.Plan.ListPlayer;
  // The file holds two positions whose difference is the list's place within the page. With
  // position_m at 110 and position_g at 100, Left would be 10.
  EXPECT_EQ(coords.ReadFirst("dlg_main", "position_m", 0) - coords.ReadFirst("dlg_main", "position_g", 0), list.Left);
  EXPECT_EQ(coords.ReadSecondOfPair("dlg_main", "position_m", 0) - coords.ReadSecondOfPair("dlg_main", "position_g", 0),
            list.Top);
  EXPECT_EQ(coords.ReadFirst("dlg_main", "size_m", 0), list.Width);
  // The height in size_m belongs to the schedule's list. The player's list shares the width but
  // keeps its height under player_view.
  EXPECT_EQ(coords.ReadSecondOfPair("dlg_main", "size_m", 0), skin.Plan.ScheduleListHeight);
  EXPECT_EQ(ini.ReadInteger("player_view", "height", 0), list.Height);

  for (int slot = 0; slot < skin::SlotCount; ++slot) {
    const DemoBitmap& bitmap = skin.Plan.Bitmaps[static_cast<std::size_t>(slot)];
    const skin::SkinKey& key = skin::KeyOfSlot(slot);
    // The file holds Windows-1252 bytes and the plan holds QStrings, so the value is decoded
    // before it is compared or used as a path.
    const QString value = skin::FromCp1252(ini.ReadString(std::string(key.Section), std::string(key.Key), "0"));
    EXPECT_EQ(value, bitmap.Value) << slot;
    const QString path = skin::ResolveBitmapPath(skin.SkinDir, value);
    // Value is the spelling in the skin file and FileName the one on disk. They may differ in
    // case, and the resolver has to come back with the name on disk.
    EXPECT_EQ(path, skin.SkinDir + bitmap.FileName) << slot;
    const QImage image(path);
    // A failed ASSERT leaves this function only. The remaining slots go unchecked, but the calling
    // test runs on.
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_EQ(image.size(), bitmap.Size) << path.toStdString();
    const QByteArray bytes = ReadFile(path);
    // A BMP header keeps the bits per pixel as a little-endian 16-bit number at offsets 28 and 29,
    // so 30 bytes are needed. For 24 the low byte is enough.
    ASSERT_GE(bytes.size(), 30);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24) << "bits per pixel of " << path.toStdString();
  }
}

TEST(DemoSkin, IsASkinAsASaveWritesIt) {
  const WrittenSkin skin{DemoSkinOptions{}};
  ASSERT_TRUE(skin.Ok) << skin.Error;
  const QByteArray text = ReadFile(skin.SkinFile);
  // This must hold before the split: only a text that ends in a line feed gives the empty last
  // piece that is removed below.
  ASSERT_TRUE(text.endsWith("\r\n"));
  QList<QByteArray> lines = text.split('\n');
  lines.removeLast();  // the empty piece after the last line's end
  // The header line, 50 section headers and 489 key lines make 540, which leaves no room for blank
  // lines or comments.
  ASSERT_EQ(lines.size(), 540);
  for (const QByteArray& line : lines) EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
  EXPECT_EQ(lines[0], QByteArray(skin::HeaderLine.data(), skin::HeaderLine.size()) + '\r');

  // Exactly the saved keys, in their order, as key=value lines under their headers.
  std::size_t next = 0;
  std::string section;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const std::string line = lines[i].chopped(1).toStdString();
    if (line.front() == '[') {
      // "[btn_play]" has 10 characters, and the 8 from index 1 are the bare name.
      section = line.substr(1, line.size() - 2);
      continue;
    }
    // Fatal, because a surplus key line would otherwise index past the end of the plan.
    ASSERT_LT(next, skin.Plan.Values.size());
    const DemoValue& value = skin.Plan.Values[next++];
    EXPECT_EQ(section, value.Section);
    EXPECT_EQ(line, value.Key + "=" + value.Value);
  }
  // The loop cannot notice keys missing at the end of the file, but this count does.
  EXPECT_EQ(next, 489u);
  EXPECT_TRUE(skin.Plan.Extras.empty());

  ExpectReadsBackAsPlanned(skin);

  // Every element's size is that of its up bitmap.
  for (const skin::SkinElement& element : skin::Elements) {
    // Labels are passed over before FirstSlot is used as an index.
    if (element.IsLabel()) continue;
    const DemoRect& rect = ElementRect(skin.Plan, element);
    EXPECT_EQ(skin.Plan.Bitmaps[static_cast<std::size_t>(element.FirstSlot)].Size, QSize(rect.Width, rect.Height))
        << element.Section;
  }
  // These names are literals, so a shift of slots that changed the plan and the key table alike
  // would still be seen.
  EXPECT_EQ(skin.Plan.Bitmaps[19].Value, "bg_player.bmp");
  EXPECT_EQ(skin.Plan.Bitmaps[94].Value, "play_up.bmp");
}

// Elements that share a page never cover one another or the list, and stay on
// the page's background.
TEST(DemoSkin, LayoutLeavesEveryElementVisible) {
  const DemoSkinPlan plan = PlanDemoSkin({});
  for (skin::Page page : skin::AllPages) {
    // The slots do not follow the order of the tests here: 18 is the schedule's background, 19 the
    // player's and 20 that of the remaining page.
    const QRect background(QPoint(0, 0), plan.Bitmaps[page == skin::Page::Player     ? 19
                                                      : page == skin::Page::Schedule ? 18
                                                                                     : 20]
                                             .Size);
    const DemoRect& l = plan.ListPlayer;
    // The list has the same place and width on each page, but its height changes with the page.
    const QRect list(l.Left, l.Top, l.Width, page == skin::Page::Player ? l.Height : plan.ScheduleListHeight);
    EXPECT_TRUE(background.contains(list));
    for (const skin::SkinElement& a : skin::Elements) {
      if (!a.HasPage(page)) continue;
      const QRect ra = ToQRect(ElementRect(plan, a));
      EXPECT_TRUE(background.contains(ra)) << a.Section;
      EXPECT_FALSE(ra.intersects(list)) << a.Section;
      for (const skin::SkinElement& b : skin::Elements) {
        // Comparing addresses within the one table takes each pair once and never an element with
        // itself: for a, b, c it gives a-b, a-c and b-c.
        if (&b > &a && b.HasPage(page)) {
          EXPECT_FALSE(ra.intersects(ToQRect(ElementRect(plan, b)))) << a.Section << " " << b.Section;
        }
      }
    }
  }
}

TEST(DemoSkin, SameOptionsGiveTheSameBytes) {
  // Without a seed the fixed demo skin is made, with one a random skin. Both must be repeatable.
  for (const DemoSkinOptions& options : {DemoSkinOptions{}, DemoSkinOptions{7u, 0}}) {
    const WrittenSkin first{options}, second{options};
    ASSERT_TRUE(first.Ok && second.Ok);
    const QStringList names = QDir(first.Dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, QDir(second.Dir.path()).entryList(QDir::Files, QDir::Name));
    // One file per slot plus the skin file, so no two slots share a bitmap file and nothing else
    // is left in the folder.
    EXPECT_EQ(names.size(), skin::SlotCount + 1);
    for (const QString& name : names)
      EXPECT_EQ(ReadFile(first.Dir.filePath(name)), ReadFile(second.Dir.filePath(name))) << name.toStdString();
  }
}

TEST(DemoSkin, RandomSkinsAreValid) {
  // Gathered over all the seeds, since a single random skin need not show each of these traits.
  bool sawExtra = false, sawOtherCase = false, sawEmpty = false, sawUmlaut = false;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const WrittenSkin skin{DemoSkinOptions{seed, 0}};
    ASSERT_TRUE(skin.Ok) << skin.Error;
    ExpectReadsBackAsPlanned(skin);
    const QByteArray text = ReadFile(skin.SkinFile);
    EXPECT_TRUE(text.startsWith(QByteArray(skin::HeaderLine.data(), skin::HeaderLine.size()) + "\r\n"));
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(text.count("\n"), text.count("\r\n"));
    sawExtra |= !skin.Plan.Extras.empty();
    for (const DemoBitmap& bitmap : skin.Plan.Bitmaps) {
      sawOtherCase |= bitmap.Value != bitmap.FileName;
      // 0xFC is the small u umlaut. Ignoring case finds the capital one too.
      sawUmlaut |= bitmap.Value.contains(QChar(0xFC), Qt::CaseInsensitive);
    }
    for (const DemoValue& value : skin.Plan.Values) sawEmpty |= value.Value.empty();
  }
  // This guards the test itself: if the seeds stopped producing these traits, the checks above
  // would pass without having met them.
  EXPECT_TRUE(sawExtra && sawOtherCase && sawEmpty && sawUmlaut);
}

TEST(DemoSkin, BigBitmaps) {
  const WrittenSkin skin{DemoSkinOptions{std::nullopt, 80}};
  ASSERT_TRUE(skin.Ok) << skin.Error;
  ExpectReadsBackAsPlanned(skin);
  // The requested edge length applies to each element of the plan, labels included.
  for (const DemoRect& rect : skin.Plan.Elements) EXPECT_EQ(QSize(rect.Width, rect.Height), QSize(80, 80));
}

TEST(DemoSkin, UnwritableFolderIsReported) {
  QTemporaryDir dir;
  // A regular file stands where a folder is needed, so the write fails for root as well, whom
  // permission bits would not stop.
  const QString blocker = dir.filePath(QStringLiteral("file"));
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QString error;
  EXPECT_FALSE(WriteDemoSkin(blocker + QStringLiteral("/skin"), {}, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
