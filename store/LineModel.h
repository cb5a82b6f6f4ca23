#pragma once
// The line model that the three skin text classes share: cutting text into lines
// and joining them again, stripping, ASCII case folding, and what a line is (a
// section header with its name, or a key line with its key and value). Plain
// functions over text; nothing here touches a file or throws, except where a
// new string or list has to be made.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Cuts text at CR LF, lone CR and lone LF; a break at the very end adds no empty
// line, and a NUL byte ends the text.
std::vector<std::string> SplitLines(std::string_view Text);

// Every line followed by CR LF, the last included.
std::string JoinLines(const std::vector<std::string>& Lines);

// Removes every character of code 32 or less from both ends.
inline std::string_view Strip(std::string_view Text) noexcept {
  std::size_t b = 0;
  std::size_t e = Text.size();
  while (b < e && static_cast<unsigned char>(Text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(Text[e - 1]) <= 32) --e;
  return Text.substr(b, e - b);
}

// Only a to z fold; bytes above 127 (umlauts of Windows-1252) compare exactly.
inline char FoldAscii(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline bool EqualFolded(std::string_view A, std::string_view B) noexcept {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (FoldAscii(A[i]) != FoldAscii(B[i])) return false;
  return true;
}

// A line is a section header when its stripped text begins with "[". Its name is the
// text up to the first "]", stripped; without a "]" the name is empty.
bool IsHeader(std::string_view Stripped) noexcept;
std::string_view HeaderName(std::string_view Stripped) noexcept;

// The key of a stripped key line: the text before the first "=", stripped; empty
// when the line has no "=".
std::string_view KeyOf(std::string_view Stripped) noexcept;
// The value: the text after the first "=", stripped. A line without "=" has an
// empty key, and for the empty key the value is then the whole line.
std::string_view ValueOf(std::string_view Stripped) noexcept;

}  // namespace store
