#pragma once
// What a save reads, which every step of it takes as it is: the document's
// snapshot, the reader on the opened skin, and what the document's saves keep
// between them. A save is one pipeline over it, each step in a file of its own:
// the pictures planned (editor/files/PictureCopies.h: the name each slot is saved
// with, the copies), the layout filled with the snapshot and those names
// (editor/files/SaveLayout.h: the text), the text stored
// (editor/files/SaveSkinFile.h). Each step reads the input and what the steps
// before it made, never what a later one makes.

#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "skin/Catalogue.h"
#include "skin/SkinNow.h"
#include "store/TextLines.h"

class TIniFile;

namespace editor {

class TSkinDocument;
class TSaveLayout;
class TSaveMemo;

struct SaveInput {
  // The geometry and bitmap slots as they now stand (the same snapshot a check reads).
  skin::TSkinNow Now;
  // The reader on the opened skin, for the carried-over values.
  const TIniFile* Opened = nullptr;
  // The opened file's text went on behind a NUL byte, where its lines end.
  bool OpenedHoldsNul = false;
  // The opened skin's folder, which the element slots filled from it begin with.
  QString SkinDir;
  // What the document's saves keep between them; none for a save on its own.
  std::shared_ptr<TSaveMemo> Memo;
};

// The save's input as the document now stands.
SaveInput SaveInputOf(const TSkinDocument& document);

// A bitmap slot's value as the opened skin gives it, read as a save reads it.
QString OpenedSlotValue(const TIniFile& opened, int slot);

// What the saves of one document keep between them, for the opened lines they
// were made for: each bitmap slot's value as the opened skin gives it, which
// the plan compares with, and the layout that fills the text. Asked for lines
// of another reader, it starts anew. Used on the document's thread only.
class TSaveMemo {
 public:
  // The opened skin's value of every bitmap slot, read as a save reads it.
  const std::array<QString, skin::SlotCount>& OpenedValues(const TIniFile& opened);
  // The layout for `input`, made on first need; none where none can be made.
  std::shared_ptr<const TSaveLayout> LayoutFor(const SaveInput& input);
  // After a save whose text the document now reads through `opened`: the
  // layout that made the text gives every later save's text as well, as long
  // as no value it was filled with broke a line (the caller makes sure).
  void Adopt(const TIniFile& opened, std::shared_ptr<const TSaveLayout> layout);

 private:
  // Starts anew unless the memo is for these lines.
  void Follow(const store::TTextLines& lines);
  store::TTextLines Lines;  // held, so that their identity stays theirs
  std::optional<std::array<QString, skin::SlotCount>> Values;
  std::shared_ptr<const TSaveLayout> Layout;
  bool LayoutTried = false;
};

}  // namespace editor
