#pragma once
// The skin check on the command line: velkar --check [--json] SKIN.zrk...
// It opens no window, needs no display and writes no file.

#include <QTextStream>

#include "app/CommandLine.h"

namespace velkar {

// Checks every skin of `line` (parsed without an error, with Check set).
// Prints each skin's findings, then one summary line ("2 Fehler, 5 Warnungen"),
// or with Json one JSON array of findings, to `out`; a skin that cannot be read
// at all is told on `err`. When no skin can be read, nothing goes to `out`.
// Returns 0 when no skin has a Fehler, 1 when one has, 2 when a skin cannot be
// read.
int RunSkinCheck(const CommandLine& line, QTextStream& out, QTextStream& err);

}  // namespace velkar
