// Saving a skin: the written file holds every key in file order with the values
// the editor stands for, round trips through another opening, keeps what it
// does not know of an existing file, and a store that fails is reported while
// the target keeps its content.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <csignal>

#include "SkinFixture.h"
#include "editor/files/SaveSkinFile.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "tests/support/Child.h"
#include "toolkit/FindControl.h"

using namespace testing_support;

namespace {

// The fixture opens the demo skin in the form before each test body, so tests start from a known
// document. They change it through the document or by rewriting the file and opening it again,
// save it, then compare the written bytes or the reported errors. A failed opening is fatal in
// SetUp, which keeps the test body from running on an empty form.
class SaveSkin : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
  }
  // Beside the demo's pictures, so that a save copies none.
  QString Out(const QString& name) { return QFileInfo(DemoFile).absolutePath() + QLatin1Char('/') + name; }
};

std::string Num(int v) { return std::to_string(v); }

// The expected text is built from the demo plan and the key table, not from a save, so a mistake
// in the writer cannot hide in the expectation.
TEST_F(SaveSkin, NewFileHoldsEveryKeyInOrder) {
  const QString file = Out(QStringLiteral("neu.zrk"));
  ASSERT_TRUE(Save(*Form, file).empty());
  const std::string bytes = ReadBytes(file);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  std::vector<std::string> lines = CrLfLines(bytes);
  // The final line break leaves one empty entry after the split. It is removed here so that the
  // count covers real lines only: the header, the section lines and the keys.
  ASSERT_EQ(lines.back(), "");
  lines.pop_back();
  ASSERT_EQ(lines.size(), 540u);
  // A carriage return or line feed still inside a line would be a stray half of a line ending.
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(lines[0], "PP_ZRK = Velkar Skin");

  // The plan's values, with dlg_main's computed keys derived from the list panels.
  const demo::DemoRect& list = Plan.ListPlayer;
  // Holds only what differs from the key table's defaults or is known from the plan; a key not
  // found here is expected with its default.
  std::map<std::pair<std::string, std::string>, std::string> expected;
  for (const demo::DemoValue& v : Plan.Values) expected[{v.Section, v.Key}] = v.Value;
  // These assignments come after the loop so that they replace plan values under the same keys. A
  // player list at 20,30 sized 300x200 gives position_m "120,80", size_m "300,200", size_g
  // "301,236" and player_view height "200".
  expected[{"dlg_main", "position_m"}] = Num(list.Left + 100) + "," + Num(list.Top + 50);
  expected[{"dlg_main", "position_g"}] = "100,50";
  expected[{"dlg_main", "size_m"}] = Num(list.Width) + "," + Num(list.Height);
  expected[{"dlg_main", "size_g"}] = Num(list.Width + 1) + "," + Num(list.Height + 36);
  expected[{"player_view", "height"}] = Num(list.Height);

  std::size_t at = 1;
  std::string_view section;
  for (const skin::SkinKey& key : skin::SavedKeys()) {
    // A section line is expected at each change of section, so the keys of one section must stand
    // next to each other in SavedKeys. Were they split, a second line for the same section would
    // be demanded.
    if (key.Section != section) {
      section = key.Section;
      ASSERT_EQ(lines[at++], "[" + std::string(section) + "]");
    }
    const auto want = expected.find({std::string(key.Section), std::string(key.Key)});
    const std::string value = want != expected.end() ? want->second : std::string(key.Default);
    EXPECT_EQ(lines[at++], std::string(key.Key) + "=" + value) << key.Section;
  }
  // Without this check, surplus lines after the last key would go unnoticed.
  EXPECT_EQ(at, lines.size());
}

// The state of an opened window in terms a second opening must reproduce.
struct Opened {
  // The vectors are compared index by index, so two captures match only if both were filled in the
  // same order with the same images present.
  std::vector<QRect> Geometry;
  std::vector<QImage> Pictures;
  std::vector<QString> FileNames;
};

// Walks list panels, fixed images and page images in a fixed order. An image lookup that returns
// null adds no entry, so an image present in just one of two windows shows up as a different
// length or a shifted entry.
Opened Capture(const TForm1& form) {
  Opened o;
  for (vk::TPanel* list : {form.ListPanel(skin::Page::Player), form.ListPanel(skin::Page::Schedule),
                           form.ListPanel(skin::Page::Description)})
    o.Geometry.push_back(list->geometry());
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot) {
    o.Geometry.push_back(form.FixedImage(slot)->geometry());
    o.Pictures.push_back(form.FixedImage(slot)->Picture());
  }
  for (const skin::SkinElement& element : skin::Elements)
    for (skin::Page page : skin::AllPages) {
      if (QWidget* image = form.PageImage(element, page)) o.Geometry.push_back(image->geometry());
      if (vk::TImage* image = form.PageImageAsImage(element, page)) o.Pictures.push_back(image->Picture());
    }
  // Only the name part is kept, so the folder spelling in a slot does not affect the comparison.
  for (const QString& slot : form.Document().BitmapPath()) o.FileNames.push_back(skin::FileNamePart(slot));
  return o;
}

TEST_F(SaveSkin, RoundTripsDemoAndRandomSkins) {
  // The empty seed stands for the plain demo, and the others are fixed multiples (7919, 15838 and
  // so on), so a failing skin can be produced again from the traced number.
  std::vector<std::optional<std::uint32_t>> seeds{std::nullopt};
  for (std::uint32_t seed = 1; seed <= 20; ++seed) seeds.push_back(seed * 7919u);
  for (const auto& seed : seeds) {
    SCOPED_TRACE(seed ? *seed : 0u);
    demo::DemoSkinOptions options;
    options.RandomSeed = seed;
    // Each seed gets its own folder, such as rt0 or rt7919, so no round overwrites another's skin.
    const QString folder = QStringLiteral("rt%1").arg(seed ? *seed : 0u);
    const QString skinFile = WriteSkin(folder, options);
    TForm1 first(Dialogs);
    ASSERT_TRUE(Open(first, skinFile).empty());
    // Saved beside its bitmaps, so that the copy opens by itself.
    const QString copy = Temp.filePath(folder + QStringLiteral("/kopie.zrk"));
    ASSERT_TRUE(Save(first, copy).empty());

    // A fresh form knows nothing of the first one, so whatever matches below must have come
    // through the file.
    TForm1 second(Dialogs);
    ASSERT_TRUE(Open(second, copy).empty());
    const Opened a = Capture(first);
    const Opened b = Capture(second);
    EXPECT_EQ(a.Geometry, b.Geometry);
    EXPECT_EQ(a.FileNames, b.FileNames);
    // Fatal, because the loop below indexes both vectors by the length of the first.
    ASSERT_EQ(a.Pictures.size(), b.Pictures.size());
    // QImage equality compares content, so separately decoded pictures can match.
    for (std::size_t i = 0; i < a.Pictures.size(); ++i) EXPECT_TRUE(a.Pictures[i] == b.Pictures[i]) << i;

    // Saving the copy again changes no byte.
    const QString again = Temp.filePath(folder + QStringLiteral("/nochmal.zrk"));
    // Written under a third name so that the first copy stays available for the byte comparison.
    ASSERT_TRUE(Save(second, again).empty());
    EXPECT_EQ(ReadBytes(again), ReadBytes(copy));
  }
}

TEST_F(SaveSkin, OwnFileKeepsUnknownLinesAndOneHeader) {
  // A skin as it might come from elsewhere: no header line, unknown keys and
  // sections of its own.
  std::string text = ReadBytes(DemoFile);
  const std::string header = "PP_ZRK = Velkar Skin\r\n";
  // A search limited to position 0 is a prefix test; a header line elsewhere would be left alone.
  if (text.rfind(header, 0) == 0) text.erase(0, header.size());
  const std::size_t play = text.find("[btn_play]\r\n");
  ASSERT_NE(play, std::string::npos);
  // The section line is 10 characters plus the line break, so offset 12 puts the unknown key
  // directly below it.
  text.insert(play + 12, "eigene_farbe=12345\r\n");
  text += "[eigener_abschnitt]\r\nx = 1 \r\n";
  WriteBytes(DemoFile, text);
  // Saves work from the lines read at opening, so the rewritten file has to be opened again to
  // replace those from SetUp.
  ASSERT_TRUE(Open(*Form, DemoFile).empty());

  const skin::SkinElement& exit = *skin::ElementByIndex(4);
  {
    QRect moved = Form->Document().ElementRect(exit);
    // moveTo keeps the size, so only the position value of btn_exit should change.
    moved.moveTo(321, 123);
    Form->Document().SetThingRect(exit.Index, moved);
  }
  ASSERT_TRUE(Save(*Form, DemoFile).empty());
  std::vector<std::string> lines = CrLfLines(ReadBytes(DemoFile));
  EXPECT_EQ(lines[0], "PP_ZRK = Velkar Skin");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "PP_ZRK = Velkar Skin"), 1);
  EXPECT_EQ(ValueIn(lines, "btn_play", "eigene_farbe"), "12345");
  // Expects no value under a key spelled like the whole line; the next check then looks for the
  // raw line with its blanks intact.
  EXPECT_EQ(ValueIn(lines, "eigener_abschnitt", "x = 1 ").value_or("?"), "?");  // kept as it was:
  EXPECT_NE(std::find(lines.begin(), lines.end(), "x = 1 "), lines.end());
  EXPECT_EQ(ValueIn(lines, "btn_exit", "position"), "321,123, 0, 0");

  // Saving again onto the same file changes nothing.
  const std::string once = ReadBytes(DemoFile);
  ASSERT_TRUE(Save(*Form, DemoFile).empty());
  EXPECT_EQ(ReadBytes(DemoFile), once);

  // A skin whose header line stands further down (as older saves left it)
  // keeps it there and gets no second one.
  const QString older = Out(QStringLiteral("aelter.zrk"));
  // The in-memory text still has no header, so appending it makes the only header the very last
  // line, inside the foreign section.
  WriteBytes(older, text + header);
  TForm1 other(Dialogs);
  ASSERT_TRUE(Open(other, older).empty());
  ASSERT_TRUE(Save(other, older).empty());
  lines = CrLfLines(ReadBytes(older));
  EXPECT_EQ(lines[0], "[dlg_main]");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "PP_ZRK = Velkar Skin"), 1);
}

TEST_F(SaveSkin, CopiedKeysMissingFromSkinGetDefaults) {
  std::string text = ReadBytes(DemoFile);
  text = RemoveKey(text, "dlg_main", "region1");
  text = RemoveKey(text, "dlg_main", "bmp_offset2");
  text = RemoveKey(text, "player_view", "color_axis");
  text = RemoveKey(text, "btn_stop", "font");
  text = RemoveKey(text, "schedule_list", "imagelist");
  // An existing key with an empty value is a different case from the removed keys above: it must
  // not be replaced by a default.
  text = SetKey(text, "btn_play", "mouseover", "");
  WriteBytes(DemoFile, text);
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const QString file = Out(QStringLiteral("neu.zrk"));
  ASSERT_TRUE(Save(*Form, file).empty());
  const std::vector<std::string> lines = CrLfLines(ReadBytes(file));
  EXPECT_EQ(ValueIn(lines, "dlg_main", "region1"), "");
  EXPECT_EQ(ValueIn(lines, "dlg_main", "bmp_offset2"), "0");
  EXPECT_EQ(ValueIn(lines, "player_view", "color_axis"), "");
  EXPECT_EQ(ValueIn(lines, "btn_stop", "font"), "0");
  EXPECT_EQ(ValueIn(lines, "schedule_list", "imagelist"), "0");
  EXPECT_EQ(ValueIn(lines, "btn_play", "mouseover"), "");  // present but empty stays empty
  // The 540 lines of a full skin plus the empty entry after the last line break, so the removed
  // keys are all back.
  EXPECT_EQ(lines.size(), 541u);
}

TEST_F(SaveSkin, WritesTheWindowAsItStandsNow) {
  const QRect player = Form->ListPanel(skin::Page::Player)->geometry();
  const QRect schedule = Form->ListPanel(skin::Page::Schedule)->geometry();
  // The rectangle is shifted from the geometry captured above, so setting it again further down
  // still means a shift of 10, not 20.
  Form->Document().SetThingRect(skin::SelPlayerList, player.translated(10, 0));
  Form->Document().SetThingRect(skin::SelScheduleLists, schedule.adjusted(0, 0, 0, 40));  // its height is not saved
  Form->Document().SetThingRect(skin::SelPlayerList, player.translated(10, 0));
  // One slot with slashes and one with a drive letter and backslashes: both must be reduced to the
  // bare file name in the saved value.
  Form->Document().SetSlot(51, QStringLiteral("/anderswo/bilder/Neu_do.bmp"));
  Form->Document().SetSlot(18, QStringLiteral("C:\\skins\\hinten.bmp"));
  const skin::SkinElement& goweb = *skin::ElementByIndex(46);  // only on the Description page
  Form->Document().SetThingRect(goweb.Index, QRect(5, 6, 70, 80));

  const QString file = Out(QStringLiteral("neu.zrk"));
  ASSERT_TRUE(Save(*Form, file).empty());
  const std::vector<std::string> lines = CrLfLines(ReadBytes(file));
  // The 110 is the shift of 10 plus the fixed 100: a player list that began at x 20 is saved as
  // 130.
  EXPECT_EQ(ValueIn(lines, "dlg_main", "position_m"), Num(player.x() + 110) + "," + Num(player.y() + 50));
  // The value mixes two panels, width from the schedule list and height from the player list,
  // which is why the 40 added to the schedule's height must not appear.
  EXPECT_EQ(ValueIn(lines, "dlg_main", "size_m"), Num(schedule.width()) + "," + Num(player.height()));
  EXPECT_EQ(ValueIn(lines, "btn_del_stream", "bitmap_do"), "Neu_do.bmp");
  EXPECT_EQ(ValueIn(lines, "dlg_main", "bitmap0"), "hinten.bmp");
  EXPECT_EQ(ValueIn(lines, "btn_goweb_description", "position"), "5,6, 0, 0");
  EXPECT_EQ(ValueIn(lines, "btn_goweb_description", "size"), "70,80");
  // Afterwards the slot names the file beside the saved skin, as its value does.
  EXPECT_EQ(Form->Document().BitmapPath()[51], Form->Document().SkinDir() + QStringLiteral("Neu_do.bmp"));
}

TEST_F(SaveSkin, CancelWritesNothing) {
  // An empty answer is queued for the save dialog, standing for a cancelled choice.
  Dialogs.Saves.push_back(std::nullopt);
  Form->SpeichernClick(vk::Control<QPushButton>(*Form, "Speichern"));
  EXPECT_TRUE(Dialogs.Errors.empty());
  EXPECT_TRUE(QDir(Temp.path()).entryList({QStringLiteral("*.zrk")}, QDir::Files).isEmpty());
}

TEST_F(SaveSkin, MissingFolderIsReported) {
  const QString folder = Temp.filePath(QStringLiteral("gibtsnicht"));
  const std::vector<QString> errors = Save(*Form, folder + QStringLiteral("/neu.zrk"));
  EXPECT_EQ(errors,
            std::vector<QString>{
                QStringLiteral("Der Skin „neu.zrk“ kann nicht gespeichert werden: der Ordner „%1“ existiert nicht.")
                    .arg(folder)});
  // The save must not create the missing folder on its own.
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SaveSkin, NameWithoutWindows1252IsRefusedBeforeWriting) {
  // These two characters have no code in Windows-1252, so the name cannot be written in that
  // encoding.
  Form->Document().SetSlot(60, QStringLiteral("/bilder/名前.bmp"));
  const QString file = Out(QStringLiteral("neu.zrk"));
  const std::vector<QString> errors = Save(*Form, file);
  ASSERT_EQ(errors.size(), 1u);
  // Only the beginning is compared, which pins the file name, section and key but leaves the rest
  // of the wording free.
  EXPECT_TRUE(
      errors[0].startsWith(QStringLiteral("Der Skin „neu.zrk“ kann nicht gespeichert werden: der Dateiname „名前.bmp“ "
                                          "in Abschnitt btn_upload, Schlüssel bitmap_up")))
      << errors[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(file));
}

// Runs the save core in a child process set up by `prepare`, so that limits and
// a dropped user stay out of the test process; returns the child's message.
std::string SaveInChild(const QString& file, const editor::SaveInput& input, const std::function<void()>& prepare) {
  // The child returns either the error text or "ok", so a save that unexpectedly succeeds fails
  // the caller's comparison with a readable value.
  const TChildResult child = RunInChild([&] {
    prepare();
    const std::optional<QString> error = editor::SaveSkinFile(file, input);
    return error ? error->toStdString() : std::string("ok");
  });
  // Death by a signal is reported separately, since the text alone would not explain it.
  EXPECT_TRUE(WIFEXITED(child.Status)) << "child ended by signal " << WTERMSIG(child.Status);
  return child.Text;
}

TEST_F(SaveSkin, FullDiskKeepsTargetAndIsReported) {
  const QString file = Out(QStringLiteral("alt.zrk"));
  WriteBytes(file, "[dlg_main]\r\nbmp_offset0=7\r\n");
  const std::string before = ReadBytes(file);
  const QStringList files = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
  const editor::SaveInput input = editor::SaveInputOf(Form->Document());
  const std::string message = SaveInChild(file, input, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(message, "Der Skin „alt.zrk“ kann nicht gespeichert werden: der Datenträger ist voll.");
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden), files);
}

TEST_F(SaveSkin, ReadOnlyFolderKeepsTargetAndIsReported) {
  const QString file = Out(QStringLiteral("alt.zrk"));
  WriteBytes(file, "[dlg_main]\r\nbmp_offset0=7\r\n");
  const std::string before = ReadBytes(file);
  const QString folder = QFileInfo(file).absolutePath();
  // Root writes anywhere; the child then works as an ordinary user.
  QFile::setPermissions(Temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadOther | QFileDevice::ExeOther);
  QFile::setPermissions(
      folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  const editor::SaveInput input = editor::SaveInputOf(Form->Document());
  const std::string message = SaveInChild(file, input, [] {
    if (::geteuid() == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    }
  });
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(
      QString::fromUtf8(message),
      QStringLiteral("Der Skin „alt.zrk“ kann nicht gespeichert werden: keine Schreibberechtigung im Ordner „%1“.")
          .arg(folder));
  EXPECT_EQ(ReadBytes(file), before);
}

}  // namespace
