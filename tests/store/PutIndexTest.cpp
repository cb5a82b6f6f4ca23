// The writer's index of puts against the walk: random files of awkward lines
// (headers of one name in other cases, repeated headers, a header without "]",
// keys with blanks, empty lines, lines outside every section), random puts, and
// the caller editing Lines between them. Every put must leave exactly the lines
// that the walk leaves.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "store/Inifiles1.h"
#include "store/PutIndex.h"

namespace {

const char* const FileLines[] = {"[a]", "[A]", "[b]", " [ a ] ", "[a", "[c]x", "x=1",      " X = 2",
                                 "y=3", "",    "  ",  "stray",   "=5", "z",    "[b] tail", "key=with=equals"};
const char* const PutSections[] = {"a", "A", "b", "c", "d", "", "a]x", " a"};
const char* const PutKeys[] = {"x", "X", "y", "z", "", "new", "[q", " x", "k=v"};

template <class T, std::size_t N>
const T& Any(std::mt19937& random, const T (&items)[N]) {
  return items[random() % N];
}

class PutIndexTest : public storetest::TempDirTest {};

TEST_F(PutIndexTest, EveryPutGivesTheLinesOfTheWalk) {
  std::mt19937 random(20261217);
  for (int file = 0; file < 400; ++file) {
    std::vector<std::string> walked;
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) walked.push_back(Any(random, FileLines));

    TIniFile1 writer(Path("missing/absent.zrk"));  // nothing to load, and no store can reach it
    writer.Lines = walked;
    for (int op = 0; op < 40; ++op) {
      const unsigned what = random() % 10;
      if (what == 0 && !walked.empty()) {
        // The caller rewrites a line in place.
        const std::size_t i = random() % walked.size();
        walked[i] = Any(random, FileLines);
        writer.Lines[i] = walked[i];
      } else if (what == 1) {
        // The caller inserts a line.
        const std::size_t i = walked.empty() ? 0 : random() % (walked.size() + 1);
        walked.insert(walked.begin() + static_cast<std::ptrdiff_t>(i), Any(random, FileLines));
        writer.Lines.insert(writer.Lines.cbegin() + static_cast<std::ptrdiff_t>(i), walked[i]);
      } else if (what == 2 && !walked.empty()) {
        // The caller removes one.
        const std::size_t i = random() % walked.size();
        walked.erase(walked.begin() + static_cast<std::ptrdiff_t>(i));
        writer.Lines.erase(writer.Lines.cbegin() + static_cast<std::ptrdiff_t>(i));
      } else {
        const std::string section = Any(random, PutSections);
        const std::string key = Any(random, PutKeys);
        const std::string value = std::to_string(op);
        store::PutByWalk(walked, section, key, key + "=" + value);
        writer.SetValue(section, key, value);
      }
      ASSERT_EQ(writer.Lines, walked) << "file " << file << ", operation " << op;
    }
  }
}

// A large file of many sections, written key by key as a save does: new keys,
// keys replaced in place, sections appended, all as the walk would.
TEST_F(PutIndexTest, ASaveIntoALargeFileMatchesTheWalk) {
  std::vector<std::string> walked{"PP_ZRK = Velkar Skin"};
  for (int s = 0; s < 300; ++s) {
    walked.push_back("[sec" + std::to_string(s) + "]");
    for (int k = 0; k < 20; ++k) walked.push_back("key" + std::to_string(k) + "=" + std::to_string(s));
    if (s % 7 == 0) walked.push_back("");
  }
  TIniFile1 writer(Path("missing/absent.zrk"));
  writer.Lines = walked;
  for (int round = 0; round < 2; ++round)
    for (int s = 0; s < 320; s += 3)
      for (const char* key : {"key3", "KEY19", "fresh", "key0"}) {
        const std::string section = "Sec" + std::to_string(s);
        store::PutByWalk(walked, section, key, std::string(key) + "=" + std::to_string(round));
        writer.SetValue(section, key, std::to_string(round));
      }
  EXPECT_EQ(writer.Lines, walked);
}

}  // namespace
