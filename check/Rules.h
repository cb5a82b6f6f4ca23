#pragma once
// What the skin check finds: one row per rule, with its level and a short German
// title, and the finding that a rule gives, which names the line it comes from.

#include <QString>
#include <array>
#include <optional>
#include <string_view>

#include "skin/Catalogue.h"

namespace check {

enum class Level { Fehler, Warnung };
QString LevelText(Level level);  // "Fehler", "Warnung"

enum class Rule {
  PictureBroken,  // a picture is missing, unreadable, not a picture, incomplete or too large
  PictureKeyMissing,
  PictureNameEmpty,
  NumberInvalid,  // a coordinate that is missing or does not convert
  NoDlgMain,
  SectionMissing,
  StateSize,  // do, mo or da not the size of up
  OutsidePage,
  UnderList,
  Overlap,
  CaseOnly,    // a name found only without regard to case
  FolderPart,  // a save keeps only the file name
  NearName,    // an unknown name one or two letters from a known one
  DuplicateKey,
  DuplicateSection,
  NulByte,  // the readers stop at a NUL byte, before the end of the file
};

struct RuleInfo {
  Rule Id;
  Level Severity;
  std::string_view Code;   // short and stable, for scripts ("bild", "doppelter-schluessel")
  std::string_view Title;  // short German text
};

inline constexpr int RuleCount = 16;
// Every rule, in the order above.
extern const std::array<RuleInfo, RuleCount> Rules;
const RuleInfo& InfoOf(Rule rule);

struct TFinding {
  QString File;  // the skin file as it was named to the check
  int Line = 0;  // 1-based line of the skin file; 0 when there is none (a missing section)
  Rule Id = Rule::PictureBroken;
  QString Section;  // the section as the format names it, or as written when unknown; may be empty
  QString Key;      // the key, empty when the finding is about a section
  QString Text;     // what is wrong, in German, without file, line, level and section
  // The page a finding about the geometry was seen on, so that a selection shows it.
  std::optional<skin::Page> Page;

  Level Severity() const { return InfoOf(Id).Severity; }
};

}  // namespace check
