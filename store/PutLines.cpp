#include "store/PutLines.h"

#include <cstring>

#include "store/LineIndex.h"
#include "store/LineModel.h"

namespace store {

namespace {

void FoldInto(std::string& Out, std::string_view Text) {
  Out.assign(Text);
  for (char& c : Out) c = FoldAscii(c);
}

}  // namespace

void TPutKeys::AddKey(std::string_view Section, std::string_view Key) {
  std::string section, key;
  FoldInto(section, Section);
  FoldInto(key, Key);
  const std::uint32_t hash = FoldedHash(Section);
  for (auto [it, end] = ByHash.equal_range(hash); it != end; ++it)
    if (Sections[it->second].Name == section) {
      Sections[it->second].Keys.insert(std::move(key));
      return;
    }
  ByHash.emplace(hash, Sections.size());
  Sections.push_back({std::move(section), {std::move(key)}});
}

const std::unordered_set<std::string>* TPutKeys::KeysOf(std::string_view Name) const noexcept {
  for (auto [it, end] = ByHash.equal_range(FoldedHash(Name)); it != end; ++it)
    if (EqualFolded(Sections[it->second].Name, Name)) return &Sections[it->second].Keys;
  return nullptr;
}

void TPutKeys::AddLine(std::string_view Line) { Looked.emplace_back(Line); }

std::vector<std::string> LinesForPuts(const TTextLines& Lines, const TPutKeys& Puts) {
  std::vector<std::string> out;
  // The run of lines passed through since the last kept line: where it
  // begins, how many lines and bytes it holds, and whether it begins with a
  // header. Its entry is made once, at its full size, when it ends.
  TTextLines::const_iterator runBegin;
  std::size_t runLines = 0;
  std::size_t runBytes = 0;
  bool runHeaded = false;
  const auto flush = [&] {
    if (runLines == 0) return;
    // Copied line by line into its full size: a run may hold most of a
    // large file.
    std::string run(runBytes + 2 * (runLines - 1), '\n');
    char* to = run.data();
    auto line = runBegin;
    for (std::size_t i = 0; i < runLines; ++i, ++line) {
      const std::string_view text = *line;
      if (i) {
        *to = '\r';
        to += 2;  // the '\n' is there already
      }
      std::memcpy(to, text.data(), text.size());
      to += text.size();
    }
    out.push_back(std::move(run));
    runLines = 0;
    runBytes = 0;
  };
  const auto pass = [&](const TTextLines::const_iterator& at, std::string_view line, bool header) {
    if (runLines == 0) {
      runBegin = at;
      runHeaded = header;
    }
    ++runLines;
    runBytes += line.size();
  };
  const auto keep = [&](std::string_view line) {
    flush();
    out.emplace_back(line);
  };
  const auto looked = [&](std::string_view line) {
    for (const std::string& l : Puts.Looked)
      if (l == line) return true;
    return false;
  };

  bool seenHeader = false;
  // The keys put into the section the walk is in; none outside put sections.
  const std::unordered_set<std::string>* keys = nullptr;
  std::string folded;
  for (auto at = Lines.begin(); at != Lines.end(); ++at) {
    const std::string_view line = *at;
    std::size_t first = 0;
    while (first < line.size() && static_cast<unsigned char>(line[first]) <= 32) ++first;
    if (first < line.size() && line[first] == '[') {
      seenHeader = true;
      keys = Puts.KeysOf(HeaderName(Strip(line)));
      if (keys || looked(line)) {
        keep(line);
        continue;
      }
      // The header of a section no put goes into closes the section before
      // it, so it begins an entry, unless the run already begins with one:
      // sections nobody puts into then pass through as one entry.
      if (!runHeaded) flush();
      pass(at, line, true);
      continue;
    }
    if (!seenHeader || looked(line)) {
      keep(line);
      continue;
    }
    if (keys) {
      // A line without "=" stays alone in a put section: joined in front of
      // others, its text would read as the key of the line after it.
      const std::string_view stripped = Strip(line);
      if (stripped.find('=') == std::string_view::npos) {
        keep(line);
        continue;
      }
      FoldInto(folded, KeyOf(stripped));
      if (keys->count(folded)) {
        keep(line);
        continue;
      }
    }
    pass(at, line, false);
  }
  flush();
  return out;
}

}  // namespace store
