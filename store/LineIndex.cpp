/*
 * Answers key lookups from hash tables that are filled in two stages: Build scans the lines for
 * headers and chains those of one name together, and BuildKeys indexes one section's lines when
 * Find first needs them. The slots hold numbers, so each hash match is confirmed against the text
 * of the lines, which must be the ones the tables were built from. FindByWalk gets its answer
 * without any table.
 */
#include "store/LineIndex.h"

namespace store {

namespace {

// Ends a chain in NextHeader; 0 cannot do so, since it is the first header's index.
constexpr std::uint32_t NoHeader = 0xFFFFFFFFu;

// Gives a power of two, so that a mask can replace the remainder, and at least twice Count, so
// that free slots remain to end each probe. A Count of 20 gives 64.
std::size_t TableSizeFor(std::size_t Count) {
  std::size_t n = 16;
  while (n < Count * 2) n *= 2;
  return n;
}

}  // namespace

// Needs the slots that Build has assigned. A section is compared by its first header alone, as all
// headers in its chain have equal folded names.
std::uint32_t TLineIndex::FindSection(const TTextLines& Lines, std::string_view Name, std::uint32_t Hash) const {
  const std::size_t mask = SectionSlots.size() - 1;
  for (std::size_t i = Hash & mask;; i = (i + 1) & mask) {
    const TSlot& slot = SectionSlots[i];
    if (slot.Id == 0) return 0;
    if (slot.Hash != Hash) continue;
    const auto& line = Lines[HeaderLines[Sections[slot.Id - 1].FirstHeader]];
    if (EqualFolded(HeaderName(Strip(line)), Name)) return slot.Id;
  }
}

void TLineIndex::Build(const TTextLines& Lines) const {
  HeaderLines.clear();
  NextHeader.clear();
  Sections.clear();
  SectionSlots.assign(TableSizeFor(64), TSlot{0, 0});
  for (auto it = Lines.begin(), end = Lines.end(); it != end; ++it) {
    const std::string_view line = *it;
    const auto i = static_cast<std::uint32_t>(it.Line());
    // Most lines begin with a letter; only the first visible character decides.
    std::size_t b = 0;
    while (b < line.size() && static_cast<unsigned char>(line[b]) <= 32) ++b;
    if (b == line.size() || line[b] != '[') continue;

    const auto name = HeaderName(Strip(line));
    const std::uint32_t hash = FoldedHash(name);
    const auto header = static_cast<std::uint32_t>(HeaderLines.size());
    HeaderLines.push_back(i);
    NextHeader.push_back(NoHeader);
    // A repeated name joins the tail of its section's chain, which keeps the chain in file order.
    // With [A], [B], [a], header 0 links to header 2 and no third section is made.
    if (const std::uint32_t id = FindSection(Lines, name, hash)) {
      TSection& s = Sections[id - 1];
      NextHeader[s.LastHeader] = header;
      s.LastHeader = header;
      continue;
    }
    Sections.push_back(TSection{header, header, false, {}});
    // Keeps the table at most half full: it starts with 128 slots, and the 65th section doubles it
    // to 256. The refill already includes the section just added, which is why the plain insertion
    // is in the other branch.
    if (Sections.size() * 2 > SectionSlots.size()) {
      SectionSlots.assign(SectionSlots.size() * 2, TSlot{0, 0});
      for (std::uint32_t id = 1; id <= Sections.size(); ++id) {
        const auto h = FoldedHash(HeaderName(Strip(Lines[HeaderLines[Sections[id - 1].FirstHeader]])));
        std::size_t j = h & (SectionSlots.size() - 1);
        while (SectionSlots[j].Id != 0) j = (j + 1) & (SectionSlots.size() - 1);
        SectionSlots[j] = TSlot{h, id};
      }
    } else {
      std::size_t j = hash & (SectionSlots.size() - 1);
      while (SectionSlots[j].Id != 0) j = (j + 1) & (SectionSlots.size() - 1);
      SectionSlots[j] = TSlot{hash, static_cast<std::uint32_t>(Sections.size())};
    }
  }
  // Set once the tables are complete, so a first build cut short by an exception is started again
  // by the next lookup.
  Built = true;
  BuiltLines = Lines;
}

void TLineIndex::BuildKeys(const TTextLines& Lines, TSection& Section) const {
  auto rangeEnd = [&](std::uint32_t header) {
    // The last header's range runs to the end of the lines.
    return header + 1 < HeaderLines.size() ? HeaderLines[header + 1] : static_cast<std::uint32_t>(Lines.size());
  };
  std::size_t span = 0;
  for (auto h = Section.FirstHeader; h != NoHeader; h = NextHeader[h]) span += rangeEnd(h) - HeaderLines[h] - 1;
  Section.Keys.assign(TableSizeFor(span), TSlot{0, 0});
  const std::size_t mask = Section.Keys.size() - 1;
  // Headers of one name in file order, and the lines after each in file order: the
  // first line of a key to reach the table is the one the walk would stop at.
  for (auto h = Section.FirstHeader; h != NoHeader; h = NextHeader[h]) {
    const std::uint32_t end = rangeEnd(h);
    for (auto it = Lines.At(HeaderLines[h] + 1); it.Line() < end; ++it) {
      const auto i = static_cast<std::uint32_t>(it.Line());
      const auto t = Strip(*it);
      if (t.empty()) continue;
      const auto key = KeyOf(t);
      const std::uint32_t hash = FoldedHash(key);
      for (std::size_t j = hash & mask;; j = (j + 1) & mask) {
        TSlot& slot = Section.Keys[j];
        if (slot.Id == 0) {
          slot = TSlot{hash, i + 1};
          break;
        }
        if (slot.Hash == hash && EqualFolded(KeyOf(Strip(Lines[slot.Id - 1])), key)) break;  // seen earlier
      }
    }
  }
  Section.KeysBuilt = true;
}

// Although const, this may fill the mutable tables, so threads sharing one index need a lock
// around their lookups.
std::optional<std::size_t> TLineIndex::Find(const TTextLines& Lines, std::string_view Section,
                                            std::string_view Ident) const {
  // The readers' lines do not change after loading; should a caller put other
  // lines in their place, the index starts over.
  if (!Built || BuiltLines.Identity() != Lines.Identity() || BuiltLines.size() != Lines.size()) Build(Lines);
  const std::uint32_t id = FindSection(Lines, Section, FoldedHash(Section));
  if (id == 0) return std::nullopt;
  TSection& s = Sections[id - 1];
  if (!s.KeysBuilt) BuildKeys(Lines, s);
  const std::uint32_t hash = FoldedHash(Ident);
  const std::size_t mask = s.Keys.size() - 1;
  for (std::size_t j = hash & mask;; j = (j + 1) & mask) {
    const TSlot& slot = s.Keys[j];
    if (slot.Id == 0) return std::nullopt;
    // Different keys can share a hash, so the text decides; the hash merely spares most
    // comparisons.
    if (slot.Hash == hash && EqualFolded(KeyOf(Strip(Lines[slot.Id - 1])), Ident)) return slot.Id - 1;
  }
}

// Lines before the first header never match, and a later header of the same name resumes the
// section: in [A], x=1, [B], y=2, [a], y=3, looking for y in A passes over y=2 and stops at y=3.
std::optional<std::size_t> FindByWalk(const TTextLines& Lines, std::string_view Section,
                                      std::string_view Ident) noexcept {
  bool inSection = false;
  for (auto it = Lines.begin(), end = Lines.end(); it != end; ++it) {
    const std::size_t i = it.Line();
    const auto t = Strip(*it);
    if (t.empty()) continue;
    if (IsHeader(t)) {
      inSection = EqualFolded(HeaderName(t), Section);
      continue;
    }
    if (inSection && EqualFolded(KeyOf(t), Ident)) return i;
  }
  return std::nullopt;
}

}  // namespace store
