#pragma once
// The skin check on the command line: velkar --check [--json] SKIN.zrk...
// It opens no window, needs no display and writes no file.

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace velkar {

// Checks every skin that `args` (the arguments after the program's name, with
// "--check" and maybe "--json" among them) names. Prints each skin's findings,
// then one summary line ("2 Fehler, 5 Warnungen"), or with "--json" one JSON
// array of findings, to `out`; a skin that cannot be read at all and wrong
// arguments are told on `err`. Returns 0 when no skin has a Fehler, 1 when one
// has, 2 when a skin cannot be read or the arguments are wrong.
int RunSkinCheck(const QStringList& args, QTextStream& out, QTextStream& err);

// For main(), before any application object is made: the exit code when the
// command line asks for the check, nothing when it does not.
std::optional<int> RunSkinCheckIfAsked(int argc, char* argv[]);

}  // namespace velkar
