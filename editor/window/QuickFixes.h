#pragma once
// What the window does with a finding of the skin check: selecting its element
// (a double-click in "Probleme" or "Skin prüfen"), and the quick fixes of the
// three commonest findings, each one undo step:
// - a mistyped section: "Abschnitt in btn_zoom_in umbenennen" (its header
//   renamed in the text, which is then read as the skin's new state);
// - state pictures of different sizes: "Größe an das up-Bild anpassen" (the
//   state's picture scaled to the up picture's size, written beside the skin
//   as a new bitmap, which the slot then names);
// - a missing picture: "Bild wählen …" (the picture dialog, as a replacement).

#include <QString>

#include "check/Rules.h"

namespace editor {

class TEditorWindow;
class TSidePanels;

// Selects the finding's element as a click on it does, on the page where the
// finding was seen or else on its lead image's page; false when it names none.
bool SelectFinding(TEditorWindow& form, const check::TFinding& finding);

// The name of the finding's quick fix, or an empty text when it has none.
QString QuickFixName(const TEditorWindow& form, const check::TFinding& finding);
// Makes the quick fix; whether the skin changed.
bool QuickFix(TEditorWindow& form, const check::TFinding& finding);

// "Probleme" bound to the window: a finding selects its element or shows its
// line in "Skin-Text"; its quick fix is named and made here.
void BindProblems(TEditorWindow& form, TSidePanels& panels);

}  // namespace editor
