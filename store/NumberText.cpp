/*
 * Converts between 32-bit integers and text. ToInt32 chooses hex or decimal by the first
 * characters and refuses the whole text at the first character that does not fit. IntToText copies
 * what IntChars writes into its own buffer.
 */
#include "store/NumberText.h"

#include <charconv>

#include "store/LineModel.h"

namespace store {

std::optional<std::int32_t> ToInt32(std::string_view Text) noexcept {
  Text = Strip(Text);
  if (Text.empty()) return std::nullopt;

  std::size_t hexStart = std::string_view::npos;
  if (Text[0] == '$' || Text[0] == 'x' || Text[0] == 'X')
    hexStart = 1;
  else if (Text.size() >= 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X'))
    hexStart = 2;

  if (hexStart != std::string_view::npos) {
    const auto digits = Text.substr(hexStart);
    // Eight digits fill the 32 bits exactly, so the shifts below push none out.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : digits) {
      unsigned d;
      if (c >= '0' && c <= '9')
        d = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        d = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        d = static_cast<unsigned>(c - 'A' + 10);
      else
        return std::nullopt;
      v = (v << 4) | d;
    }
    return static_cast<std::int32_t>(v);  // the 32-bit pattern: $FFFFFFFF is -1
  }

  bool negative = false;
  std::size_t i = 0;
  if (Text[0] == '+' || Text[0] == '-') {
    negative = Text[0] == '-';
    i = 1;
  }
  if (i == Text.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // The limit is one past the largest int32, so that -2147483648 can be read; checking at each
    // digit also keeps v from overflowing.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::string IntToText(std::int32_t Value) { return std::string(IntChars(Value).View()); }

TIntChars IntChars(std::int32_t Value) noexcept {
  TIntChars chars{};
  // The longest text, -2147483648, takes 11 of the 12 characters; to_chars writes no terminator,
  // so Size marks the end.
  chars.Size =
      static_cast<std::size_t>(std::to_chars(chars.Text, chars.Text + sizeof chars.Text, Value).ptr - chars.Text);
  return chars;
}

}  // namespace store
