#include "store/PutIndex.h"

#include <algorithm>

#include "store/LineIndex.h"
#include "store/LineModel.h"

namespace store {

namespace {

std::string Folded(std::string_view Text) {
  std::string folded(Text);
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

// Most lines are key lines: their first visible character already tells.
bool IsHeaderLine(const std::string& Line) noexcept {
  std::size_t first = 0;
  while (first < Line.size() && static_cast<unsigned char>(Line[first]) <= 32) ++first;
  return first < Line.size() && Line[first] == '[';
}

}  // namespace

std::size_t PutByWalk(std::vector<std::string>& Lines, std::string_view Section, std::string_view Key,
                      std::string NewLine) {
  bool inSection = false;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    std::size_t first = 0;
    while (first < line.size() && static_cast<unsigned char>(line[first]) <= 32) ++first;
    if (first == line.size() || (!inSection && line[first] != '[')) continue;
    const auto t = Strip(line);
    if (IsHeader(t)) {
      if (EqualFolded(HeaderName(t), Section)) {
        inSection = true;  // a second header of the same name goes on alike
      } else if (inSection) {
        // A new key closes its section, behind any empty lines that end it.
        Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(i), std::move(NewLine));
        return i;
      }
      continue;
    }
    if (inSection) {
      const auto key = KeyOf(t);
      if (EqualFolded(key, Key)) {
        // The key keeps its spelling from the file; blanks and the old value go.
        Lines[i] = std::string(key) + NewLine.substr(Key.size());
        return i;
      }
    }
  }
  if (!inSection) Lines.push_back("[" + std::string(Strip(Section)) + "]");
  Lines.push_back(std::move(NewLine));
  return Lines.size() - 1;
}

void TPutIndex::Build(const std::vector<std::string>& Lines) {
  Valid = false;
  LastFound = nullptr;
  Sections.clear();
  TSection* open = nullptr;  // the first block of its name, still open
  std::string openName;
  const auto count = static_cast<std::uint32_t>(Lines.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!IsHeaderLine(Lines[i])) continue;
    std::string name = Folded(HeaderName(Strip(Lines[i])));
    if (open && name == openName) continue;  // a header of the same name keeps it open
    if (open) open->End = i;
    open = nullptr;
    // A later block of a name already seen is never reached by a put.
    auto [it, added] = Sections.try_emplace(name, TSection{i, count, false, {}});
    if (added) {
      open = &it->second;
      openName = std::move(name);
    }
  }
  Valid = true;
}

std::uint32_t TPutIndex::TKeys::Find(const std::vector<std::string>& Lines, std::uint32_t Start, std::string_view Key,
                                     std::uint32_t Hash) const noexcept {
  if (Slots.empty()) return 0;
  const std::size_t mask = Slots.size() - 1;
  for (std::size_t j = Hash & mask;; j = (j + 1) & mask) {
    const TSlot& slot = Slots[j];
    if (slot.Offset == 0) return 0;
    const std::size_t line = std::size_t(Start) + slot.Offset;
    if (slot.Hash == Hash && line < Lines.size() && EqualFolded(KeyOf(Strip(Lines[line])), Key)) return slot.Offset;
  }
}

void TPutIndex::TKeys::Add(std::uint32_t Hash, std::uint32_t Offset) {
  // At most half full, so that every probe ends at an empty slot soon.
  if ((Count + 1) * 2 > Slots.size()) {
    std::vector<TSlot> old = std::move(Slots);
    Slots.assign(std::max<std::size_t>(16, old.size() * 2), TSlot{0, 0});
    for (const TSlot& slot : old)
      if (slot.Offset != 0) {
        std::size_t j = slot.Hash & (Slots.size() - 1);
        while (Slots[j].Offset != 0) j = (j + 1) & (Slots.size() - 1);
        Slots[j] = slot;
      }
  }
  std::size_t j = Hash & (Slots.size() - 1);
  while (Slots[j].Offset != 0) j = (j + 1) & (Slots.size() - 1);
  Slots[j] = TSlot{Hash, Offset};
  ++Count;
}

void TPutIndex::AddKey(const std::vector<std::string>& Lines, TSection& Section, std::uint32_t Offset) {
  const auto key = KeyOf(Strip(Lines[Section.Start + Offset]));
  const std::uint32_t hash = FoldedHash(key);
  // The first line of a key is the one the walk stops at.
  if (Section.Keys.Find(Lines, Section.Start, key, hash) == 0) Section.Keys.Add(hash, Offset);
}

void TPutIndex::BuildKeys(const std::vector<std::string>& Lines, TSection& Section) {
  for (std::uint32_t i = Section.Start + 1; i < Section.End; ++i) {
    const auto t = Strip(Lines[i]);
    if (t.empty() || IsHeader(t)) continue;
    AddKey(Lines, Section, i - Section.Start);
  }
  Section.KeysBuilt = true;
}

TPutIndex::TResult TPutIndex::Apply(std::vector<std::string>& Lines, std::string_view Section, std::string_view Key,
                                    std::string& NewLine, std::size_t& At) {
  TSection* known = LastFound && Section == LastSection ? LastFound : nullptr;
  if (!known) {
    const std::string name = Folded(Section);
    const auto found = Sections.find(name);
    if (found != Sections.end()) known = &found->second;
  }
  if (!known) {
    const std::string name = Folded(Section);
    const auto n = static_cast<std::uint32_t>(Lines.size());
    Lines.push_back("[" + std::string(Strip(Section)) + "]");
    Lines.push_back(std::move(NewLine));
    At = n + 1;
    // The header names the section as the walk will read it; anything else
    // (a name with "]" or blanks in it, a line that reads as a header) is
    // left to a new index.
    if (Folded(HeaderName(Strip(Lines[n]))) != name || IsHeaderLine(Lines[n + 1]) || Strip(Lines[n + 1]).empty())
      return TResult::Dropped;
    TSection& added = Sections.try_emplace(name, TSection{n, n + 2, true, {}}).first->second;
    AddKey(Lines, added, 1);
    Remember(Section, &added);
    return TResult::Indexed;
  }

  TSection& s = *known;
  // The index must hold up against the lines it points to.
  if (s.Start >= Lines.size() || s.End > Lines.size() || !IsHeaderLine(Lines[s.Start]) ||
      !EqualFolded(HeaderName(Strip(Lines[s.Start])), Section))
    return TResult::Refused;
  Remember(Section, &s);
  if (!s.KeysBuilt) BuildKeys(Lines, s);

  if (const std::uint32_t offset = s.Keys.Find(Lines, s.Start, Key, FoldedHash(Key)); offset != 0) {
    const std::size_t i = s.Start + offset;
    if (i >= s.End || IsHeaderLine(Lines[i])) return TResult::Refused;
    const auto spelled = KeyOf(Strip(Lines[i]));
    // The key keeps its spelling from the file; blanks and the old value go.
    // Spelled as put (nearly always), the new line is taken as it is.
    if (spelled == Key)
      Lines[i].swap(NewLine);
    else
      Lines[i] = std::string(spelled) + NewLine.substr(Key.size());
    At = i;
    return TResult::Indexed;
  }

  const std::uint32_t e = s.End;
  if (e < Lines.size() && !IsHeaderLine(Lines[e])) return TResult::Refused;
  Lines.insert(Lines.begin() + e, std::move(NewLine));
  At = e;
  if (IsHeaderLine(Lines[e])) return TResult::Dropped;  // a key that reads as a header
  AddKey(Lines, s, e - s.Start);
  // Every section behind the new line moves down by one; a line added at the
  // end (always so in a new file) has none behind it.
  if (e + 1 < Lines.size())
    for (auto& [other, section] : Sections) {
      if (&section == &s) continue;
      if (section.Start >= e) {
        ++section.Start;
        ++section.End;
      }
    }
  ++s.End;
  return TResult::Indexed;
}

void TPutIndex::Remember(std::string_view Section, TSection* Found) {
  if (LastFound != Found || LastSection != Section) LastSection.assign(Section);
  LastFound = Found;
}

std::size_t TPutIndex::Put(TLineList& Lines, std::string_view Section, std::string_view Key, std::string NewLine) {
  if (!Valid || SeenEdits != Lines.Edits()) Build(Lines.View());
  std::vector<std::string>& items = Lines.Edit();
  // No index while the lines change, so that an edit cut short by an exception
  // leaves none behind that disagrees with them.
  Valid = false;
  std::size_t at = 0;
  const TResult result = Apply(items, Section, Key, NewLine, at);
  if (result == TResult::Refused) at = PutByWalk(items, Section, Key, std::move(NewLine));
  Valid = result == TResult::Indexed;
  SeenEdits = Lines.Edits();
  return at;
}

}  // namespace store
