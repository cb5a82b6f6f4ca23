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

}  // namespace editor
