#pragma once
// The lines a writer needs when it knows which keys it will put. A put only
// ever looks at headers, at the key lines of the sections it puts into, and at
// where those sections end; every other line merely passes through to the
// stored text. Such lines are held joined: each run of them becomes one entry
// of the writer's list that holds the run's lines with CR LF between them, so
// that joining the list gives the same text, and a file of many thousand lines
// costs a few copies of its bytes rather than a heap block per line.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "store/TextLines.h"

namespace store {

// The keys a writer will put, by section, and the lines somebody looks for by
// their whole text (a skin's header line); both compare as the writer's puts
// do: names without regard to ASCII case, lines exactly.
class TPutKeys {
 public:
  void AddKey(std::string_view Section, std::string_view Key);
  void AddLine(std::string_view Line);

 private:
  friend std::vector<std::string> LinesForPuts(const TTextLines& Lines, const TPutKeys& Puts);
  struct TSection {
    std::string Name;                      // folded
    std::unordered_set<std::string> Keys;  // folded
  };
  // The put sections' keys, or none: found by the folded hash of a header's
  // name, which a file of thousands of headers asks for each of them.
  const std::unordered_set<std::string>* KeysOf(std::string_view Name) const noexcept;
  std::vector<TSection> Sections;
  std::unordered_multimap<std::uint32_t, std::size_t> ByHash;  // into Sections
  std::vector<std::string> Looked;
};

// The writer's list for Lines and the puts: a line of its own for every line
// before the first header, every header of a put section, every line in a put
// section that is one of its put keys or has no "=" at all, and every
// looked-for line; every run of other lines joined into one entry, where the
// header of a section nobody puts into always begins an entry, since it closes
// the section before it. Whatever puts of those keys follow, the list joins to
// the text that the same puts give on a list of every line.
std::vector<std::string> LinesForPuts(const TTextLines& Lines, const TPutKeys& Puts);

}  // namespace store
