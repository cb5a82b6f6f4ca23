#pragma once
// The keys of the pages "Player", "Schedule" and "Description". A press on an
// element, a list panel or the page gives the page the keyboard focus (not a
// number field, which would otherwise keep taking the arrow keys). With a page
// focused and something selected:
//   arrow keys          move it by 1 pixel, Shift+arrow by 10;
//   Alt+arrow           change its width (Left, Right) or height (Up, Down)
//                       by 1, Shift+Alt+arrow by 10.
// Each press is the same edit as a step of the number field it concerns: the
// field's limits apply, and steps of one field on one thing are one undo step.
// Tab goes on in the window's tab order. The page in front keeps the keyboard
// across what moves it or takes it away for a while: a change of zoom, the
// preview mode, another page brought to the front.

#include <qnamespace.h>

#include <span>

class QWidget;

namespace editor {

class TEditorWindow;
class TPageControls;

// The keys above in German words, for the list "Tastenkürzel" beside the
// action table's keys: they act on a focused page, not in the whole window.
struct TPageKeyRow {
  const char* Keys;     // "Umschalt+Pfeiltasten"
  const char* Meaning;  // "um 10 Pixel verschieben"
};
std::span<const TPageKeyRow> PageKeyRows();

// Lets the three pages take the focus on a press and installs the key handling.
void InstallPageKeys(TEditorWindow& form);

// One key press on a focused page; true when the key was one of the above.
// Whatever the key, nothing moves without a selection.
bool PageKeyPress(TEditorWindow& form, int key, Qt::KeyboardModifiers modifiers);

// Whether `focused` is a control being typed into (a number field, the filter
// of "Elemente"): what is typed there stays there.
bool TakesTyping(const QWidget* focused);

// Gives the keyboard to the page in front (zoomed: to its view, which passes
// the keys on to the page).
void GiveKeysToShownPage(const TPageControls& pages);

}  // namespace editor
