/*
 * Looks a key line up through Index, strips it and cuts one coordinate out of it by the positions
 * of its separators. The text getters all go through Cut, and the integer readers go through
 * ReadCut, which calls Cut and parses its result. Lookups leave Lines as they are; running out of
 * memory during one yields the caller's default.
 */
#include "store/Inifiles4.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include "store/FileLoad.h"
#include "store/FileStore.h"
#include "store/NumberText.h"

namespace {

// A position at or past the last character gives empty text. That matters because the positions
// are found in the whole line but applied to a shortened part of it.
std::string_view After(std::string_view Text, std::size_t Pos) {
  if (Pos == std::string_view::npos) return Text;
  return Pos + 1 >= Text.size() ? std::string_view{} : Text.substr(Pos + 1);
}

std::string_view Before(std::string_view Text, std::size_t Pos) {
  if (Pos == std::string_view::npos) return {};
  return Text.substr(0, Pos);
}

}  // namespace

namespace store {

// For "Pos=312,40, 0, 0", e is 3 and c is 7: First gives "312", SecondOfPair "40, 0, 0" and
// SecondOfPadded "40". The line must arrive stripped, or stripping a part at its front would shift
// e and c.
std::string_view CutOf(std::string_view t, TCut What) noexcept {
  const auto e = t.find('=');
  const auto c = t.find(',');
  std::string_view piece;
  switch (What) {
    case TCut::First:
      // Without a comma Before returns nothing, so "Pos=312" gives an empty piece, not "312".
      piece = After(Strip(Before(t, c)), e);
      break;
    case TCut::SecondOfPair:
      piece = After(t, c);
      break;
    case TCut::SecondOfPadded:
      piece = After(Strip(Before(t, t.find(PaddedSuffix))), c);
      break;
  }
  return Strip(piece);
}

}  // namespace store

TIniFile4::TIniFile4(const std::string& FileName)
    : ResetAttributes(true), FileName(FileName), Lines(store::LoadText(FileName).Lines) {}

TIniFile4::TIniFile4(const std::string& FileName, store::TTextLines Lines)
    : ResetAttributes(true), FileName(FileName), Lines(std::move(Lines)) {}

TIniFile4::~TIniFile4() = default;

std::string TIniFile4::Cut(TCut What, const std::string& Section, const std::string& Ident,
                           const std::string& Default) const {
  try {
    const auto line = Index.Find(Lines, Section, Ident);
    // Default stands in only for a key that is not found; a line that is found but lacks the
    // wanted piece gives empty text.
    if (!line) return Default;
    return std::string(store::CutOf(store::Strip(Lines[*line]), What));
  } catch (...) {
    return Default;
  }
}

std::int32_t TIniFile4::ReadCut(TCut What, const std::string& Section, const std::string& Ident,
                                std::int32_t Default) const {
  try {
    // A missing key sends Default through as text and back to a number; value_or covers a piece
    // that is there but is no number.
    return store::ToInt32(Cut(What, Section, Ident, store::IntToText(Default))).value_or(Default);
  } catch (...) {
    return Default;
  }
}

std::string TIniFile4::GetFirst(const std::string& Section, const std::string& Ident,
                                const std::string& Default) const {
  return Cut(TCut::First, Section, Ident, Default);
}

std::string TIniFile4::GetSecondOfPair(const std::string& Section, const std::string& Ident,
                                       const std::string& Default) const {
  return Cut(TCut::SecondOfPair, Section, Ident, Default);
}

std::string TIniFile4::GetSecondOfPadded(const std::string& Section, const std::string& Ident,
                                         const std::string& Default) const {
  return Cut(TCut::SecondOfPadded, Section, Ident, Default);
}

std::int32_t TIniFile4::ReadFirst(const std::string& Section, const std::string& Ident, std::int32_t Default) const {
  return ReadCut(TCut::First, Section, Ident, Default);
}

std::int32_t TIniFile4::ReadSecondOfPair(const std::string& Section, const std::string& Ident,
                                         std::int32_t Default) const {
  return ReadCut(TCut::SecondOfPair, Section, Ident, Default);
}

std::int32_t TIniFile4::ReadSecondOfPadded(const std::string& Section, const std::string& Ident,
                                           std::int32_t Default) const {
  return ReadCut(TCut::SecondOfPadded, Section, Ident, Default);
}

store::TFileStatus TIniFile4::UpdateFile() {
  try {
    // StoreText is noexcept, so an exception can only come from joining the lines, before the file
    // is touched.
    return store::StoreText(FileName, store::JoinLines(Lines), ResetAttributes);
  } catch (...) {
    return {store::TFileStatus::FileRefused, ENOMEM};
  }
}
