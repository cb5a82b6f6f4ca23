#pragma once
// The pictures of the menu bar fill the player list almost to its edges. A
// press with the Ctrl key held on one of them starts a drag of the player list,
// as a press on the list's own border does; a press without Ctrl keeps doing
// what it did (nothing but the click's text).

namespace editor {

class TEditorWindow;

// Binds the press, move and release of Image1, Image2 and Image3 (in editor/window/Drag.cpp).
void BindPlayerListGrip(TEditorWindow& form);

}  // namespace editor
