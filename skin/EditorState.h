#pragma once
// The editor's document state: the opened skin's folder and readers, the bitmap
// path table and the selection. The main window owns one; the handlers read and
// write it directly.

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "skin/Catalogue.h"
#include "skin/SkinPaths.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace skin {

struct TEditorState {
  QString SkinDir;                        // folder of the opened skin, ending with "/"
  QString SkinFile;                       // the opened skin file itself
  std::unique_ptr<TIniFile> SkinIni;      // reader on the opened skin, never written
  std::unique_ptr<TIniFile4> SkinCoords;  // coordinate reader on the same file
  // Slots 0 to 20 hold the fixed bitmaps' values as read, 21 to 182 the skin's
  // folder followed by the value; a replacement stores the chosen full path.
  std::array<QString, SlotCount> BitmapPath;
  // The opened skin's folder as listed by the opening, for names that differ
  // in case from their files.
  TFolderNames FolderNames;

  // At most one thing is selected, so one index stands for the flags. The
  // indices 1 and 50 select nothing and are never held here.
  int Selection = NoSelection;

  bool IsSelected(int index) const { return Selection == index; }
  bool HasSelection() const { return Selection != NoSelection; }
  void Select(int index) { SetSelection((index == 1 || index == 50) ? NoSelection : index); }
  void ClearSelection() { SetSelection(NoSelection); }
  // Runs after Select or ClearSelection changed the selection, so that what
  // shows the selection (its outline, the status bar) follows it.
  std::function<void()> OnSelectionChange;
  // The selected catalogue element, or nullptr when none (or another thing) is.
  const SkinElement* SelectedElement() const { return ElementByIndex(Selection); }

 private:
  void SetSelection(int index) {
    if (index == Selection) return;
    Selection = index;
    if (OnSelectionChange) OnSelectionChange();
  }
};

}  // namespace skin
