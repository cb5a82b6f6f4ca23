#pragma once
// The skin check: reads a skin's text and the headers of its bitmaps once and
// lists every problem that the rules find, each with its line, in file order.
// The editor checks the skin as it now stands by passing its geometry and
// bitmap slots; what it did not change is checked as the text has it.

#include <QRect>
#include <QString>
#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "check/Rules.h"
#include "check/SkinText.h"
#include "disk/PictureLoader.h"
#include "skin/Catalogue.h"
#include "skin/SkinNow.h"

namespace check {

struct TCheckInput {
  QString File;             // the name the findings carry
  QString SkinDir;          // the skin's folder, ending with "/"
  store::TTextLines Lines;  // the skin's text, as the readers hold it
  // The editor's state; without it, the skin is checked as an opening would
  // take it from the text.
  std::optional<skin::TSkinNow> Now;
  // What a NUL byte in the skin file hides from the lines, when it holds one.
  std::optional<THiddenText> Hidden;
  // The headers read by the checks before this one, shared by the checks of
  // one run over many skins; each reads its own when none is given.
  vk::TSeenHeaders* Seen = nullptr;
};

// Every finding, ordered by line; findings without a line come last.
std::vector<TFinding> CheckSkin(const TCheckInput& input);
// The same, giving up soon after `cancelled` turns true: then nothing.
std::optional<std::vector<TFinding>> CheckSkin(const TCheckInput& input, const std::atomic<bool>& cancelled);

// What a NUL byte hides in the skin file `file`; nothing when it holds none or
// cannot be read.
std::optional<THiddenText> HiddenInFile(const QString& file);
// "die Datei enthält in Zeile 12 ein NUL-Byte; dahinter liest kein Programm
// weiter, und dort stehen noch 230 Zeilen mit den Abschnitten btn_play, ..."
QString NulReason(const THiddenText& hidden);

// Reads the skin `file` and checks it; `shownAs` names it in the findings.
// Nothing when the file cannot be read at all, with `problem` saying why
// ("die Datei fehlt"). `seen` as in TCheckInput.
std::optional<std::vector<TFinding>> CheckSkinFile(const QString& file, const QString& shownAs, QString& problem,
                                                   vk::TSeenHeaders* seen = nullptr);

// The key line of `section` that most likely means `key` but is mistyped: a
// key the section does not know, one or two letters from it; nothing when
// there is none.
std::optional<TKeyLine> MistypedKey(const TSkinText& text, std::string_view section, std::string_view key);

// The section of the format that an unknown section name `name` most likely
// means (one or two letters from it), as the check's hint names it; nothing
// when there is none.
std::optional<std::string_view> MeantSection(std::string_view name);

struct TCounts {
  int Errors = 0;
  int Warnings = 0;
};
TCounts CountOf(const std::vector<TFinding>& findings);

}  // namespace check
