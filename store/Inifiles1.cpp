#include "store/Inifiles1.h"

#include <cerrno>
#include <utility>

#include "store/FileLoad.h"
#include "store/FileStore.h"
#include "store/LineModel.h"
#include "store/NumberText.h"

TIniFile1::TIniFile1(const std::string& FileName) : ResetAttributes(true), FileName(FileName) {
  // Loaded is made after Lines, so the lines are loaded here.
  store::TLoadedFile loaded = store::LoadFile(FileName);
  Lines = std::move(loaded.Lines);
  Loaded = loaded.Status;
  try {
    AttemptedText = store::JoinLines(Lines);
  } catch (...) {
    Lines.clear();
    AttemptedText.clear();
  }
  AttemptedEdits = Lines.Edits();
}

TIniFile1::TIniFile1(const std::string& FileName, std::vector<std::string> Lines)
    : ResetAttributes(true), FileName(FileName), Lines(std::move(Lines)) {
  try {
    AttemptedText = store::JoinLines(this->Lines);
  } catch (...) {
    this->Lines.clear();
    AttemptedText.clear();
  }
  AttemptedEdits = this->Lines.Edits();
}

TIniFile1::TIniFile1(const std::string& FileName, const store::TTextLines& Source, const store::TPutKeys& Puts)
    : ResetAttributes(true), FileName(FileName), Lines(store::LinesForPuts(Source, Puts)), Source(Source) {
  JoinSourceToTell = true;
  AttemptedEdits = Lines.Edits();
}

TIniFile1::~TIniFile1() {
  try {
    if (Lines.Edits() != AttemptedEdits &&
        store::JoinLines(Lines) != (JoinSourceToTell ? store::JoinLines(Source) : AttemptedText))
      UpdateFile();
  } catch (...) {
  }
}

// A save puts some 490 keys into files of a few hundred up to many thousand
// lines; the index finds each place without walking the lines from the top.
void TIniFile1::Put(const std::string& Section, const std::string& Key,
                    std::initializer_list<std::string_view> Value) noexcept {
  try {
    // The line is built here, under the one guard: running out of memory loses
    // the put, as a failed store would, and nothing throws to the caller.
    std::string newLine = Key + "=";
    for (std::string_view part : Value) newLine += part;
    Index.Put(Lines, Section, Key, std::move(newLine));
  } catch (...) {
    // Out of memory: the put is lost, as a failed store would be.
  }
}

void TIniFile1::SetValue(const std::string& Section, const std::string& Key, const std::string& Value) {
  Put(Section, Key, {Value});
}

void TIniFile1::SetPair(const std::string& Section, const std::string& Key, const std::string& First,
                        const std::string& Second) {
  Put(Section, Key, {First, ",", Second});
}

void TIniFile1::SetPaddedPair(const std::string& Section, const std::string& Key, const std::string& First,
                              const std::string& Second) {
  Put(Section, Key, {First, ",", Second, store::PaddedSuffix});
}

void TIniFile1::WriteString(const std::string& Section, const std::string& Key, const std::string& Value) {
  SetValue(Section, Key, Value);
  UpdateFile();
}

void TIniFile1::WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value) {
  Put(Section, Key, {store::IntChars(Value).View()});
  UpdateFile();
}

void TIniFile1::WritePair(const std::string& Section, const std::string& Key, std::int32_t First, std::int32_t Second) {
  Put(Section, Key, {store::IntChars(First).View(), ",", store::IntChars(Second).View()});
  UpdateFile();
}

void TIniFile1::WritePaddedPair(const std::string& Section, const std::string& Key, std::int32_t First,
                                std::int32_t Second) {
  Put(Section, Key, {store::IntChars(First).View(), ",", store::IntChars(Second).View(), store::PaddedSuffix});
  UpdateFile();
}

store::TFileStatus TIniFile1::UpdateFile() {
  try {
    std::string text = store::JoinLines(Lines);
    const store::TFileStatus status = Loaded.Ok() || Loaded.Fault == store::TFileStatus::Missing
                                          ? store::StoreText(FileName, text, ResetAttributes)
                                          : Loaded;
    AttemptedText = std::move(text);
    AttemptedEdits = Lines.Edits();
    JoinSourceToTell = false;
    return status;
  } catch (...) {
    return {store::TFileStatus::FileRefused, ENOMEM};
  }
}
