// The integer conversion that every integer read goes through, seen from the
// readers: decimal with optional sign, or up to eight hex digits after "$", "x" or
// "0x" taken as the 32-bit pattern; everything else gives the caller's default.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace {

struct ConversionCase {
  std::string Value;
  std::optional<std::int32_t> Expected;  // nothing: the default comes back
};

const std::vector<ConversionCase> Cases = {
    {"80", 80},
    {" 80 ", 80},
    {"\t80\t", 80},
    {"$50", 80},
    {"0x50", 80},
    {"0X50", 80},
    {"x50", 80},
    {"X50", 80},
    {"$ff", 255},
    {"$0000000F", 15},
    {"$FFFFFFFF", -1},
    {"$80000000", INT_MIN},
    {"0x7fffffff", INT_MAX},
    {"+12", 12},
    {"-12", -12},
    {"-0", 0},
    {"007", 7},
    {"2147483647", INT_MAX},
    {"-2147483648", INT_MIN},
    {"00000000000000000042", 42},
    {"", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"8 0", std::nullopt},
    {"80px", std::nullopt},
    {"12345678901", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999999", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"x", std::nullopt},
    {"$123456789", std::nullopt},  // nine hex digits
    {"$1G", std::nullopt},
    {"-$10", std::nullopt},  // a sign goes only with decimal digits
    {"+0x10", std::nullopt},
    {"00x10", std::nullopt},
    {"0x-1", std::nullopt},
    {"1e3", std::nullopt},
    {"1.0", std::nullopt},
    {"\xB9", std::nullopt},  // superscript one of Windows-1252 is no digit
};

class ConversionTest : public storetest::TempDirTest {};

TEST_F(ConversionTest, ReadIntegerAndTheCutsConvertAlike) {
  std::string text = "[n]\r\n";
  for (std::size_t i = 0; i < Cases.size(); ++i) text += "k" + std::to_string(i) + "=" + Cases[i].Value + "\r\n";
  // The coordinate reader converts the text after the first ","; the key before it
  // holds the same cases.
  text += "[c]\r\n";
  for (std::size_t i = 0; i < Cases.size(); ++i) text += "k" + std::to_string(i) + "=0," + Cases[i].Value + "\r\n";
  const auto file = Write("n.zrk", text);

  TIniFile ini(file);
  TIniFile4 coords(file);
  for (const std::int32_t def : {-7, 0, 1234}) {
    for (std::size_t i = 0; i < Cases.size(); ++i) {
      const auto key = "k" + std::to_string(i);
      const auto expected = Cases[i].Expected.value_or(def);
      EXPECT_EQ(ini.ReadInteger("n", key, def), expected) << "value '" << Cases[i].Value << "'";
      EXPECT_EQ(coords.ReadSecondOfPair("c", key, def), expected) << "value '" << Cases[i].Value << "'";
    }
  }
}

TEST_F(ConversionTest, MissingKeyGivesTheDefaultThroughItsText) {
  TIniFile ini(Write("n.zrk", "[n]\r\nk=1\r\n"));
  TIniFile4 coords(Path("n.zrk"));
  for (const std::int32_t def : {INT_MIN, -1, 0, 5, INT_MAX}) {
    EXPECT_EQ(ini.ReadInteger("n", "other", def), def);
    EXPECT_EQ(ini.ReadInteger("x", "k", def), def);
    EXPECT_EQ(coords.ReadFirst("n", "other", def), def);
    EXPECT_EQ(coords.ReadSecondOfPair("n", "other", def), def);
    EXPECT_EQ(coords.ReadSecondOfPadded("n", "other", def), def);
  }
}

}  // namespace
