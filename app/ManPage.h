#pragma once
// The man page velkar.1, in roff, made from the command line's options table
// (app/CommandLine.h): the synopsis lists its calls, OPTIONS its rows. The build
// writes it with tools/manpage and installs it to share/man/man1.

#include <QString>

namespace velkar {

// The whole page; `date` (YYYY-MM-DD) is the release's, for its title line;
// `appId` names the desktop entry (`appId`.desktop) under FILES.
QString ManPage(const QString& date, const QString& appId);

// Text as roff reads it literally: backslashes and hyphens escaped, a line
// that would start with a control character guarded.
QString RoffText(const QString& text);

}  // namespace velkar
