#pragma once
// Saves onto one opened skin write the same text each time, but for the values
// that editing changes: the bitmap names, the places and the sizes. A layout is
// that text made once by the save's own writer, with a gap where each of those
// values goes; a save then fills the gaps in one pass over the text instead of
// putting some 490 keys into the lines again.
//
// The writer decides where a put lands from the keys and headers of the lines
// alone, never from the value it puts, so the text made with a marker in place
// of every value is the text of any save with the markers replaced.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/Catalogue.h"
#include "store/TextLines.h"

class TIniFile;

namespace editor {

struct SaveInput;

// The value that a save puts for each key of skin::SavedKeys() that it does not
// copy from the opened skin (bitmap names, places, sizes), by the key's
// position in that list; empty for the copied keys.
using TSavedValues = std::vector<std::string>;

class TSaveLayout {
 public:
  // Made on `input`'s opened lines by the save's writer; none where the markers
  // do not come out once each (a catalogue key put twice), and the save then
  // puts its values through the writer itself.
  static std::shared_ptr<const TSaveLayout> Make(const SaveInput& input);
  // The text of a save with these values.
  std::string Fill(const TSavedValues& values) const;

 private:
  struct TGap {
    std::size_t At;     // where in Text the value goes
    std::uint32_t Key;  // which value
  };
  std::string Text;        // the text without the gaps
  std::vector<TGap> Gaps;  // in text order
};

// A bitmap slot's value as the opened skin gives it, read as a save reads it.
QString OpenedSlotValue(const TIniFile& opened, int slot);

// What the saves of one document keep between them, for the opened lines they
// were made for: each bitmap slot's value as the opened skin gives it, and the
// layout. Asked for lines of another reader, it starts anew. Used on the
// document's thread only.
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

// Whether a layout filled with these values made a text whose lines read back
// as the layout's own: no value holds a line break or a NUL byte.
bool KeepsLines(const TSavedValues& values);

}  // namespace editor
