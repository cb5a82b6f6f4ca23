#pragma once
// The readers' rules written out a second time, line by line as the file format
// states them, with 1-based positions and "0 means absent" as the original
// Pascal-style text operations have them. The fuzz targets hold the store to this
// plain walk; it shares no code with the store, so a fault in the store's helpers
// cannot hide behind the same fault here.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ref {

// Position of the first Sub in S counting from 1, or 0 when absent.
inline long Pos(std::string_view Sub, std::string_view S) {
  if (Sub.size() > S.size()) return 0;
  for (std::size_t i = 0; i + Sub.size() <= S.size(); ++i) {
    std::size_t k = 0;
    while (k < Sub.size() && S[i + k] == Sub[k]) ++k;
    if (k == Sub.size()) return static_cast<long>(i) + 1;
  }
  return 0;
}

// Count characters of S from position Index (from 1); clamped to the text.
inline std::string Copy(std::string_view S, long Index, long Count) {
  if (Index < 1) Index = 1;
  const long len = static_cast<long>(S.size());
  if (Count <= 0 || Index > len) return {};
  if (Count > len - Index + 1) Count = len - Index + 1;
  return std::string(S.substr(static_cast<std::size_t>(Index - 1), static_cast<std::size_t>(Count)));
}
constexpr long Rest = 0x7fffffffL;

inline std::string Trim(std::string_view S) {
  long b = 1;
  long e = static_cast<long>(S.size());
  while (b <= e && static_cast<unsigned char>(S[static_cast<std::size_t>(b - 1)]) <= 32) ++b;
  while (e >= b && static_cast<unsigned char>(S[static_cast<std::size_t>(e - 1)]) <= 32) --e;
  return Copy(S, b, e - b + 1);
}

inline std::string Upper(std::string_view S) {
  std::string out;
  for (char c : S) out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  return out;
}

inline bool SameName(std::string_view A, std::string_view B) { return Upper(A) == Upper(B); }

// Loading: a NUL ends the text; CR LF, a lone CR and a lone LF each end a line; a
// break at the very end adds no empty line.
inline std::vector<std::string> Split(std::string_view Bytes) {
  std::vector<std::string> lines;
  std::string cur;
  bool open = false;  // characters seen since the last break
  for (std::size_t i = 0; i < Bytes.size(); ++i) {
    const char c = Bytes[i];
    if (c == '\0') break;
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      open = false;
      if (c == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n') ++i;
      continue;
    }
    cur.push_back(c);
    open = true;
  }
  if (open) lines.push_back(cur);
  return lines;
}

inline std::string Join(const std::vector<std::string>& Lines) {
  std::string out;
  for (const auto& l : Lines) out += l + "\r\n";
  return out;
}

inline bool IsHeaderLine(std::string_view Line) {
  const std::string t = Trim(Line);
  return !t.empty() && t[0] == '[';
}

// The name of a header line T (stripped, beginning with "[").
inline std::string HeaderNameOf(const std::string& T) {
  const long p = Pos("]", T);
  if (p == 0) return {};
  return Trim(Copy(T, 2, p - 2));
}

// The key of a stripped key line T.
inline std::string KeyNameOf(const std::string& T) {
  const long q = Pos("=", T);
  if (q == 0) return {};
  return Trim(Copy(T, 1, q - 1));
}

// The walk: the number of the line it stops at.
inline std::optional<std::size_t> Find(const std::vector<std::string>& Lines, std::string_view Section,
                                       std::string_view Ident) {
  bool inSection = false;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const std::string t = Trim(Lines[i]);
    if (t.empty()) continue;
    if (t[0] == '[') {
      inSection = SameName(HeaderNameOf(t), Section);
      continue;
    }
    if (inSection && SameName(KeyNameOf(t), Ident)) return i;
  }
  return std::nullopt;
}

// The same walk over lines whose strip, kind and folded name are worked out once,
// for the many queries that one fuzz input makes of one file.
class TWalk {
 public:
  explicit TWalk(const std::vector<std::string>& Lines) {
    for (const auto& line : Lines) {
      const std::string t = Trim(line);
      if (t.empty())
        Kinds.push_back(Kind::Empty), Names.emplace_back();
      else if (t[0] == '[')
        Kinds.push_back(Kind::Header), Names.push_back(Upper(HeaderNameOf(t)));
      else
        Kinds.push_back(Kind::Key), Names.push_back(Upper(KeyNameOf(t)));
    }
  }
  std::optional<std::size_t> Find(std::string_view Section, std::string_view Ident) const {
    const std::string section = Upper(Section);
    const std::string ident = Upper(Ident);
    bool inSection = false;
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
      if (Kinds[i] == Kind::Header)
        inSection = Names[i] == section;
      else if (Kinds[i] == Kind::Key && inSection && Names[i] == ident)
        return i;
    }
    return std::nullopt;
  }

 private:
  enum class Kind { Empty, Header, Key };
  std::vector<Kind> Kinds;
  std::vector<std::string> Names;
};

// The value of a found key line: what follows its first "=", stripped.
inline std::string ValueOfLine(std::string_view Line) {
  const std::string t = Trim(Line);
  return Trim(Copy(t, Pos("=", t) + 1, Rest));
}

inline std::string GetValue(const std::vector<std::string>& Lines, std::string_view Section, std::string_view Ident,
                            const std::string& Default) {
  const auto i = Find(Lines, Section, Ident);
  return i ? ValueOfLine(Lines[*i]) : Default;
}

// Optional sign and decimal digits within 32 bits, or one to eight hex digits
// after "$", "x" or "0x", taken as the 32-bit pattern.
inline std::optional<std::int32_t> ToInt(std::string_view Text) {
  const std::string t = Trim(Text);
  if (t.empty()) return std::nullopt;
  long hexFrom = 0;
  if (t[0] == '$' || t[0] == 'x' || t[0] == 'X') hexFrom = 2;
  if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) hexFrom = 3;
  if (hexFrom != 0) {
    const std::string digits = Copy(t, hexFrom, Rest);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : digits) {
      const char* hex = "0123456789abcdef";
      const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
      std::uint32_t d = 16;
      for (std::uint32_t k = 0; k < 16; ++k)
        if (hex[k] == lower) d = k;
      if (d == 16) return std::nullopt;
      v = v * 16 + d;
    }
    return static_cast<std::int32_t>(v);
  }
  std::size_t i = 0;
  bool minus = false;
  if (t[0] == '+' || t[0] == '-') {
    minus = t[0] == '-';
    i = 1;
  }
  if (i == t.size()) return std::nullopt;
  // Leading zeros do not count against the range.
  while (i + 1 < t.size() && t[i] == '0') ++i;
  const std::string digits = t.substr(i);
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  if (digits.size() > 10) return std::nullopt;
  const long long v = std::stoll(digits);
  if (minus ? v > 2147483648LL : v > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(minus ? -v : v);
}

// The coordinate reader's three cuts on the stripped key line.
enum class Cut { First, SecondOfPair, SecondOfPadded };

inline std::string CutOfLine(std::string_view Line, Cut What) {
  const std::string t = Trim(Line);
  const long e = Pos("=", t);
  const long c = Pos(",", t);
  switch (What) {
    case Cut::First:
      return Trim(Copy(Trim(Copy(t, 1, c - 1)), e + 1, Rest));
    case Cut::SecondOfPair:
      return Trim(Copy(t, c + 1, Rest));
    case Cut::SecondOfPadded: {
      const long d = Pos(", 0, 0", t);
      return Trim(Copy(Trim(Copy(t, 1, d - 1)), c + 1, Rest));
    }
  }
  return {};
}

inline std::string GetCut(const std::vector<std::string>& Lines, Cut What, std::string_view Section,
                          std::string_view Ident, const std::string& Default) {
  const auto i = Find(Lines, Section, Ident);
  return i ? CutOfLine(Lines[*i], What) : Default;
}

// What an integer operation gives, from the text its lookup gave with the
// decimal text of Default as its default.
inline std::int32_t IntOf(const std::string& Text, std::int32_t Default) { return ToInt(Text).value_or(Default); }

// Prints what differs and stops the run, so that libFuzzer keeps the input.
[[noreturn]] inline void Mismatch(const char* What, std::string_view Section, std::string_view Ident,
                                  std::string_view Got, std::string_view Want) {
  std::fprintf(stderr, "MISMATCH %s [%.*s] %.*s: got \"%.*s\", want \"%.*s\"\n", What, static_cast<int>(Section.size()),
               Section.data(), static_cast<int>(Ident.size()), Ident.data(), static_cast<int>(Got.size()), Got.data(),
               static_cast<int>(Want.size()), Want.data());
  std::abort();
}

}  // namespace ref
