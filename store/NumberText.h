#pragma once
// Numbers as the skin text writes them: the readers' integer conversion, the
// writer's decimal text, and the suffix that follows a position's two numbers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// Optional sign and decimal digits within 32 bits, or up to eight hex digits after
// "$", "x" or "0x" taken as the 32-bit pattern. Surrounding blanks are allowed.
std::optional<std::int32_t> ToInt32(std::string_view Text) noexcept;
std::string IntToText(std::int32_t Value);

// A position carries the suffix ", 0, 0" after its two numbers.
inline constexpr std::string_view PaddedSuffix = ", 0, 0";

// The decimal text of a number, held in place: no allocation, nothing thrown.
struct TIntChars {
  char Text[12];
  std::size_t Size;
  std::string_view View() const noexcept { return {Text, Size}; }
};
TIntChars IntChars(std::int32_t Value) noexcept;

}  // namespace store
