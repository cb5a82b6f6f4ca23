#pragma once
// The demo skin in a folder of its own, with the few odd bitmaps that the broken
// skins name, and small edits of its text by section and key. Every broken
// skin is the demo with one fault, so a check must find exactly that one.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "check/Rules.h"

namespace checktest {

using Lines = std::vector<std::string>;

// The demo skin, written once for the whole test program.
struct DemoFolder {
  QString Folder;    // ends without "/"
  QString SkinFile;  // Folder + "/demo.zrk"
  Lines Text;        // the demo skin's lines
};
const DemoFolder& Demo();

// The findings of the check of the skin `file`; the calling test fails when the
// file cannot be read at all.
std::vector<check::TFinding> Check(const QString& file);

// Writes `lines` as a skin named `name` beside the demo and returns its path.
QString WriteSkin(const QString& name, const Lines& lines);

// Edits; a section counts by its first header.
void SetKey(Lines& lines, const std::string& section, const std::string& key, const std::string& value);
void RemoveKey(Lines& lines, const std::string& section, const std::string& key);
void RemoveSection(Lines& lines, const std::string& section);
void InsertAfterKey(Lines& lines, const std::string& section, const std::string& key, const std::string& line);

// Where a finding's line is: the nth line of the key in the section, or with
// an empty key the nth header of the section; a missing key gives the
// section's first header, a missing section no line (0).
struct Where {
  std::string Section;
  std::string Key;
  int Nth = 1;
};
int LineOf(const Lines& lines, const Where& where);

struct BrokenCase {
  const char* Name;
  std::function<void(Lines&)> Break;
  check::Rule Rule;
  const char* Section;
  const char* Key;
  Where At;
  const char* TextPart;
  bool InCombination = true;  // false for faults that hide other rules
};
const std::vector<BrokenCase>& BrokenCases();

}  // namespace checktest
