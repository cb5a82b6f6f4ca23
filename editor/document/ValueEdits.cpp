#include "editor/document/ValueEdits.h"

#include <algorithm>
#include <map>

#include "store/LineModel.h"

namespace editor {
namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = store::FoldAscii(c);
  return folded;
}

// Where a section stands: its keys, and the line after which a new key goes.
struct TSectionPlace {
  std::vector<TSectionKey> Keys;
  std::optional<std::size_t> InsertAfter;  // none when the text has no such section
};

TSectionPlace PlaceOf(const store::TTextLines& lines, std::string_view section) {
  TSectionPlace place;
  std::map<std::string, bool> seen;
  bool inside = false;
  bool firstBlock = false;
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    const std::string_view stripped = store::Strip(*it);
    if (stripped.empty()) continue;
    if (store::IsHeader(stripped)) {
      const bool was = inside;
      inside = store::EqualFolded(store::HeaderName(stripped), section);
      if (inside && !place.InsertAfter) {
        place.InsertAfter = it.Line();
        firstBlock = true;
      } else if (was) {
        firstBlock = false;
      }
      continue;
    }
    if (!inside) continue;
    if (firstBlock) place.InsertAfter = it.Line();
    const std::string_view key = store::KeyOf(stripped);
    if (key.empty() || !seen.emplace(Folded(key), true).second) continue;
    place.Keys.push_back({std::string(key), std::string(store::ValueOf(stripped)), it.Line()});
  }
  return place;
}

}  // namespace

std::vector<TSectionKey> KeysOfSection(const store::TTextLines& lines, std::string_view section) {
  return PlaceOf(lines, section).Keys;
}

store::TTextLines WithValues(const store::TTextLines& lines, const std::vector<TValueChange>& changes) {
  std::map<std::size_t, std::optional<std::string>> replaced;     // by line: the new line, or none to leave it out
  std::map<std::size_t, std::vector<std::string>> insertedAfter;  // by line
  std::vector<std::pair<std::string, std::vector<std::string>>> appended;  // sections the text lacks
  std::map<std::string, TSectionPlace> places;
  bool changed = false;
  for (const TValueChange& change : changes) {
    const std::string folded = Folded(change.Section);
    auto found = places.find(folded);
    if (found == places.end()) found = places.emplace(folded, PlaceOf(lines, change.Section)).first;
    const TSectionPlace& place = found->second;
    const TSectionKey* key = nullptr;
    for (const TSectionKey& held : place.Keys)
      if (store::EqualFolded(held.Key, change.Key)) key = &held;
    if (key) {
      if (change.Value && *change.Value == key->Value) continue;
      replaced[key->Line] = change.Value ? std::optional(key->Key + "=" + *change.Value) : std::nullopt;
      changed = true;
      continue;
    }
    if (!change.Value) continue;
    const std::string line = change.Key + "=" + *change.Value;
    changed = true;
    if (place.InsertAfter) {
      insertedAfter[*place.InsertAfter].push_back(line);
      continue;
    }
    auto section = std::find_if(appended.begin(), appended.end(),
                                [&](const auto& entry) { return store::EqualFolded(entry.first, change.Section); });
    if (section == appended.end()) section = appended.insert(appended.end(), {change.Section, {}});
    section->second.push_back(line);
  }
  if (!changed) return lines;

  std::string text;
  const auto add = [&text](std::string_view line) {
    text.append(line);
    text.append("\r\n");
  };
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    const auto replacement = replaced.find(it.Line());
    if (replacement == replaced.end())
      add(*it);
    else if (replacement->second)
      add(*replacement->second);
    if (const auto after = insertedAfter.find(it.Line()); after != insertedAfter.end())
      for (const std::string& line : after->second) add(line);
  }
  for (const auto& [section, keyLines] : appended) {
    add("[" + section + "]");
    for (const std::string& line : keyLines) add(line);
  }
  return store::TTextLines::FromText(std::move(text));
}

store::TTextLines WithLine(const store::TTextLines& lines, std::size_t line, std::string_view text) {
  if (line >= lines.size() || lines[line] == text) return lines;
  std::string joined;
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    joined.append(it.Line() == line ? text : *it);
    joined.append("\r\n");
  }
  return store::TTextLines::FromText(std::move(joined));
}

}  // namespace editor
