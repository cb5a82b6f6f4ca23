#pragma once
// Picking a bitmap file for a replacement: the picture dialog, then checks that
// the file can stand in a skin and be shown, before the caller changes anything.

#include <QImage>
#include <QString>
#include <optional>

namespace editor {

class TEditorWindow;

struct BitmapChoice {
  QString Path;    // as the dialog returned it, for the slot
  QString File;    // the file it was decoded from, as the picture cache knows it
  QImage Picture;  // already decoded
};

// Runs the picture dialog for a new picture in `slot`. It starts in the folder
// of the picture being replaced, else in the open skin's folder, never where
// it was last used (after "Neu" or another skin, that is another skin's
// folder). Nothing when the user cancels, or when the file's name cannot be
// written into a skin or the file cannot be loaded; those two show the error
// box naming the file and what is wrong.
std::optional<BitmapChoice> ChooseBitmap(TEditorWindow& form, int slot);

}  // namespace editor
