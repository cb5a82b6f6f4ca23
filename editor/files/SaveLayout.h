#pragma once
// A save's second step: the text, made from the opened skin's lines with every
// key of the 50 sections put in - geometry from the snapshot, bitmap names from
// the plan, the rest carried over from the opened skin.
//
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
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/files/PictureCopies.h"
#include "editor/files/SaveInput.h"
#include "store/Inifiles1.h"
#include "store/MyIniFile.h"
#include "store/PutLines.h"

namespace editor {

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

// What the second step makes: the text, and the layout that made it when the
// text's lines read back as the layout's own (no value held a line break or a
// NUL byte), so that it makes the text of every later save onto them as well.
struct TSaveText {
  std::string Text;
  std::shared_ptr<const TSaveLayout> Layout;
};

// The opened lines with every key put in, each bitmap slot named by `names`:
// through the layout (the input's memo keeps it) when every name can be
// written, else by the writer with the keys before the first name that cannot.
TSaveText SaveText(const SaveInput& input, const TFileNames& names);
// The text of a save onto the opened skin, without storing it, as far as its
// names can be written: SaveText with the names SavedNames gives.
std::string SkinText(const SaveInput& input);

// What a save onto the opened skin puts for every key it does not copy (as
// TSavedValues); empty where a bitmap name cannot be written.
TSavedValues SavedValuesOf(const SaveInput& input);

// Puts the header line (first, behind a UTF-8 byte-order mark that begins the
// file, unless a line of the file is that line already) and all keys into
// `writer`'s lines, the names SavedNames gives; stores nothing. Returns the
// reason when a bitmap file name cannot be written as Windows-1252.
std::optional<QString> PutSkin(TIniFile1& writer, const SaveInput& input);
// What PutSkin puts and looks for, for a writer made from the opened skin's
// lines that holds only the lines those puts need one by one.
const store::TPutKeys& SavedPuts();

}  // namespace editor
