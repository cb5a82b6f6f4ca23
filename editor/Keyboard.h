#pragma once
// The keys of the pages "Player", "Schedule" and "Description". A press on an
// element, a list panel or the page gives the page the keyboard focus (not a
// number field, which would otherwise keep taking the arrow keys). With a page
// focused and something selected:
//   arrow keys          move it by 1 pixel, Shift+arrow by 10;
//   Alt+arrow           change its width (Left, Right) or height (Up, Down)
//                       by 1, Shift+Alt+arrow by 10.
// Each press sets the number field it concerns, so the field's change handler
// does the rest, exactly as a step of the field's arrows: the copies on the
// other pages follow, the field shows the new value and the field's limits
// apply. Tab goes on in the window's tab order.

#include <qnamespace.h>

class TForm1;

namespace editor {

// Lets the three pages take the focus on a press and installs the key handling.
void InstallPageKeys(TForm1& form);

// One key press on a focused page; true when the key was one of the above.
// Whatever the key, nothing moves without a selection.
bool PageKeyPress(TForm1& form, int key, Qt::KeyboardModifiers modifiers);

}  // namespace editor
