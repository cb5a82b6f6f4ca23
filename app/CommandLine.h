#pragma once
// The program's command line: `velkar [SKIN.zrk]`, `velkar --help`,
// `velkar --version`. It is read before the application object exists, so that
// help, version and usage errors need no display.
//
// Adding an option: a field in CommandLine, a row in the options table of
// CommandLine.cpp (name, help line, what it sets), and, when the option changes
// which arguments make sense, a line in Check() there.

#include <QString>
#include <QStringList>

namespace velkar {

struct CommandLine {
  bool Help = false;
  bool Version = false;
  // The file arguments, each made absolute against the working folder, in order.
  QStringList Files;
  // Set when the arguments make no sense: a German message naming what is
  // wrong. The program then prints it with the usage to stderr and exits 2.
  QString Error;
};

// `arguments` without the program's name; relative paths are taken from
// `workingFolder`. "--" ends the options, so a file may begin with "-".
CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder);

// The usage text, for --help on stdout and after an error on stderr.
QString UsageText();
// "Velkar 1.0.0": the program's name and version, for --version.
QString VersionText();

// What the program does before any window exists: prints help, version or the
// error with the usage and returns the exit code; returns -1 when the window is
// to start. `out` and `err` receive whole texts, each ending in a newline.
int AnswerWithoutWindow(const CommandLine& line, QString& out, QString& err);

}  // namespace velkar
