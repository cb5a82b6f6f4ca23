#pragma once
// Skin text writer: puts key lines into sections of a text file, replacing a key
// that is there, inserting a new one at the end of its section or appending a new
// section, and stores the whole file after every Write operation.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "store/FileStatus.h"
#include "store/PutIndex.h"
#include "store/PutLines.h"
#include "store/TextLines.h"

class TIniFile1 {
 public:
  explicit TIniFile1(const std::string& FileName);
  // A writer that starts from the given lines instead of the file's: what it
  // stores does not depend on what the file held, and storing replaces the file
  // whole (a folder, pipe or device in its place is still refused untouched).
  TIniFile1(const std::string& FileName, std::vector<std::string> Lines);
  // A writer that starts from another text's lines and will put only the given
  // keys (store/PutLines.h): its Lines hold runs of lines that no put looks at
  // as one entry each, so they are not one per line, but they join to the text.
  TIniFile1(const std::string& FileName, const store::TTextLines& Source, const store::TPutKeys& Puts);
  // Stores once more when Lines changed since the last store or attempt to store:
  // a store that failed is not tried again behind the caller's back.
  virtual ~TIniFile1();

  // Put the line Key "=" value into Section; they do not store.
  void SetValue(const std::string& Section, const std::string& Key, const std::string& Value);
  void SetPair(const std::string& Section, const std::string& Key, const std::string& First, const std::string& Second);
  // First "," Second ", 0, 0": a position carries the suffix ", 0, 0".
  void SetPaddedPair(const std::string& Section, const std::string& Key, const std::string& First,
                     const std::string& Second);

  // Put, then store; a failed store is left to UpdateFile's callers to notice.
  void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value);
  void WritePair(const std::string& Section, const std::string& Key, std::int32_t First, std::int32_t Second);
  void WritePaddedPair(const std::string& Section, const std::string& Key, std::int32_t First, std::int32_t Second);

  // Replaces the file by Lines, each followed by CR LF, and returns how that went;
  // when it failed, the file is as it was. A file that existed but could not be
  // loaded whole (unreadable, not a regular file, or its text cut short by a NUL
  // byte) is never replaced, since whatever was not loaded would be lost: the
  // status is then the one of the loading.
  store::TFileStatus UpdateFile();
  // The lines as they now stand are never stored, not by the destructor either:
  // for a writer whose text is taken for another file (a recovery copy).
  void KeepUnstored() noexcept { AttemptedEdits = Lines.Edits(); }
  // The text of the last store or attempt, taken out rather than joined once
  // more; the writer then stores on its way out only when its lines are edited.
  std::string TakeAttemptedText() noexcept {
    JoinSourceToTell = false;
    return std::move(AttemptedText);
  }

  bool ResetAttributes;
  std::string FileName;
  // Every access that may change the lines counts as an edit, after which the
  // index of the puts is built anew.
  store::TLineList Lines;

 private:
  // The value comes in parts ("12", ",", "40") so that it is joined under Put's guard.
  void Put(const std::string& Section, const std::string& Key, std::initializer_list<std::string_view> Value) noexcept;

  store::TFileStatus Loaded;  // how the constructor found the file
  // The text of the last store or attempt, or as loaded, to tell whether the
  // destructor must store; and the lines' edit count when it was taken: with
  // no edit since, the lines are that text and need not be joined to tell.
  std::string AttemptedText;
  std::uint64_t AttemptedEdits = 0;
  // For a writer made from another text's lines: that text, joined only when
  // the destructor has to tell, in place of AttemptedText.
  store::TTextLines Source;
  bool JoinSourceToTell = false;
  store::TPutIndex Index;
};
