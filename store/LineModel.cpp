/*
 * Cuts text into lines, joins lines into text, and picks a single line apart at its bracket or
 * equals sign. The functions that pick a line apart expect stripped text and return views into it,
 * so that text must outlive their results.
 */
#include "store/LineModel.h"

namespace store {

std::vector<std::string> SplitLines(std::string_view Text) {
  std::vector<std::string> lines;
  const auto nul = Text.find('\0');
  if (nul != std::string_view::npos) Text = Text.substr(0, nul);
  const char* p = Text.data();
  const char* const end = p + Text.size();
  // Counting first lets the vector be made once: on a large skin its regrowth would
  // cost more than the count.
  std::size_t count = 0;
  // A CR counts only when no LF follows it, so CR LF counts once: "a", CR LF, "b" counts 1, and
  // the room for 2 fits both lines.
  for (const char* q = p; q != end; ++q) count += (*q == '\n') | (*q == '\r' && (q + 1 == end || q[1] != '\n'));
  lines.reserve(count + 1);
  const char* start = p;
  while (p != end) {
    const char c = *p;
    if (c == '\n' || c == '\r') {
      lines.emplace_back(start, p);
      ++p;
      if (c == '\r' && p != end && *p == '\n') ++p;
      start = p;
    } else {
      ++p;
    }
  }
  if (start != end) lines.emplace_back(start, end);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& Lines) {
  std::size_t total = 0;
  for (const auto& l : Lines) total += l.size() + 2;
  std::string text;
  text.reserve(total);
  for (const auto& l : Lines) {
    text += l;
    text += "\r\n";
  }
  return text;
}

bool IsHeader(std::string_view Stripped) noexcept { return !Stripped.empty() && Stripped.front() == '['; }

std::string_view HeaderName(std::string_view Stripped) noexcept {
  const auto close = Stripped.find(']');
  if (close == std::string_view::npos) return {};
  // Needs a leading "[", which puts close at 1 or more: "[ Main ]x" has close 7, and the 6
  // characters from 1 strip to "Main".
  return Strip(Stripped.substr(1, close - 1));
}

std::string_view KeyOf(std::string_view Stripped) noexcept {
  const auto eq = Stripped.find('=');
  if (eq == std::string_view::npos) return {};
  return Strip(Stripped.substr(0, eq));
}

std::string_view ValueOf(std::string_view Stripped) noexcept {
  const auto eq = Stripped.find('=');
  if (eq == std::string_view::npos) return Strip(Stripped);
  // Only the first "=" splits, so "a=b=c" gives "b=c".
  return Strip(Stripped.substr(eq + 1));
}

}  // namespace store
