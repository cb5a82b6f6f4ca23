// Coordinates at the ends of the 32-bit range: opening brings them into what a
// control can hold without any sum overflowing, and saving writes what the
// window holds, so the saved skin opens to the same places.

#include "SkinFixture.h"
#include "skin/Geometry.h"

using namespace testing_support;

namespace {

// A demo skin with extreme numbers is opened and saved, and the result is opened in a second form.
// Geometry is checked after both openings and the written text in between, so an overflow shows up
// as a wrong rectangle or a wrong value.
class ExtremeCoordinates : public SkinTest {};

// Kept as text because the numbers are spliced into skin values. The lower one has no positive
// counterpart in 32 bits, so even a change of sign would overflow.
constexpr const char* kMin = "-2147483648";
constexpr const char* kMax = "2147483647";

TEST_F(ExtremeCoordinates, OpenAndSaveStayWithinWhatAControlHolds) {
  std::string text = ReadBytes(DemoFile);
  text = SetKey(text, "dlg_main", "position_m", std::string(kMin) + "," + kMax);
  text = SetKey(text, "dlg_main", "position_g", "1,-50");
  text = SetKey(text, "dlg_main", "size_m", std::string(kMax) + "," + kMin);
  text = SetKey(text, "player_view", "height", kMax);
  text = SetKey(text, "btn_exit", "position", std::string(kMax) + "," + kMin + ", 0, 0");
  text = SetKey(text, "btn_exit", "size", std::string(kMax) + "," + kMax);
  text = SetKey(text, "btn_stop", "position", std::string(kMin) + "," + kMax + ", 0, 0");
  text = SetKey(text, "btn_stop", "size", std::string(kMin) + ",7");
  const QString file = Temp.filePath("demo/extrem.zrk");
  WriteBytes(file, text);

  ASSERT_TRUE(Open(*Form, file).empty());
  // Each number is limited by itself: places to -far..far, sizes to 0..big. For btn_stop, a width
  // of -2147483648 becomes 0 while its height 7 stays.
  const int far = skin::MaxPlace;
  const int big = skin::MaxControlSize;
  EXPECT_EQ(Form->ListPanel(skin::Page::Schedule)->geometry(), QRect(-far, far, big, 0));
  EXPECT_EQ(Form->ListPanel(skin::Page::Player)->geometry(), QRect(-far, far, big, big));
  const skin::SkinElement& exit = *skin::ElementByIndex(4);
  const skin::SkinElement& stop = *skin::ElementByIndex(25);
  for (QWidget* copy : Form->PageImages(exit)) EXPECT_EQ(copy->geometry(), QRect(far, -far, big, big));
  for (QWidget* copy : Form->PageImages(stop)) EXPECT_EQ(copy->geometry(), QRect(-far, far, 0, 7));

  const QString saved = Temp.filePath("demo/gespeichert.zrk");
  ASSERT_TRUE(Save(*Form, saved).empty());
  const std::vector<std::string> lines = CrLfLines(ReadBytes(saved));
  // Position_m is the panel's place (-far, far) moved by 100 and 50. The height in size_m is the
  // Player list's big, not the Schedule list's 0.
  EXPECT_EQ(ValueIn(lines, "dlg_main", "position_m"), std::to_string(100 - far) + "," + std::to_string(far + 50));
  EXPECT_EQ(ValueIn(lines, "dlg_main", "size_m"), std::to_string(big) + "," + std::to_string(big));
  EXPECT_EQ(ValueIn(lines, "dlg_main", "size_g"), std::to_string(big + 1) + "," + std::to_string(big + 36));
  EXPECT_EQ(ValueIn(lines, "btn_exit", "position"), std::to_string(far) + "," + std::to_string(-far) + ", 0, 0");
  EXPECT_EQ(ValueIn(lines, "btn_exit", "size"), std::to_string(big) + "," + std::to_string(big));

  // The saved skin opens to the same places.
  auto second = std::make_unique<TForm1>(Dialogs);
  // A fresh form holds nothing from the first opening, so equal places can come only from the
  // saved text.
  ASSERT_TRUE(Open(*second, saved).empty());
  EXPECT_EQ(second->ListPanel(skin::Page::Player)->geometry(), Form->ListPanel(skin::Page::Player)->geometry());
  for (const skin::SkinElement& element : skin::Elements)
    EXPECT_EQ(second->LeadImage(element)->geometry(), Form->LeadImage(element)->geometry()) << element.Section;
}

}  // namespace
