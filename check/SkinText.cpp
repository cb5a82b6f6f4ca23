/*
 * Indexes a skin's text by section and key in a single walk, reports what lies behind a NUL byte,
 * and measures how far apart two names are. The walk strips each line and appends headers and key
 * lines to vectors, while hash tables map folded names to positions in those vectors; later
 * lookups go through the same tables. Tables hold positions, not pointers, so the vectors may
 * grow, and a callback turns a position back into its name. Add does not look for duplicates, so a
 * failed Find must come before it.
 */
#include "check/SkinText.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "store/LineIndex.h"
#include "store/LineModel.h"

namespace check {

// Probes slot by slot from the hash's own place, wrapping at the end. The stored hash is compared
// first, so names are fetched and compared only when the full hashes agree.
template <class NameOf>
int TNameTable::Find(std::string_view name, std::uint32_t hash, const NameOf& nameOf) const {
  // With no slots the mask would wrap to the largest size and index past the vector.
  if (slots_.empty()) return -1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const TSlot& slot = slots_[i];
    // Entries are never removed, so a free slot proves the name absent. Add keeps at least half
    // the slots free, so the loop ends.
    if (slot.Value < 0) return -1;
    if (slot.Hash == hash && store::EqualFolded(nameOf(slot.Value), name)) return slot.Value;
  }
}

void TNameTable::Add(std::uint32_t hash, int value, std::size_t count) {
  const auto put = [this](TSlot entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = entry.Hash & mask;
    while (slots_[i].Value >= 0) i = (i + 1) & mask;
    slots_[i] = entry;
  };
  // Sizes start at 16 and double, staying powers of two as the mask requires. The ninth name (18 >
  // 16) grows the table to 32, and each old entry is placed again by its stored hash under the
  // wider mask.
  if (count * 2 > slots_.size()) {
    std::vector<TSlot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, old.size() * 2), TSlot{0, -1});
    for (const TSlot& slot : old)
      if (slot.Value >= 0) put(slot);
  }
  put(TSlot{hash, value});
}

TSkinText::TSkinText(const store::TTextLines& lines) {
  const auto sectionName = [this](int index) { return sections_[static_cast<std::size_t>(index)].Name; };
  TSectionText* current = nullptr;
  for (auto it = lines.begin(), end = lines.end(); it != end; ++it) {
    const int number = static_cast<int>(it.Line()) + 1;
    const std::string_view stripped = store::Strip(*it);
    if (stripped.empty()) continue;
    if (store::IsHeader(stripped)) {
      const std::string_view name = store::HeaderName(stripped);
      // A header without "]" or with an empty name names no section: the lines
      // after it are found under none.
      current = nullptr;
      if (name.empty()) continue;
      const std::uint32_t hash = store::FoldedHash(name);
      const int found = sectionTable_.Find(name, hash, sectionName);
      if (found >= 0) {
        current = &sections_[static_cast<std::size_t>(found)];
      } else {
        // Growing sections_ may move its elements, so current is taken from the new one; the old
        // pointer was dropped above.
        current = &sections_.emplace_back(TSectionText{name, {}, {}, {}});
        sectionTable_.Add(hash, static_cast<int>(sections_.size() - 1), sections_.size());
      }
      current->Headers.push_back(number);
      continue;
    }
    if (!current) continue;
    const std::string_view key = store::KeyOf(stripped);
    if (key.empty()) continue;
    const std::uint32_t hash = store::FoldedHash(key);
    TSectionText& section = *current;
    const int first = section.KeyTable.Find(
        key, hash, [&section](int index) { return section.Keys[static_cast<std::size_t>(index)].Key; });
    if (first >= 0) {
      // Only a name's first key line enters the table, so later ones take their First from it and
      // KeyLine keeps answering with the earliest.
      section.Keys.push_back({key, number, section.Keys[static_cast<std::size_t>(first)].Line});
    } else {
      section.Keys.push_back({key, number, number});
      // The size counts repeated key lines too, which can only make the table grow sooner.
      section.KeyTable.Add(hash, static_cast<int>(section.Keys.size() - 1), section.Keys.size());
    }
  }
}

const TSectionText* TSkinText::Find(std::string_view name) const {
  const int found = sectionTable_.Find(name, store::FoldedHash(name),
                                       [this](int index) { return sections_[static_cast<std::size_t>(index)].Name; });
  return found >= 0 ? &sections_[static_cast<std::size_t>(found)] : nullptr;
}

int TSkinText::KeyLine(const TSectionText& section, std::string_view key) {
  const int found = section.KeyTable.Find(
      key, store::FoldedHash(key), [&section](int index) { return section.Keys[static_cast<std::size_t>(index)].Key; });
  return found >= 0 ? section.Keys[static_cast<std::size_t>(found)].Line : 0;
}

THiddenText HiddenBehindNul(std::string_view bytes) {
  THiddenText hidden;
  const std::size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return hidden;
  // Lines as the readers cut them: at CR LF, a lone CR and a lone LF.
  const auto lineBreaks = [](std::string_view text) {
    int count = 0;
    // In CR LF only the LF counts, so "a\r\nb\rc" has two breaks.
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++count;
    return count;
  };
  const std::string_view before = bytes.substr(0, nul);
  hidden.Line = lineBreaks(before) + 1;
  // The rest of the NUL's line and every line after it; further NUL bytes are
  // taken as spaces there.
  std::string rest(bytes.substr(nul));
  std::replace(rest.begin(), rest.end(), '\0', ' ');
  const std::vector<std::string> lines = store::SplitLines(rest);
  hidden.Lines = static_cast<int>(lines.size());
  TNameTable seen;
  for (const std::string& line : lines) {
    const std::string_view stripped = store::Strip(line);
    if (!store::IsHeader(stripped)) continue;
    const std::string_view name = store::HeaderName(stripped);
    if (name.empty()) continue;
    const std::uint32_t hash = store::FoldedHash(name);
    // Views are made on demand, because growing hidden.Sections may move its strings. The names
    // are copied there since the split lines end with this function.
    const auto nameOf = [&hidden](int index) {
      return std::string_view(hidden.Sections[static_cast<std::size_t>(index)]);
    };
    if (seen.Find(name, hash, nameOf) >= 0) continue;
    hidden.Sections.emplace_back(name);
    seen.Add(hash, static_cast<int>(hidden.Sections.size() - 1), hidden.Sections.size());
  }
  return hidden;
}

int NameDistance(std::string_view a, std::string_view b, int limit) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  // Each edit changes the length by at most one, so the difference in length is a lower bound.
  if (std::abs(n - m) > limit) return limit + 1;
  // Optimal string alignment over three rows; the known names are short, so
  // the rows live on the stack unless a name is long.
  constexpr int Short = 64;
  std::array<int, 3 * (Short + 1)> onStack;
  std::vector<int> onHeap;
  int* rows = onStack.data();
  if (m > Short) {
    onHeap.resize(3 * static_cast<std::size_t>(m + 1));
    rows = onHeap.data();
  }
  int* before = rows;
  int* previous = rows + (m + 1);
  int* row = rows + 2 * (m + 1);
  // Turning an empty prefix into j letters takes j inserts. The row before that is not read until
  // i is 2.
  for (int j = 0; j <= m; ++j) before[j] = previous[j] = j;
  for (int i = 1; i <= n; ++i) {
    row[0] = i;
    int best = row[0];
    for (int j = 1; j <= m; ++j) {
      const bool same = store::FoldAscii(a[i - 1]) == store::FoldAscii(b[j - 1]);
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // A swap of neighbours continues from two rows and two columns back: "ab" to "ba" costs
      // before[0] + 1 = 1 instead of two changes.
      if (i > 1 && j > 1 && store::FoldAscii(a[i - 1]) == store::FoldAscii(b[j - 2]) &&
          store::FoldAscii(a[i - 2]) == store::FoldAscii(b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
      best = std::min(best, row[j]);
    }
    // Later rows cannot come back under the limit: even a swap, which skips this row, starts from
    // a value of at least limit, as a smaller one would have left a cell within the limit here.
    if (best > limit) return limit + 1;
    // Rotates the three rows without copying; the oldest becomes the next one to be overwritten.
    std::swap(before, previous);
    std::swap(previous, row);
  }
  // After the last swap the finished row is previous. Its last cell may exceed the limit though
  // another cell did not.
  return std::min(previous[m], limit + 1);
}

}  // namespace check
