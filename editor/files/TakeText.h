#pragma once
// "Übernehmen" of "Skin-Text": a whole text read as a new state of the
// document - its elements' places and sizes, its pictures, its values - as
// one undo step, all or nothing. A text that would not open is not taken: the
// document stays as it was, and the reason comes back with the check's
// findings on that text, each at its line.

#include <QString>
#include <optional>
#include <vector>

#include "check/Rules.h"
#include "editor/document/SkinDocument.h"
#include "store/TextLines.h"

namespace editor {

struct TTextRefused {
  QString Reason;                         // the opening's message, as the error box would give it
  int Line = 0;                           // the line the reason is about (1-based), 0 for none
  std::vector<check::TFinding> Findings;  // the check's, on the text alone
};

// The step's name.
QString TakeTextStep();

// Takes `text` (as the view holds it) as the skin's text. Nothing when it was
// taken or is the text a save would write now; else why not.
std::optional<TTextRefused> TakeSkinText(TSkinDocument& document, const QString& text);

// Reads `lines` as the skin's new state as an opening anyway reads a skin
// (every value that can be read, a placeholder for a picture that cannot be
// had) and pushes it as one step named `stepText`: for the quick fixes, which
// mend a skin that may not open yet. False when nothing changed.
bool TakeSkinLines(TSkinDocument& document, const store::TTextLines& lines, const QString& stepText);

}  // namespace editor
