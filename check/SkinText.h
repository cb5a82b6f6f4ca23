#pragma once
// One pass over a skin's lines that tells, for each section name, where its
// headers and key lines stand, as the readers see them: every header decides
// anew which section the lines after it belong to, headers of one name make
// one section, and the first key line in file order is the one that counts.
// Names are found through tables of their folded hashes, so the pass and every
// lookup take time in proportion to the text, however many names it holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/TextLines.h"

namespace check {

struct TKeyLine {
  std::string_view Key;  // as written, stripped
  int Line;              // 1-based
  int First;             // the line of the first key line of this name in the section; Line for that one
};

// An open-addressing table from names (ASCII case aside) to numbers; it holds
// hashes and numbers only and asks `NameOf` for the name behind a number.
class TNameTable {
 public:
  template <class NameOf>
  int Find(std::string_view name, std::uint32_t hash, const NameOf& nameOf) const;
  // Adds a name that Find does not know; `count` is the number of names held after it.
  void Add(std::uint32_t hash, int value, std::size_t count);

 private:
  struct TSlot {
    std::uint32_t Hash;
    int Value;  // -1: free
  };
  std::vector<TSlot> slots_;
};

struct TSectionText {
  std::string_view Name;       // as first written, stripped
  std::vector<int> Headers;    // 1-based lines of every header of this name, in file order
  std::vector<TKeyLine> Keys;  // key lines after any of them, in file order
  TNameTable KeyTable;         // each key's first entry in Keys
};

class TSkinText {
 public:
  // `lines` must outlive this object.
  explicit TSkinText(const store::TTextLines& lines);

  // The section of this name without regard to ASCII case, or nullptr.
  const TSectionText* Find(std::string_view name) const;
  // The line that a reader takes for the key, or 0 when the section has none.
  static int KeyLine(const TSectionText& section, std::string_view key);
  // Every named section, in the order of its first header.
  const std::vector<TSectionText>& Sections() const { return sections_; }

 private:
  std::vector<TSectionText> sections_;
  TNameTable sectionTable_;
};

// What a NUL byte in a skin file hides: the readers take the text up to the
// first NUL byte, and nothing after it.
struct THiddenText {
  int Line = 0;   // 1-based line of the first NUL byte
  int Lines = 0;  // lines from that one to the end
  // The names of the sections whose headers stand behind it, each once, in file order.
  std::vector<std::string> Sections;
};
// Nothing hidden (Line 0) when the bytes hold no NUL byte.
THiddenText HiddenBehindNul(std::string_view bytes);

// The number of single-letter edits (insert, delete, change, swap of two
// neighbours) between two names, ASCII case aside; stops counting above `limit`
// and then returns limit + 1.
int NameDistance(std::string_view a, std::string_view b, int limit);

}  // namespace check
