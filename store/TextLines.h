#pragma once
// The mechanics that the three skin text classes share: loading a file into lines,
// stripping, ASCII case folding, the integer conversion, the atomic store, and the
// lookup index of the two readers. Nothing here throws.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// How loading or storing a file went. Where the system refused, Error holds its
// error number (ELOOP for a loop of symbolic links, ENOSPC for a full disk).
struct TFileStatus {
  enum TFault : std::uint8_t {
    None,           // loaded whole, or stored
    Missing,        // loading: there is no such file yet; a store creates it
    Folder,         // a folder stands where the file should be
    NotRegular,     // a pipe, device or socket: never read, never replaced
    HoldsNul,       // loading: a NUL byte ends the text before the end of the file
    Unreadable,     // loading: the file is there but cannot be read
    FileRefused,    // storing: the file itself could not be written
    FolderRefused,  // storing: the new file could not be made or named in the folder
  };
  TFault Fault = None;
  int Error = 0;
  bool Ok() const noexcept { return Fault == None; }
  explicit operator bool() const noexcept { return Ok(); }
};

// The file's lines: cut at CR LF, lone CR and lone LF, a break at the very end adds
// no empty line, and a NUL byte ends the text. A file that cannot be read (missing,
// a folder, no permission) gives no lines. Only regular files are opened, and
// without waiting, so a pipe never blocks. Status, when given, tells whether the
// whole file was loaded.
std::vector<std::string> LoadLines(const std::string& FileName, TFileStatus* Status = nullptr) noexcept;

// The same cut on text already in memory.
std::vector<std::string> SplitLines(std::string_view Text);

// Removes every character of code 32 or less from both ends.
inline std::string_view Strip(std::string_view Text) noexcept {
  std::size_t b = 0;
  std::size_t e = Text.size();
  while (b < e && static_cast<unsigned char>(Text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(Text[e - 1]) <= 32) --e;
  return Text.substr(b, e - b);
}

// Only a to z fold; bytes above 127 (umlauts of Windows-1252) compare exactly.
inline char FoldAscii(char c) noexcept {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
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

// Every line followed by CR LF, the last included.
std::string JoinLines(const std::vector<std::string>& Lines);

// Replaces FileName by Text. Usually the file is either as it was or complete:
// the text goes to a new file in the same folder, is flushed to disk and renamed
// over the target, taking the target's permission bits, owner, group and extended
// attributes (ACLs among them). The target's own inode is written in place,
// flushed, instead when renaming would lose something: the file has other hard
// links, its owner, group or an extended attribute cannot be given to a new file,
// or the folder refuses new files while the file itself is writable. A symbolic
// link is followed and the file it names is written. Anything but a regular file
// is refused untouched. With ResetAttributes, the owner first gets write
// permission on an existing target (a failure there does not matter).
// The new file's name is short and the same for every save of one target, so
// that a save killed before its rename leaves a file that the next save of that
// target recognises and removes; a save in progress holds a lock on it.
TFileStatus StoreText(const std::string& FileName, std::string_view Text, bool ResetAttributes) noexcept;

// Whether a name in a folder is one of the store's new files.
bool IsStoreTempName(std::string_view Name) noexcept;

// Names hash as folded, so that the index needs no folded copies of them.
inline std::uint32_t FoldedHash(std::string_view Text) noexcept {
  std::uint32_t h = 2166136261u;
  for (char c : Text) h = (h ^ static_cast<unsigned char>(FoldAscii(c))) * 16777619u;
  return h;
}

// Index of the readers over their lines, built on the first lookup. The answer is
// always that of the walk from the top: every header decides anew whether the
// lines after it belong to the sought section, and the first key line in file
// order wins. So the index joins all headers of one name into one section, whose
// key lines are the lines after each of its headers up to the next header of any
// name, taken in file order. A section's keys are indexed only when the section is
// first asked for, so a large skin of which an opening reads only a few sections
// pays little more than its loading. The tables hold line numbers only; names are
// compared against the lines themselves.
class TLineIndex {
 public:
  // Number of the line that the walk stops at, or nothing.
  std::optional<std::size_t> Find(const std::vector<std::string>& Lines, std::string_view Section,
                                  std::string_view Ident) const;

 private:
  struct TSlot {
    std::uint32_t Hash;
    std::uint32_t Id;  // 0 for a free slot, else section number or line number + 1
  };
  struct TSection {
    std::uint32_t FirstHeader;  // into HeaderLines
    std::uint32_t LastHeader;
    bool KeysBuilt = false;
    std::vector<TSlot> Keys;  // open addressing over the section's key lines
  };
  void Build(const std::vector<std::string>& Lines) const;
  void BuildKeys(const std::vector<std::string>& Lines, TSection& Section) const;
  std::uint32_t FindSection(const std::vector<std::string>& Lines, std::string_view Name,
                            std::uint32_t Hash) const;  // 0 when absent, else number + 1

  mutable bool Built = false;
  mutable const std::string* BuiltData = nullptr;
  mutable std::size_t BuiltCount = 0;
  mutable std::vector<std::uint32_t> HeaderLines;  // every header's line, in file order
  mutable std::vector<std::uint32_t> NextHeader;   // the next header of the same section, or none
  mutable std::vector<TSection> Sections;
  mutable std::vector<TSlot> SectionSlots;  // open addressing over Sections
};

// The plain walk, line by line from the top, without an index.
std::optional<std::size_t> FindByWalk(const std::vector<std::string>& Lines, std::string_view Section,
                                      std::string_view Ident) noexcept;

}  // namespace store
