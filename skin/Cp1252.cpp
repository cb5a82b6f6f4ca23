#include "skin/Cp1252.h"

#include <algorithm>
#include <array>

namespace skin {
namespace {

// Characters of the bytes 0x80 to 0x9F; the rest is Latin-1.
constexpr std::array<char16_t, 32> High{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString FromCp1252(const std::string& bytes) {
  // Written in place: an opening and a check decode every bitmap value.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* to = text.data();
  for (unsigned char byte : bytes) *to++ = QChar(byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : char16_t{byte});
  return text;
}

std::optional<std::string> ToCp1252(const QString& text) {
  // One byte per character, written in place: a save encodes some 180 names.
  std::string bytes(static_cast<std::size_t>(text.size()), '\0');
  char* to = bytes.data();
  for (QChar ch : text) {
    const char16_t code = ch.unicode();
    if (code < 0x80 || (code >= 0xA0 && code < 0x100)) {
      *to++ = static_cast<char>(code);
      continue;
    }
    const auto high = std::find(High.begin(), High.end(), code);
    if (high == High.end()) return std::nullopt;
    *to++ = static_cast<char>(0x80 + (high - High.begin()));
  }
  return bytes;
}

bool WritableAsCp1252(const QString& text) noexcept {
  for (QChar ch : text) {
    const char16_t code = ch.unicode();
    if (code < 0x80 || (code >= 0xA0 && code < 0x100)) continue;
    if (std::find(High.begin(), High.end(), code) == High.end()) return false;
  }
  return true;
}

}  // namespace skin
