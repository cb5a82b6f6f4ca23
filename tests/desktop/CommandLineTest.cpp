// The command line: the parser on a table of argument lists, the usage and the
// man page against the options table, and the program itself, started without
// any display.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include "QStringPrinter.h"
#include "app/CommandLine.h"
#include "app/ManPage.h"
#include "editor/files/Recovery.h"
#include "editor/files/ViewKeeper.h"

namespace {

struct ParseCase {
  const char* what;
  QStringList arguments;
  bool help;
  bool version;
  QStringList files;  // as expected, relative to the working folder /home/user/skins
  const char* error;  // the start of the expected error, or nullptr
  bool check = false;
  bool json = false;
  QStringList named = {};  // the files as typed, where it matters which
};

TEST(CommandLine, ParsesArgumentLists) {
  const QString here = QStringLiteral("/home/user/skins");
  const std::vector<ParseCase> cases{
      {"nothing: a plain start", {}, false, false, {}, nullptr},
      {"a relative skin", {"demo.zrk"}, false, false, {"/home/user/skins/demo.zrk"}, nullptr},
      {"a relative path upwards", {"../other/./x.zrk"}, false, false, {"/home/user/other/x.zrk"}, nullptr},
      {"an absolute skin", {"/srv/skins/blue.zrk"}, false, false, {"/srv/skins/blue.zrk"}, nullptr},
      {"a name with blanks and umlauts",
       {"Grüner Skin.zrk"},
       false,
       false,
       {"/home/user/skins/Grüner Skin.zrk"},
       nullptr},
      // The file is taken whatever its extension; opening judges the content.
      {"a file of another name", {"notes.txt"}, false, false, {"/home/user/skins/notes.txt"}, nullptr},
      {"--help", {"--help"}, true, false, {}, nullptr},
      {"--version", {"--version"}, false, true, {}, nullptr},
      {"--help wins over a file", {"demo.zrk", "--help"}, true, false, {"/home/user/skins/demo.zrk"}, nullptr},
      {"after --, a dash is a file", {"--", "-x.zrk"}, false, false, {"/home/user/skins/-x.zrk"}, nullptr},
      {"an unknown option", {"--bogus"}, false, false, {}, "Unbekannte Option „--bogus“"},
      {"a short option", {"-h"}, false, false, {}, "Unbekannte Option „-h“"},
      {"a lone dash", {"-"}, false, false, {}, "Unbekannte Option „-“"},
      {"an option Qt would know",
       {"-platform", "xcb"},
       false,
       false,
       {"/home/user/skins/xcb"},
       "Unbekannte Option „-platform“"},
      {"an unknown option beside --help", {"--help", "--bogus"}, true, false, {}, "Unbekannte Option „--bogus“"},
      {"two skins",
       {"a.zrk", "b.zrk"},
       false,
       false,
       {"/home/user/skins/a.zrk", "/home/user/skins/b.zrk"},
       "Es kann nur eine Skin-Datei geöffnet werden, nicht 2."},
      {"an empty argument", {""}, false, false, {}, "Ein leerer Dateiname"},
      {"the check of two skins",
       {"--check", "a.zrk", "/srv/b.zrk"},
       false,
       false,
       {"/home/user/skins/a.zrk", "/srv/b.zrk"},
       nullptr,
       true},
      {"the check as JSON, options after the file",
       {"a.zrk", "--json", "--check"},
       false,
       false,
       {"/home/user/skins/a.zrk"},
       nullptr,
       true,
       true},
      {"the check keeps the names as typed",
       {"--check", "../a.zrk", "b.zrk"},
       false,
       false,
       {"/home/user/a.zrk", "/home/user/skins/b.zrk"},
       nullptr,
       true,
       false,
       {"../a.zrk", "b.zrk"}},
      {"the check of nothing", {"--check"}, false, false, {}, "„--check“ braucht mindestens eine Skin-Datei.", true},
      {"JSON without the check",
       {"--json", "a.zrk"},
       false,
       false,
       {"/home/user/skins/a.zrk"},
       "Die Option „--json“ gilt nur mit „--check“.",
       false,
       true},
      {"--check after --, a file", {"--", "--check"}, false, false, {"/home/user/skins/--check"}, nullptr},
      {"--help beside the check", {"--check", "--help"}, true, false, {}, nullptr, true},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const velkar::CommandLine line = velkar::ParseCommandLine(c.arguments, here);
    EXPECT_EQ(line.Help, c.help);
    EXPECT_EQ(line.Version, c.version);
    EXPECT_EQ(line.Check, c.check);
    EXPECT_EQ(line.Json, c.json);
    EXPECT_EQ(line.Files, c.files);
    EXPECT_EQ(line.Named.size(), line.Files.size());
    if (!c.named.isEmpty()) {
      EXPECT_EQ(line.Named, c.named);
    }
    if (c.error)
      EXPECT_TRUE(line.Error.startsWith(QString::fromUtf8(c.error))) << line.Error.toStdString();
    else
      EXPECT_TRUE(line.Error.isEmpty()) << line.Error.toStdString();
  }
}

TEST(CommandLine, ParsesRenderCalls) {
  const QString here = QStringLiteral("/home/user/skins");
  struct Case {
    const char* what;
    QStringList arguments;
    const char* error;  // the start of the expected error, or nullptr
    QString out = {};
    QString state = QStringLiteral("up");
    int scale = 1;
  };
  const std::vector<Case> cases{
      {"the pages in up", {"--render", "demo.zrk", "--out", "bilder"}, nullptr, "/home/user/skins/bilder"},
      {"every state, twice as large",
       {"--render", "demo.zrk", "--out", "/tmp/b", "--state", "all", "--scale", "2"},
       nullptr,
       "/tmp/b",
       "all",
       2},
      {"options in another order",
       {"--scale", "4", "--out", "b", "demo.zrk", "--render"},
       nullptr,
       "/home/user/skins/b",
       "up",
       4},
      {"a folder named like an option", {"--render", "a.zrk", "--out", "--json"}, nullptr, "/home/user/skins/--json"},
      {"no skin", {"--render", "--out", "b"}, "„--render“ braucht genau eine Skin-Datei, nicht 0."},
      {"two skins", {"--render", "a.zrk", "b.zrk", "--out", "b"}, "„--render“ braucht genau eine Skin-Datei, nicht 2."},
      {"no folder", {"--render", "a.zrk"}, "„--render“ braucht mit „--out ORDNER“"},
      {"--out without its value", {"--render", "a.zrk", "--out"}, "Die Option „--out“ braucht einen Wert (ORDNER)."},
      {"an empty folder", {"--render", "a.zrk", "--out", ""}, "Ein leerer Ordnername"},
      {"an unknown state", {"--render", "a.zrk", "--out", "b", "--state", "hover"}, "„--state“ nimmt up, do, mo, da"},
      {"a scale too large", {"--render", "a.zrk", "--out", "b", "--scale", "5"}, "„--scale“ nimmt eine ganze Zahl"},
      {"a scale that is no number", {"--render", "a.zrk", "--out", "b", "--scale", "zwei"}, "„--scale“ nimmt"},
      {"--out without --render", {"a.zrk", "--out", "b"}, "Die Option „--out“ gilt nur mit „--render“."},
      {"--state with the check", {"--check", "a.zrk", "--state", "do"}, "Die Option „--state“ gilt nur mit"},
      {"render and check together", {"--render", "--check", "a.zrk", "--out", "b"}, "Die Optionen „--render“ und"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const velkar::CommandLine line = velkar::ParseCommandLine(c.arguments, here);
    if (c.error) {
      EXPECT_TRUE(line.Error.startsWith(QString::fromUtf8(c.error))) << line.Error.toStdString();
      continue;
    }
    EXPECT_TRUE(line.Error.isEmpty()) << line.Error.toStdString();
    EXPECT_TRUE(line.Render);
    EXPECT_EQ(line.OutFolder, c.out);
    EXPECT_EQ(line.State, c.state);
    EXPECT_EQ(line.Scale, c.scale);
  }
}

// Every "--word" of a text.
QStringList OptionsIn(const QString& text) {
  QStringList found;
  // Two dashes and lower-case letters, so "[--json]" gives "--json" without the bracket. Being
  // static, the pattern is compiled once for all calls.
  static const QRegularExpression option(QStringLiteral("--[a-z]+"));
  for (const QRegularExpressionMatch& match : option.globalMatch(text)) found << match.captured();
  found.removeDuplicates();
  return found;
}

// The names keep their leading dashes, which makes them comparable with what OptionsIn finds.
QStringList TableNames() {
  QStringList names;
  for (const velkar::TOption& option : velkar::Options()) names << QString::fromUtf8(option.Name);
  return names;
}

TEST(CommandLine, UsageComesFromTheOptionsTable) {
  const QString usage = velkar::UsageText();
  const QStringList lines = usage.split(QLatin1Char('\n'));
  // The calls head the usage, one a line.
  const QStringList calls = velkar::Calls();
  EXPECT_EQ(calls, (QStringList{"velkar [SKIN.zrk]", "velkar --check [--json] SKIN.zrk…",
                                "velkar --render SKIN.zrk --out ORDNER [--state up|do|mo|da|all] [--scale 1-4]",
                                "velkar --help", "velkar --version"}));
  QStringList head = calls;
  head.first().prepend(QStringLiteral("Aufruf: "));
  for (qsizetype i = 1; i < head.size(); ++i) head[i].prepend(QStringLiteral("        "));
  EXPECT_EQ(lines.mid(0, head.size()), head) << usage.toStdString();

  for (const velkar::TOption& option : velkar::Options()) {
    const QString name = QString::fromUtf8(option.Name);
    SCOPED_TRACE(option.Name);
    // Its own line: the name (with its value's name), blanks, the help line.
    const QRegularExpression row(QStringLiteral("^  ") + QRegularExpression::escape(velkar::Shown(option)) +
                                 QStringLiteral(" +") + QRegularExpression::escape(QString::fromUtf8(option.Help)) +
                                 QStringLiteral("$"));
    EXPECT_EQ(lines.filter(row).size(), 1) << usage.toStdString();
    // The parser knows the name and sets the row's field.
    velkar::CommandLine line = velkar::ParseCommandLine({name}, QStringLiteral("/"));
    EXPECT_FALSE(line.Error.startsWith(QStringLiteral("Unbekannte Option"))) << line.Error.toStdString();
    EXPECT_TRUE(line.*(option.Flag));
  }
  // The usage names no option that the table lacks.
  for (const QString& named : OptionsIn(usage)) EXPECT_TRUE(TableNames().contains(named)) << named.toStdString();
}

// The man page's sections, by title, with their text.
std::vector<std::pair<QString, QString>> Sections(const QString& page) {
  // A ".SH " line opens a section with the rest of that line as its title, and the lines after it
  // are added to that section with their line breaks put back. Lines before the first heading,
  // such as the .TH line, are dropped.
  std::vector<std::pair<QString, QString>> sections;
  for (const QString& line : page.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral(".SH ")))
      sections.emplace_back(line.mid(4), QString());
    else if (!sections.empty())
      sections.back().second += line + QLatin1Char('\n');
  }
  return sections;
}

TEST(CommandLine, ManPageComesFromTheOptionsTable) {
  const QString page = velkar::ManPage(QStringLiteral("2026-12-17"), QStringLiteral("org.example.velkar"));
  EXPECT_TRUE(
      page.contains(QStringLiteral(".TH VELKAR 1 \"2026-12-17\" \"") + velkar::VersionText() + QLatin1Char('"')))
      << page.toStdString();
  const auto sections = Sections(page);
  QStringList titles;
  for (const auto& section : sections) titles << section.first;
  EXPECT_EQ(titles, (QStringList{"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "EXAMPLES"}));
  const auto text = [&](const char* title) {
    for (const auto& section : sections)
      if (section.first == QString::fromUtf8(title)) return section.second;
    return QString();
  };

  // The synopsis holds every call, its words in order, set in roff.
  const QString synopsis = text("SYNOPSIS");
  for (const QString& call : velkar::Calls()) {
    QString plain = synopsis;
    plain.remove(QRegularExpression(QStringLiteral("\\\\f[BIR]")));
    plain.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    EXPECT_TRUE(plain.split(QLatin1Char('\n')).contains(call)) << call.toStdString() << "\n" << synopsis.toStdString();
  }
  // OPTIONS: a tagged paragraph for each row, in the table's order.
  const QString options = text("OPTIONS");
  qsizetype at = 0;
  for (const velkar::TOption& option : velkar::Options()) {
    const QString name = velkar::RoffText(QString::fromUtf8(option.Name));
    const QString tag = option.Argument
                            ? QStringLiteral("\\fB") + name + QStringLiteral("\\fR \\fI") +
                                  velkar::RoffText(QString::fromUtf8(option.Argument)) + QStringLiteral("\\fR")
                            : QStringLiteral(".B ") + name;
    const QString paragraph = QStringLiteral(".TP\n") + tag + QLatin1Char('\n') +
                              velkar::RoffText(QString::fromUtf8(option.Help)) + QLatin1Char('.');
    const qsizetype found = options.indexOf(paragraph, at);
    EXPECT_GE(found, 0) << option.Name << "\n" << options.toStdString();
    if (found >= 0) at = found;
  }
  // The page names no option that the table lacks.
  QString unescaped = page;
  unescaped.replace(QStringLiteral("\\-"), QStringLiteral("-"));
  for (const QString& named : OptionsIn(unescaped)) EXPECT_TRUE(TableNames().contains(named)) << named.toStdString();
}

// FILES names each place where the program keeps something per user, as the
// code finds it, with the desktop's variable in place of its value.
TEST(CommandLine, ManPageNamesWhatIsKeptPerUser) {
  const QString page = velkar::ManPage(QStringLiteral("2026-12-17"), QStringLiteral("org.example.velkar"));
  const QString files = [&] {
    for (const auto& [title, text] : Sections(page))
      if (title == QStringLiteral("FILES")) return text;
    return QString();
  }();
  const auto named = [](QString place, const char* variable) {
    return QStringLiteral(".I ") +
           place.replace(QFile::decodeName(qgetenv(variable)), QLatin1Char('$') + QString::fromUtf8(variable)) +
           QLatin1Char('\n');
  };
  const QString recent =
      QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("velkar"), QStringLiteral("velkar"))
          .fileName();
  for (const QString& place : {named(recent, "XDG_CONFIG_HOME"), named(editor::RecoveryFolder(), "XDG_STATE_HOME"),
                               named(editor::ViewFolder(), "XDG_STATE_HOME")})
    EXPECT_TRUE(files.contains(place)) << place.toStdString() << files.toStdString();
  EXPECT_FALSE(files.contains(QStringLiteral("keine Einstellungen")));
}

// Three escapes are covered: a dash becomes "\-", a backslash becomes "\e", and a dot or
// apostrophe at the start of a line gets "\&" in front, because roff would read that line as a
// request. The apostrophe after the x is not at a line start and stays as it is.
TEST(CommandLine, RoffTextKeepsTextLiteral) {
  EXPECT_EQ(velkar::RoffText(QStringLiteral("--json")), QStringLiteral("\\-\\-json"));
  EXPECT_EQ(velkar::RoffText(QStringLiteral("C:\\skins")), QStringLiteral("C:\\eskins"));
  EXPECT_EQ(velkar::RoffText(QStringLiteral(".zrk und\n'x'")), QStringLiteral("\\&.zrk und\n\\&'x'"));
}

// The program as a process, with no display to connect to: an application
// object would abort, so each answer must come before one exists.
struct ProgramRun {
  // Stays -1 when the program did not start or did not end in time.
  int exitCode = -1;
  QString out;
  QString err;
};

// Starts from the parent's environment, so the child keeps settings such as library paths, and
// takes out both display variables. Setting xcb replaces an inherited platform such as offscreen,
// with which an application object could be made without any display.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return env;
}

// Runs the built program without a shell, so the arguments arrive exactly as listed, and collects
// its exit code and both outputs. The default environment has no display; a test can pass its own.
ProgramRun Velkar(const QStringList& arguments, const QProcessEnvironment& env = WithoutDisplay()) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VELKAR_PROGRAM), arguments);
  ProgramRun run;
  // Gives the program 30 seconds. The wait also fails when the program could not be started.
  if (!process.waitForFinished(30000)) {
    process.kill();
    // The killed child must have ended before `process` goes out of scope.
    process.waitForFinished();
    ADD_FAILURE() << "velkar did not end";
    return run;
  }
  // An exit code means something only after a normal end. A crash or abort is given as -2, which
  // matches none of the statuses the tests expect.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

TEST(CommandLine, ProgramAnswersWithoutDisplay) {
  const ProgramRun help = Velkar({QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, velkar::UsageText());
  // An empty error output shows that Qt did not complain about a missing display either.
  EXPECT_EQ(help.err, QString());

  const ProgramRun version = Velkar({QStringLiteral("--version")});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, velkar::VersionText() + QLatin1Char('\n'));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Velkar \\d+\\.\\d+\\.\\d+$")).match(velkar::VersionText()).hasMatch())
      << velkar::VersionText().toStdString();
  EXPECT_EQ(version.err, QString());
}

// Three errors that the parser reports: an unknown option, two skins without the check, and a lone
// dash.
TEST(CommandLine, ProgramRefusesBadArgumentsWithExitTwo) {
  for (const QStringList& arguments : {QStringList{"--bogus"}, QStringList{"a.zrk", "b.zrk"}, QStringList{"-"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ProgramRun run = Velkar(arguments);
    EXPECT_EQ(run.exitCode, 2);
    // A refusal goes to the error output alone, so whoever reads the standard output gets no usage
    // text in place of data.
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("velkar: "))) << run.err.toStdString();
    // The message comes first and the complete usage closes the output.
    EXPECT_TRUE(run.err.endsWith(velkar::UsageText())) << run.err.toStdString();
  }
}

// A start that needs a window, where none can be made: one German line and
// exit status 1, never Qt's abort (134) and its English text.
TEST(CommandLine, ProgramWithoutDisplayEndsWithOneLine) {
  // One start that must fail for want of a display. The outcome is the same for each row, so a row
  // holds only what goes in.
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> env;  // the child's whole environment
    QStringList arguments;
  };
  const std::vector<Case> cases{
      {"an empty environment", {}, {"demo.zrk"}},
      {"an empty environment, no skin", {}, {}},
      {"empty display variables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}},
      {"X11 asked for, no display", {{"QT_QPA_PLATFORM", "xcb"}}, {}},
      {"a display that nobody serves", {{"DISPLAY", ":4711"}}, {"demo.zrk"}},
      {"a platform that does not exist", {{"QT_QPA_PLATFORM", "keine-solche"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env;  // empty, not the parent's
    // An empty text sets the variable to an empty value, which is not the same as leaving it out;
    // the table has rows for both.
    for (const auto& [name, value] : c.env) env.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    const ProgramRun run = Velkar(c.arguments, env);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    // The whole error output is compared, so an additional line from Qt or a platform plugin would
    // fail the test, and the cause of the missing display makes no difference to the text.
    EXPECT_EQ(run.err, velkar::NoDisplayText() + QLatin1Char('\n'));
  }
  // Pins the wording itself, since the loop above compares the program only with the function that
  // supplies the text.
  EXPECT_EQ(
      velkar::NoDisplayText(),
      QStringLiteral("velkar: keine grafische Anzeige gefunden; ohne Anzeige prüft `velkar --check SKIN` einen Skin."));
  // What needs no window still answers there.
  const ProgramRun help = Velkar({QStringLiteral("--help")}, QProcessEnvironment());
  // The same empty environment ends a plain start with status 1, so the help must be answered
  // before a display is looked for.
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, velkar::UsageText());
}

}  // namespace
