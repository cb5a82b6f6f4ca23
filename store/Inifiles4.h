#pragma once
// Coordinate reader: finds a key line as the section text reader does and cuts one
// number out of a pair ("24,18") or a padded pair ("312,40, 0, 0"). It only reads;
// dropping it leaves the file as it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/FileStatus.h"
#include "store/LineIndex.h"
#include "store/TextLines.h"

namespace store {

// The three pieces a coordinate read cuts out of a key line.
enum class TCut {
  First,          // the text between "=" and the first ","
  SecondOfPair,   // all the text after the first ","
  SecondOfPadded  // the text between the first "," and the first ", 0, 0"
};
// The piece of a stripped key line, stripped. The cuts work on the whole line,
// key included, with the positions of its first "=" and first ","; that is why
// a line without "," gives the whole line as the second number of a pair,
// which is then no number.
std::string_view CutOf(std::string_view Stripped, TCut What) noexcept;

}  // namespace store

class TIniFile4 {
 public:
  explicit TIniFile4(const std::string& FileName);
  // A reader over lines another reader already holds, as if FileName held them:
  // the opening makes one loading serve both readers.
  TIniFile4(const std::string& FileName, store::TTextLines Lines);
  virtual ~TIniFile4();

  // The text between "=" and the first ",".
  std::string GetFirst(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  // All the text after the first ",".
  std::string GetSecondOfPair(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  // The text between the first "," and the first ", 0, 0".
  std::string GetSecondOfPadded(const std::string& Section, const std::string& Ident, const std::string& Default) const;

  std::int32_t ReadFirst(const std::string& Section, const std::string& Ident, std::int32_t Default) const;
  std::int32_t ReadSecondOfPair(const std::string& Section, const std::string& Ident, std::int32_t Default) const;
  std::int32_t ReadSecondOfPadded(const std::string& Section, const std::string& Ident, std::int32_t Default) const;

  // Writes Lines back to FileName and returns how that went. The editor never calls
  // it on an opened skin.
  store::TFileStatus UpdateFile();

  bool ResetAttributes;
  std::string FileName;
  // The lines never change; putting other lines in their place is allowed.
  store::TTextLines Lines;

 private:
  using TCut = store::TCut;
  std::string Cut(TCut What, const std::string& Section, const std::string& Ident, const std::string& Default) const;
  std::int32_t ReadCut(TCut What, const std::string& Section, const std::string& Ident, std::int32_t Default) const;

  store::TLineIndex Index;
};
