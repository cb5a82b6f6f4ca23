#pragma once
// The readers' lookups: the key line that a walk from the top stops at, found
// through an index over the lines, and the walk itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/LineModel.h"
#include "store/TextLines.h"

namespace store {

// Names hash as folded, so that the index needs no folded copies of them.
inline std::uint32_t FoldedHash(std::string_view Text) noexcept {
  std::uint32_t h = 2166136261u;
  for (char c : Text) h = (h ^ static_cast<unsigned char>(FoldAscii(c))) * 16777619u;
  return h;
}

// Index of the readers over their lines, built on the first lookup. The answer is
// always that of the walk from the top: every header decides anew whether the
// lines after it belong to the sought section, and the first key line in file
// order wins. So the index joins all headers of one name into one section, whose
// key lines are the lines after each of its headers up to the next header of any
// name, taken in file order. A section's keys are indexed only when the section is
// first asked for, so a large skin of which an opening reads only a few sections
// pays little more than its loading. The tables hold line numbers only; names are
// compared against the lines themselves.
class TLineIndex {
 public:
  // Number of the line that the walk stops at, or nothing.
  std::optional<std::size_t> Find(const TTextLines& Lines, std::string_view Section, std::string_view Ident) const;

 private:
  struct TSlot {
    std::uint32_t Hash;
    std::uint32_t Id;  // 0 for a free slot, else section number or line number + 1
  };
  struct TSection {
    std::uint32_t FirstHeader;  // into HeaderLines
    std::uint32_t LastHeader;
    bool KeysBuilt = false;
    std::vector<TSlot> Keys;  // open addressing over the section's key lines
  };
  void Build(const TTextLines& Lines) const;
  void BuildKeys(const TTextLines& Lines, TSection& Section) const;
  std::uint32_t FindSection(const TTextLines& Lines, std::string_view Name,
                            std::uint32_t Hash) const;  // 0 when absent, else number + 1

  mutable bool Built = false;
  // The lines it was built over, held so that their identity stays theirs.
  mutable TTextLines BuiltLines;
  mutable std::vector<std::uint32_t> HeaderLines;  // every header's line, in file order
  mutable std::vector<std::uint32_t> NextHeader;   // the next header of the same section, or none
  mutable std::vector<TSection> Sections;
  mutable std::vector<TSlot> SectionSlots;  // open addressing over Sections
};

// The plain walk, line by line from the top, without an index.
std::optional<std::size_t> FindByWalk(const TTextLines& Lines, std::string_view Section,
                                      std::string_view Ident) noexcept;

}  // namespace store
