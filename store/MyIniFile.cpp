/*
 * Answers lookups from lines held in memory, either loaded at construction or handed in by the
 * caller. Both typed reads go through GetValue, which finds the line through the index and turns
 * an exception there into the default. UpdateFile joins the same lines and stores them.
 */
#include "store/MyIniFile.h"

#include <cerrno>
#include <utility>

#include "store/FileLoad.h"
#include "store/FileStore.h"
#include "store/NumberText.h"

TIniFile::TIniFile(const std::string& FileName)
    : ResetAttributes(true), FileName(FileName), Lines(store::LoadText(FileName).Lines) {}

TIniFile::TIniFile(const std::string& FileName, store::TTextLines Lines)
    : ResetAttributes(true), FileName(FileName), Lines(std::move(Lines)) {}

TIniFile::~TIniFile() = default;

std::string TIniFile::GetValue(const std::string& Section, const std::string& Ident, const std::string& Default) const {
  try {
    const auto line = Index.Find(Lines, Section, Ident);
    if (!line) return Default;
    // A key with nothing after "=" gives an empty string, not Default.
    return std::string(store::ValueOf(store::Strip(Lines[*line])));
  } catch (...) {
    return Default;
  }
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  return GetValue(Section, Ident, Default);
}

std::int32_t TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, std::int32_t Default) const {
  try {
    // A missing key yields Default's own text, which converts back to it; value_or covers text
    // that is no number.
    return store::ToInt32(GetValue(Section, Ident, store::IntToText(Default))).value_or(Default);
  } catch (...) {
    return Default;
  }
}

store::TFileStatus TIniFile::UpdateFile() {
  try {
    return store::StoreText(FileName, store::JoinLines(Lines), ResetAttributes);
  } catch (...) {
    return {store::TFileStatus::FileRefused, ENOMEM};
  }
}
