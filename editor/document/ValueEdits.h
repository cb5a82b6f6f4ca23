#pragma once
// The carried-over values of a skin are edited in its text: a value's key line
// is replaced, a key added as its section's last line, or its line removed, and
// every other line stays as it was, so that a save writes the file byte for
// byte as before but for the line that changed. The lines never change in
// place: each edit makes new lines, which the document then reads
// (TSkinDocument::SetText) and an undo step keeps.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/TextLines.h"

namespace editor {

// A key of a section as the text holds it: the key as spelled, its value
// (stripped, as the readers give it) and the 0-based line it stands on.
struct TSectionKey {
  std::string Key;
  std::string Value;
  std::size_t Line = 0;
};

// Every key of `section` in file order, each once: its first key line, the one
// the readers read. Every header of that name counts, as for the readers.
std::vector<TSectionKey> KeysOfSection(const store::TTextLines& lines, std::string_view section);

// One edit of a value: `Value` set (the key added where the section lacks it),
// or the key's line removed when there is no value.
struct TValueChange {
  std::string Section;
  std::string Key;
  std::optional<std::string> Value;
};

// The lines with every change made: the line the readers read replaced by
// "key=value" (the key as the text spells it), a missing key put after the last
// line of its section's first block (a section that is missing is put at the
// end), a removed key's line left out. The other lines stay as they are; the
// same lines come back when nothing changes.
store::TTextLines WithValues(const store::TTextLines& lines, const std::vector<TValueChange>& changes);

// The lines with 0-based line `line` replaced by `text`; the same lines when
// there is no such line or it reads so already.
store::TTextLines WithLine(const store::TTextLines& lines, std::size_t line, std::string_view text);

}  // namespace editor
