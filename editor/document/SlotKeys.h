#pragma once
// A bitmap key that an opened skin lacks or leaves empty. The readers give a
// missing key the value "0", so its slot would name a file "0" beside the skin;
// such a slot names no picture at all, and what the window says about it names
// the key and its section instead: "Abschnitt btn_stop: der Schlüssel bitmap_mo
// fehlt".

#include <QString>
#include <optional>
#include <string_view>

#include "store/MyIniFile.h"

namespace editor {

enum class TSlotKey {
  Named,    // the key names a file (which may still be missing)
  Missing,  // the section has no such key line (or the line's name is mistyped)
  Empty,    // the key names no file
};

// How the opened text `opened` gives the bitmap slot `slot` its value, while
// the slot holds `held` as the opening left it (the value as read, behind the
// skin's folder `skinDir` for an element's slots); Named for a slot holding
// anything else, a chosen file, say.
TSlotKey SlotKeyOf(const TIniFile& opened, const QString& skinDir, int slot, const QString& held);

// Why the key names no picture, for an opening's error box, the previews' and
// the selection's: "Abschnitt btn_stop: der Schlüssel bitmap_mo fehlt", with a
// key line that is the key mistyped named after it, or "Abschnitt btn_stop:
// der Schlüssel bitmap_mo nennt keinen Dateinamen". Not for Named.
QString SlotKeyReason(const TIniFile& opened, std::string_view section, std::string_view key, TSlotKey state);
// The same in a few words, for "Bildname": "bitmap_mo fehlt".
QString SlotKeyNote(std::string_view key, TSlotKey state);

// Whether an opening decodes the picture of `slot`: the fixed bitmaps and
// every element's up bitmap. A skin whose other pictures are missing still opens.
bool OpeningNeeds(int slot);

}  // namespace editor
