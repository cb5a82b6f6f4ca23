#pragma once
// Text from a file or the system shown to a person: a file name, a value or a
// path may be megabytes long, and laying out such a text freezes the window. A
// message, the status bar, the check's list and a tooltip show it cut in the
// middle, so that its beginning and its end (the file name) stay readable; the
// check's printed forms keep a longer, bounded form.

#include <QString>
#include <QStringList>

namespace vk {

// How many characters a shown name keeps, the "…" included.
inline constexpr int ShownLength = 120;
// How many UTF-8 bytes a bounded text keeps, the "…" included.
inline constexpr int BoundedBytes = 4096;

// The text itself when it has at most `limit` characters, else its beginning,
// "…" and its end, `limit` characters in all. A pair of UTF-16 halves is never
// split.
QString Shortened(const QString& text, int limit = ShownLength);

// „text“ with the text shortened: the form of a name in a message.
QString Quoted(const QString& text);

// „a.bmp“, „b.bmp“ und „c.bmp“: names in a message, each quoted, the first
// `most` of them by name and then how many more ("… und 3 weitere").
QString QuotedNames(const QStringList& names, qsizetype most = 5);

// „text“ with the text bounded: the form of a name in the check's printed findings.
QString BoundedQuoted(const QString& text);

// The text itself when its UTF-8 form has at most `bytes` bytes, else as much of
// its beginning as fits together with a closing "…".
QString Bounded(const QString& text, int bytes = BoundedBytes);

// The text with every part between „ and “ shortened, and the whole shortened
// to a few lines: a check finding as its list and tooltip show it.
QString ShortenedQuotes(const QString& text);

// The text with every control character (U+0000 to U+001F, U+007F to U+009F)
// written as "\x1b", as GNU tools quote such names: text from a file printed to
// a terminal, where an escape sequence could colour, retitle or reprogram it,
// and a carriage return overwrite the line. A backslash stays as it is (skins
// use it as a folder separator). The text itself, shared, when it holds none.
QString EscapedControls(const QString& text);

}  // namespace vk
