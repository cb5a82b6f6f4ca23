// The coordinate reader's three cuts of a key line: the first number, the second
// of a pair, the second of a padded pair.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "store/Inifiles4.h"

namespace {

// A number that none of the cases contains, so a returned default cannot be taken for a converted
// value.
constexpr std::int32_t Def = -99;

// Text and number are listed apart because a cut can succeed where the conversion fails: "40, 0,
// 0" is a correct text for the second of a pair, but its number is Def.
struct CutCase {
  std::string Line;  // in section btn_play
  std::string Key;
  std::string First, SecondOfPair, SecondOfPadded;  // the texts
  std::int32_t FirstNum, PairNum, PaddedNum;        // the numbers, Def when not one
};

// The first number ends at the first "," and the second of a pair is everything after it. The
// second of a padded pair ends where ", 0, 0" first occurs. In "312,40, 0, 0" that leaves "40". In
// "12, 0, 0, 0" it already begins at the first ",", so nothing is left.
const std::vector<CutCase> Cases = {
    {"position=312,40, 0, 0", "position", "312", "40, 0, 0", "40", 312, Def, 40},
    {"position=312, 40, 0, 0", "position", "312", "40, 0, 0", "40", 312, Def, 40},
    {"position=312,40,0,0", "position", "312", "40,0,0", "", 312, Def, Def},
    {"position=312,40", "position", "312", "40", "", 312, 40, Def},
    {"position=12, 0, 0, 0", "position", "12", "0, 0, 0", "", 12, Def, Def},
    {"position=312,0, 0, 0", "position", "312", "0, 0, 0", "0", 312, Def, 0},
    {"  \tposition=312,40, 0, 0  ", "position", "312", "40, 0, 0", "40", 312, Def, 40},
    {"position=1,2, 0, 0, 0, 0", "position", "1", "2, 0, 0, 0, 0", "2", 1, Def, 2},
    {"position=-5,-6, 0, 0", "position", "-5", "-6, 0, 0", "-6", -5, Def, -6},
    {"size=24,18", "size", "24", "18", "", 24, 18, Def},
    {"size=24,18, 0, 0", "size", "24", "18, 0, 0", "18", 24, Def, 18},
    {"Size = 24 , 18 ", "size", "24", "18", "", 24, 18, Def},
    {"size=$18,0x12", "size", "$18", "0x12", "", 24, 18, Def},
    // Without "," the first number is empty and the pair's second is the whole line.
    {"size=24", "size", "", "size=24", "", Def, Def, Def},
    {"size=", "size", "", "size=", "", Def, Def, Def},
    {"size=,", "size", "", "", "", Def, Def, Def},
    // A "," before the "=" is part of the key and leaves nothing for the first number.
    {"a,b=3,4", "a,b", "", "b=3,4", "", Def, Def, Def},
    {"size=24,18 px", "size", "24", "18 px", "", 24, Def, Def},
};

class CoordinateTest : public storetest::TempDirTest {};

TEST_F(CoordinateTest, CutsOfAKeyLine) {
  for (const auto& c : Cases) {
    // The same key also stands in an earlier section and again after the tested line. An answer of
    // 7 would mean that the section was ignored, and 8 that a later duplicate won over the first.
    TIniFile4 coords(Write(
        "c.zrk", "[other]\r\n" + c.Key + "=7,7, 0, 0\r\n[btn_play]\r\n" + c.Line + "\r\n" + c.Key + "=8,8, 0, 0\r\n"));
    SCOPED_TRACE(c.Line);
    // "DEF" is expected in no case: once the line exists, an empty cut comes back as empty text.
    // The number readers below do give their default for it.
    EXPECT_EQ(coords.GetFirst("btn_play", c.Key, "DEF"), c.First);
    EXPECT_EQ(coords.GetSecondOfPair("btn_play", c.Key, "DEF"), c.SecondOfPair);
    EXPECT_EQ(coords.GetSecondOfPadded("btn_play", c.Key, "DEF"), c.SecondOfPadded);
    EXPECT_EQ(coords.ReadFirst("btn_play", c.Key, Def), c.FirstNum);
    EXPECT_EQ(coords.ReadSecondOfPair("btn_play", c.Key, Def), c.PairNum);
    EXPECT_EQ(coords.ReadSecondOfPadded("btn_play", c.Key, Def), c.PaddedNum);
  }
}

TEST_F(CoordinateTest, MissingLineGivesTheDefaultUnchanged) {
  // The section asked for holds just the size. One position stands before any section and one
  // after "[x", which has no closing bracket but must still end the section.
  TIniFile4 coords(Write("c.zrk", "position=1,2, 0, 0\r\n[btn_play]\r\nsize=1,2\r\n[x\r\nposition=3,4, 0, 0\r\n"));
  // These are a key from outside the section, one that merely begins like an existing key, and an
  // empty one.
  for (const auto& key : {"position", "size2", ""}) {
    // The default holds spaces and a comma to show that it is neither trimmed nor cut.
    EXPECT_EQ(coords.GetFirst("btn_play", key, " raw, text "), " raw, text ");
    EXPECT_EQ(coords.GetSecondOfPair("btn_play", key, ""), "");
    EXPECT_EQ(coords.GetSecondOfPadded("btn_play", key, "x"), "x");
    EXPECT_EQ(coords.ReadFirst("btn_play", key, 11), 11);
    EXPECT_EQ(coords.ReadSecondOfPair("btn_play", key, -11), -11);
    EXPECT_EQ(coords.ReadSecondOfPadded("btn_play", key, 0), 0);
  }
  // Section and key are matched without regard to case.
  EXPECT_EQ(coords.ReadFirst("BTN_PLAY", "SIZE", 0), 1);
  EXPECT_EQ(coords.ReadSecondOfPair("btn_play", "Size", 0), 2);
  // A file that does not exist reads like one without any keys.
  TIniFile4 missing(Path("none.zrk"));
  EXPECT_EQ(missing.ReadFirst("btn_play", "size", 5), 5);
  EXPECT_EQ(missing.GetSecondOfPadded("btn_play", "position", "d"), "d");
}

}  // namespace
