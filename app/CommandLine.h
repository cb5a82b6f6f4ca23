#pragma once
// The program's command line: `velkar [SKIN.zrk]`, `velkar --check [--json]
// SKIN.zrk…`, `velkar --render SKIN.zrk --out FOLDER [--state …] [--scale N]`,
// `velkar --help`, `velkar --version`. It is read before the
// application object exists, so that help, version, usage errors and the skin
// check need no display.
//
// The options table (Options()) is the one place an option is described: the
// parser, the usage text and the man page (app/ManPage.cpp) are made from it.
// Adding an option: a field in CommandLine, a row in the table in
// CommandLine.cpp, and, when the option changes which arguments make sense, a
// line in Check() there.

#include <QString>
#include <QStringList>
#include <span>

namespace velkar {

struct CommandLine {
  bool Help = false;
  bool Version = false;
  bool Check = false;
  bool Json = false;
  // --render: the pictures of the pages, written into OutFolder without a display.
  bool Render = false;
  bool HasOut = false;  // each value option also tells that it was given
  QString OutFolder;    // made absolute against the working folder
  bool HasState = false;
  QString State = QStringLiteral("up");  // up, do, mo, da or all
  bool HasScale = false;
  QString ScaleText;
  int Scale = 1;  // 1 to 4
  // The file arguments, each made absolute against the working folder, in order.
  QStringList Files;
  // The same files as they were typed, for the skin check's lines.
  QStringList Named;
  // Set when the arguments make no sense: a German message naming what is
  // wrong. The program then prints it with the usage to stderr and exits 2.
  QString Error;
};

// One row of the options table.
struct TOption {
  const char* Name;         // "--check"
  bool CommandLine::*Flag;  // the field the option sets
  const char* Call;         // the call it starts, after "velkar ", or nullptr for an option of another call
  const char* Help;         // one German line
  // An option that takes a value: its name in the usage ("ORDNER") and the
  // field the value goes to; nullptr for a plain flag.
  const char* Argument = nullptr;
  QString CommandLine::*Value = nullptr;
};

// The calls that take no option first: `velkar [SKIN.zrk]`.
struct TPlainCall {
  const char* Call;  // after "velkar "
  const char* Help;  // one German line
};

std::span<const TOption> Options();
// An option as the usage shows it: "--out ORDNER", "--json".
QString Shown(const TOption& option);
TPlainCall PlainCall();
// "velkar [SKIN.zrk]", "velkar --check [--json] SKIN.zrk…", ...: every call in
// the order the usage and the man page list them.
QStringList Calls();

// `arguments` without the program's name; relative paths are taken from
// `workingFolder`. "--" ends the options, so a file may begin with "-".
CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder);

// The usage text, for --help on stdout and after an error on stderr.
QString UsageText();
// "Velkar 1.0.0": the program's name and version, for --version.
QString VersionText();

// What the program does before any window exists and without the skin check:
// prints help, version or the error with the usage and returns the exit code;
// returns -1 when the window is to start or the skin check to run. `out` and
// `err` receive whole texts, each ending in a newline.
int AnswerWithoutWindow(const CommandLine& line, QString& out, QString& err);

// The one line the program prints when it finds no display, before it exits 1.
QString NoDisplayText();

}  // namespace velkar
