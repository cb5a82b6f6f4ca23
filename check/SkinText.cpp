#include "check/SkinText.h"

#include <algorithm>

#include "store/LineModel.h"

namespace check {

TSkinText::TSkinText(const std::vector<std::string>& lines) {
  TSectionText* current = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string_view stripped = store::Strip(lines[i]);
    if (stripped.empty()) continue;
    if (store::IsHeader(stripped)) {
      const std::string_view name = store::HeaderName(stripped);
      // A header without "]" or with an empty name names no section: the lines
      // after it are found under none.
      current = nullptr;
      if (name.empty()) continue;
      for (TSectionText& section : sections_)
        if (store::EqualFolded(section.Name, name)) current = &section;
      if (!current) current = &sections_.emplace_back(TSectionText{name, {}, {}});
      current->Headers.push_back(number);
      continue;
    }
    if (!current) continue;
    const std::string_view key = store::KeyOf(stripped);
    if (!key.empty()) current->Keys.push_back({key, number});
  }
}

const TSectionText* TSkinText::Find(std::string_view name) const {
  for (const TSectionText& section : sections_)
    if (store::EqualFolded(section.Name, name)) return &section;
  return nullptr;
}

int TSkinText::KeyLine(const TSectionText& section, std::string_view key) {
  for (const TKeyLine& line : section.Keys)
    if (store::EqualFolded(line.Key, key)) return line.Line;
  return 0;
}

int NameDistance(std::string_view a, std::string_view b, int limit) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  if (std::abs(n - m) > limit) return limit + 1;
  // Optimal string alignment over three rows.
  std::vector<int> before(m + 1), previous(m + 1), row(m + 1);
  for (int j = 0; j <= m; ++j) previous[j] = j;
  for (int i = 1; i <= n; ++i) {
    row[0] = i;
    int best = row[0];
    for (int j = 1; j <= m; ++j) {
      const bool same = store::FoldAscii(a[i - 1]) == store::FoldAscii(b[j - 1]);
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && store::FoldAscii(a[i - 1]) == store::FoldAscii(b[j - 2]) &&
          store::FoldAscii(a[i - 2]) == store::FoldAscii(b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
      best = std::min(best, row[j]);
    }
    if (best > limit) return limit + 1;
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return std::min(previous[m], limit + 1);
}

}  // namespace check
