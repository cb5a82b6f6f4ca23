#pragma once
// Section text reader: loads a skin file once and answers values by section and key.
// It only reads; dropping it leaves the file as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "store/FileStatus.h"
#include "store/LineIndex.h"
#include "store/TextLines.h"

class TIniFile {
 public:
  explicit TIniFile(const std::string& FileName);
  // A reader over lines already at hand, as if FileName held them: lines shared
  // with another reader, or the text a save has just written, without loading
  // the file again.
  TIniFile(const std::string& FileName, store::TTextLines Lines);
  virtual ~TIniFile();

  // The value of Ident in Section, or Default when no key line matches.
  std::string GetValue(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  // The value as a 32-bit integer, or Default when it is missing or not a number.
  std::int32_t ReadInteger(const std::string& Section, const std::string& Ident, std::int32_t Default) const;

  // Writes Lines back to FileName and returns how that went. The editor never calls
  // it on an opened skin.
  store::TFileStatus UpdateFile();

  bool ResetAttributes;
  std::string FileName;
  // The lines never change; putting other lines in their place is allowed.
  store::TTextLines Lines;

 private:
  store::TLineIndex Index;
};
