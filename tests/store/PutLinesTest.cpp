// A writer made for a known set of puts holds runs of lines that no put looks
// at as one entry each. Whatever the file and the puts, its text must be the
// text of a writer that holds every line as a line of its own.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "store/Inifiles1.h"
#include "store/LineModel.h"
#include "store/PutLines.h"
#include "store/TextLines.h"

namespace {

using Lines = std::vector<std::string>;
// One SetValue call. The same list is first given to KeysOf to announce the puts and then applied
// in order, so a later put meets the lines left by an earlier one.
struct Put {
  std::string Section, Key, Value;
};

// Searched for as a whole line, byte for byte. The cases and the pool below spell the same text
// out again, so a change here must be made there too.
const char* const Header = "PP_ZRK = Velkar Skin";

// The keys must cover every put that is applied later. The header line is added as well, though no
// put names it, because BothTexts looks for it among the entries.
store::TPutKeys KeysOf(const std::vector<Put>& puts) {
  store::TPutKeys keys;
  for (const Put& put : puts) keys.AddKey(put.Section, put.Key);
  keys.AddLine(Header);
  return keys;
}

// The text after the puts, and whether the header line was found, by a writer
// over every line and by one made for the puts.
std::pair<std::string, std::string> BothTexts(const Lines& file, const std::vector<Put>& puts) {
  const auto apply = [&](TIniFile1& writer) {
    bool hasHeader = false;
    // This compares whole entries, so a header held inside a longer run would not match. It runs
    // before the puts, on the lines as they were loaded.
    for (const std::string& line : writer.Lines.View()) hasHeader |= line == Header;
    for (const Put& put : puts) writer.SetValue(put.Section, put.Key, put.Value);
    // The two writers may hold different numbers of entries for the same file, so only the joined
    // text can be compared. The prefix lets one string comparison cover the header search too.
    std::string text = std::string(hasHeader ? "header\n" : "none\n") + store::JoinLines(writer.Lines.View());
    writer.KeepUnstored();
    return text;
  };
  TIniFile1 whole(std::string(), file);
  TIniFile1 made(std::string(), store::TTextLines(file), KeysOf(puts));
  return {apply(whole), apply(made)};
}

TEST(PutLines, AwkwardFilesGiveTheTextOfAWriterOverEveryLine) {
  struct Case {
    const char* Name;
    Lines File;
    std::vector<Put> Puts;
  };
  // No expected text is written here: the writer over every line supplies it, and Name only labels
  // a failure.
  const std::vector<Case> cases = {
      {"a line without = before a line that begins with =",
       {"[s]", "   ", "k", "", " =5", "k=1", "[t]", "x=1"},
       {{"s", "k", "9"}, {"s", "new", "1"}}},
      {"a foreign header closes a put section before the new key",
       {"[s]", "a=1", "z=2", "[foreign]", "b=2", "[other]", "c=3", "[S]", "y=4"},
       {{"s", "new", "1"}, {"s", "y", "5"}}},
      {"the header line inside a foreign section is found",
       {"[foreign]", "q=1", "PP_ZRK = Velkar Skin", "r=2", "[s]", "k=1"},
       {{"s", "k", "2"}}},
      {"lines before the first header stay",
       {"\xEF\xBB\xBFstray", "x=1", "[s]", "k=1", "[t]"},
       {{"t", "k", "1"}, {"u", "k", "2"}}},
      {"blank lines end a section and the new key goes behind them",
       {"[s]", "a=1", "", "  ", "[t]", "", "b=1", ""},
       {{"s", "k", "1"}, {"t", "k", "2"}}},
      {"a key spelled in another case keeps its spelling",
       {"[S]", "other=1", "KEY = 1", "more=2"},
       {{"s", "key", "7"}}},
  };
  for (const Case& c : cases) {
    const auto [whole, made] = BothTexts(c.File, c.Puts);
    EXPECT_EQ(made, whole) << c.Name;
  }
}

TEST(PutLines, GeneratedFilesAndPutsGiveTheSameText) {
  const std::vector<std::string> pool = {"[s]",
                                         "[S]",
                                         "[t]",
                                         " [ t ] ",
                                         "[foreign]",
                                         "[other]",
                                         "[s",
                                         "[]",
                                         "k=1",
                                         "K = 2",
                                         "k",
                                         "=5",
                                         " =",
                                         "x=1",
                                         "y=2",
                                         "",
                                         "   ",
                                         "\t",
                                         "comment",
                                         "; k=3",
                                         "k==4",
                                         "PP_ZRK = Velkar Skin",
                                         "\xEF\xBB\xBF[s]",
                                         "key=a,b, 0, 0",
                                         "other=",
                                         "[s]x"};
  // No pool line is a "[new]" header, so the first put there finds no such section. "[foreign]"
  // and "[other]" are in the pool but in none of these pairs.
  const std::vector<std::pair<std::string, std::string>> keys = {{"s", "k"}, {"s", "x"},   {"t", "y"},
                                                                 {"t", "k"}, {"new", "k"}, {"S", "key"}};
  // With a fixed seed and plain remainders instead of library distributions, every run draws the
  // same files, so the round number in a failure is enough to find its case again.
  std::mt19937 random(20261218);
  for (int round = 0; round < 3000; ++round) {
    // 0 to 39 lines, so empty files occur as well.
    Lines file(random() % 40);
    for (std::string& line : file) line = pool[random() % pool.size()];
    // 0 to 7 puts, and one pair may be drawn more than once. With none, the header is all that the
    // keys ask for.
    std::vector<Put> puts(random() % 8);
    for (Put& put : puts) {
      const auto& [section, key] = keys[random() % keys.size()];
      put = {section, key, std::to_string(random() % 100)};
    }
    const auto [whole, made] = BothTexts(file, puts);
    ASSERT_EQ(made, whole) << "round " << round;
  }
}

// The point of it: a large file whose lines lie mostly in sections nobody
// puts into is held in few entries.
TEST(PutLines, SectionsNobodyPutsIntoPassAsFewEntries) {
  Lines file = {"PP_ZRK = Velkar Skin", "[s]", "k=1", "other=2"};
  // 1000 sections of 31 lines each, 31,000 lines that no put looks at.
  for (int i = 0; i < 1000; ++i) {
    file.push_back("[extra" + std::to_string(i) + "]");
    for (int j = 0; j < 30; ++j) file.push_back("key" + std::to_string(j) + "=" + std::to_string(i));
  }
  // The put's section opens again after the long stretch, so the lines from here on cannot simply
  // join the run before them.
  file.push_back("[s]");
  file.push_back("k=3");
  const std::vector<std::string> made = store::LinesForPuts(store::TTextLines(file), KeysOf({{"s", "k", "1"}}));
  // Four lines before the stretch, one entry for it and two lines after make 7, even if no other
  // lines are joined.
  EXPECT_LE(made.size(), 8u);
  // The small count alone would also hold if lines were dropped; equal text shows that none were.
  EXPECT_EQ(store::JoinLines(made), store::JoinLines(store::TTextLines(file)));
}

}  // namespace
