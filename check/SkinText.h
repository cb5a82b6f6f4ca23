#pragma once
// One pass over a skin's lines that tells, for each section name, where its
// headers and key lines stand, as the readers see them: every header decides
// anew which section the lines after it belong to, headers of one name make
// one section, and the first key line in file order is the one that counts.

#include <string>
#include <string_view>
#include <vector>

namespace check {

struct TKeyLine {
  std::string_view Key;  // as written, stripped
  int Line;              // 1-based
};

struct TSectionText {
  std::string_view Name;       // as first written, stripped
  std::vector<int> Headers;    // 1-based lines of every header of this name, in file order
  std::vector<TKeyLine> Keys;  // key lines after any of them, in file order
};

class TSkinText {
 public:
  // `lines` must outlive this object.
  explicit TSkinText(const std::vector<std::string>& lines);

  // The section of this name without regard to ASCII case, or nullptr.
  const TSectionText* Find(std::string_view name) const;
  // The line that a reader takes for the key, or 0 when the section has none.
  static int KeyLine(const TSectionText& section, std::string_view key);
  // Every named section, in the order of its first header.
  const std::vector<TSectionText>& Sections() const { return sections_; }

 private:
  std::vector<TSectionText> sections_;
};

// The number of single-letter edits (insert, delete, change, swap of two
// neighbours) between two names, ASCII case aside; stops counting above `limit`
// and then returns limit + 1.
int NameDistance(std::string_view a, std::string_view b, int limit);

}  // namespace check
