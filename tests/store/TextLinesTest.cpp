// The readers' compact lines: cut from a file's text exactly as SplitLines cuts
// it, and given back line by line, by number and by walking, alike; lines of 255
// bytes and more, whose lengths are held apart, and the start of every 16th line
// are where a fault would show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/LineModel.h"
#include "store/TextLines.h"

namespace {

using Lines = std::vector<std::string>;

// Every way to read the lines back must give the same lines.
void ExpectReadsAs(const store::TTextLines& lines, const Lines& expected) {
  ASSERT_EQ(lines.size(), expected.size());
  EXPECT_EQ(lines.empty(), expected.empty());
  EXPECT_EQ(lines.ToVector(), expected);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    // A walk begun anywhere runs on correctly.
    auto it = lines.At(i);
    for (std::size_t j = i; j < expected.size() && j < i + 20; ++j, ++it) {
      ASSERT_EQ(it.Line(), j);
      ASSERT_EQ(*it, expected[j]) << "from line " << i;
    }
  }
  EXPECT_TRUE(lines.At(expected.size()) == lines.end());
  EXPECT_EQ(store::JoinLines(lines), store::JoinLines(expected));
}

TEST(TextLinesTest, TextIsCutAsSplitLinesCutsIt) {
  const std::string long255(255, 'b');
  std::string many;  // lines of every length around 255, across many marks
  for (int n = 0; n < 70; ++n) many += std::string(static_cast<std::size_t>(n * 11 % 600), 'a' + n % 26) + "\r\n";
  const std::vector<std::string> texts = {
      "",
      "\n",
      "\r\n\r\n",
      "\r\r\n\n\r",
      "a",
      "a\r\nb",
      "a\rb\nc\r\n",
      std::string("a\0b\r\nc", 6),
      std::string("[a]\r\nk=1\0\r\n[b]\r\n", 16),
      std::string("\0tail", 5),
      "\xEF\xBB\xBF[dlg_main]\r\n",
      std::string(254, 'a') + "\n" + long255 + "\n" + long255 + "c\r" + std::string(70000, 'd'),
      std::string(40, '\n') + long255 + std::string(17, '\r') + "x",
      many,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes");
    ExpectReadsAs(store::TTextLines::FromText(text), store::SplitLines(text));
  }
}

TEST(TextLinesTest, GivenLinesStayAsTheyAre) {
  // Lines put in whole may hold what a file's text never does: a break inside a line.
  std::vector<Lines> cases = {
      {},
      {""},
      {"a\r\nb", "\n", "c"},
      {std::string(300, 'x'), "", std::string(255, 'y'), std::string(254, 'z')},
  };
  Lines many;
  for (int n = 0; n < 50; ++n) many.push_back(std::string(static_cast<std::size_t>(n * 37 % 400), 'q'));
  cases.push_back(many);
  for (const Lines& lines : cases) ExpectReadsAs(store::TTextLines(lines), lines);
}

TEST(TextLinesTest, CopiesShareTheLines) {
  const store::TTextLines lines = store::TTextLines::FromText("[a]\r\nk=1\r\n");
  const store::TTextLines copy = lines;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(copy.Identity(), lines.Identity());
  EXPECT_EQ(copy[1].data(), lines[1].data());
  EXPECT_NE(store::TTextLines::FromText("[a]\r\nk=1\r\n").Identity(), lines.Identity());
}

}  // namespace
