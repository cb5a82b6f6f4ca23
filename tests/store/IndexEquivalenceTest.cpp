// The readers answer from an index built once per load. Over many generated files
// of awkward lines, every answer must equal that of the plain walk from the top,
// written out here once more on its own.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace {

std::string_view StripRef(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

std::string Upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

// The walk: a flag per header, the first matching key line in file order. Gives the
// stripped line that the walk stops at, or nothing.
std::optional<std::string> WalkRef(const std::vector<std::string>& lines, const std::string& section,
                                   const std::string& ident) {
  bool in = false;
  for (const auto& line : lines) {
    const auto t = StripRef(line);
    if (t.empty()) continue;
    if (t[0] == '[') {
      const auto p = t.find(']');
      const auto name = p == std::string_view::npos ? std::string_view{} : StripRef(t.substr(1, p - 1));
      in = Upper(name) == Upper(section);
      continue;
    }
    if (!in) continue;
    const auto q = t.find('=');
    const auto key = q == std::string_view::npos ? std::string_view{} : StripRef(t.substr(0, q));
    if (Upper(key) == Upper(ident)) return std::string(t);
  }
  return std::nullopt;
}

std::string ValueRef(const std::string& t) {
  const auto q = t.find('=');
  return std::string(StripRef(q == std::string::npos ? std::string_view(t) : std::string_view(t).substr(q + 1)));
}

std::string PairSecondRef(const std::string& t) {
  const auto c = t.find(',');
  return std::string(StripRef(c == std::string::npos ? std::string_view(t) : std::string_view(t).substr(c + 1)));
}

// Few names, so that sections and keys meet often, in several spellings; "\xE4" and
// "\xC4" are a and A with umlaut, which must not fold.
const std::vector<std::string> SectionNames = {"a", "A", "b", "btn_play", "BTN_Play", "", "\xE4", "\xC4", " a"};
const std::vector<std::string> KeyNames = {"k", "K", "size", "Size", "", "\xE4k", "\xC4k", ";k", "k "};

std::string Pick(std::mt19937& rng, const std::vector<std::string>& v) {
  return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
}

std::string Blank(std::mt19937& rng) {
  static const std::vector<std::string> blanks = {"", "", "", " ", "\t", "  ", "\x01", " \x1F"};
  return Pick(rng, blanks);
}

std::string RandomLine(std::mt19937& rng, int n) {
  const std::string val = std::to_string(n) + "," + std::to_string(n % 7) + (n % 3 ? ", 0, 0" : "");
  switch (std::uniform_int_distribution<int>(0, 12)(rng)) {
    case 0:
      return "";
    case 1:
      return Blank(rng) + Blank(rng);
    case 2:
      return Blank(rng) + "[" + Blank(rng) + Pick(rng, SectionNames) + Blank(rng) + "]" + Blank(rng);
    case 3:
      return "[" + Pick(rng, SectionNames) + "] tail ] more";
    case 4:
      return "[" + Pick(rng, SectionNames);  // no "]": names no section
    case 5:
      return Pick(rng, KeyNames);  // no "="
    case 6:
      return Blank(rng) + Pick(rng, KeyNames) + Blank(rng) + "=" + Blank(rng) + val + Blank(rng);
    case 7:
      return Pick(rng, KeyNames) + "=" + val + "=" + val;
    case 8:
      return "=" + val;
    case 9:  // lengths around the 255 bytes at which the line store holds a length apart
      return Pick(rng, KeyNames) + "=" + val +
             std::string(std::uniform_int_distribution<std::size_t>(240, 700)(rng), 'x');
    default:
      return Pick(rng, KeyNames) + "=" + val;
  }
}

class IndexEquivalenceTest : public storetest::TempDirTest {};

TEST_F(IndexEquivalenceTest, IndexedLookupsEqualThePlainWalk) {
  std::mt19937 rng(20240611);
  const std::vector<std::string> breaks = {"\r\n", "\n", "\r"};
  int compared = 0;
  for (int file = 0; file < 300; ++file) {
    const int count = std::uniform_int_distribution<int>(0, 60)(rng);
    std::vector<std::string> lines;
    std::string text;
    std::string lastBreak;
    for (int i = 0; i < count; ++i) {
      auto line = RandomLine(rng, i);
      auto br = Pick(rng, breaks);
      // An empty line after a lone CR with its own LF would read as one CR LF break.
      if (lastBreak == "\r" && line.empty() && br == "\n") br = "\r\n";
      lines.push_back(line);
      text += line + br;
      lastBreak = br;
    }
    if (count > 0 && !lines.back().empty() && rng() % 2) text.resize(text.size() - lastBreak.size());  // no final break
    const auto path = Write("r.zrk", text);
    TIniFile ini(path);
    TIniFile4 coords(path);
    ASSERT_EQ(ini.Lines.ToVector(), lines);

    for (const auto& section : SectionNames) {
      for (const auto& ident : KeyNames) {
        const auto hit = WalkRef(lines, section, ident);
        SCOPED_TRACE("file " + std::to_string(file) + " [" + section + "] " + ident);
        EXPECT_EQ(ini.GetValue(section, ident, "\x7F"), hit ? ValueRef(*hit) : "\x7F");
        EXPECT_EQ(coords.GetSecondOfPair(section, ident, "\x7F"), hit ? PairSecondRef(*hit) : "\x7F");
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 20000);
}

}  // namespace
