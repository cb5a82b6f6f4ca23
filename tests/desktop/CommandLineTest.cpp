// `velkar [SKIN.zrk]`, --help and --version: the parser on a table of argument
// lists, and the program itself, started without any display.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include "app/CommandLine.h"

namespace {

struct ParseCase {
  const char* what;
  QStringList arguments;
  bool help;
  bool version;
  QStringList files;  // as expected, relative to the working folder /home/user/skins
  const char* error;  // the start of the expected error, or nullptr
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
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const velkar::CommandLine line = velkar::ParseCommandLine(c.arguments, here);
    EXPECT_EQ(line.Help, c.help);
    EXPECT_EQ(line.Version, c.version);
    EXPECT_EQ(line.Files, c.files);
    if (c.error)
      EXPECT_TRUE(line.Error.startsWith(QString::fromUtf8(c.error))) << line.Error.toStdString();
    else
      EXPECT_TRUE(line.Error.isEmpty()) << line.Error.toStdString();
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  const QString usage = velkar::UsageText();
  EXPECT_TRUE(usage.startsWith(QStringLiteral("Aufruf: velkar [SKIN.zrk]\n"))) << usage.toStdString();
  for (const char* option : {"--help", "--version"}) EXPECT_TRUE(usage.contains(QString::fromUtf8(option))) << option;
}

// The program as a process, with no display to connect to: an application
// object would abort, so each answer must come before one exists.
struct ProgramRun {
  int exitCode = -1;
  QString out;
  QString err;
};

ProgramRun Velkar(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VELKAR_PROGRAM), arguments);
  ProgramRun run;
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "velkar did not end";
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

TEST(CommandLine, ProgramAnswersWithoutDisplay) {
  const ProgramRun help = Velkar({QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, velkar::UsageText());
  EXPECT_EQ(help.err, QString());

  const ProgramRun version = Velkar({QStringLiteral("--version")});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, velkar::VersionText() + QLatin1Char('\n'));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Velkar \\d+\\.\\d+\\.\\d+$")).match(velkar::VersionText()).hasMatch())
      << velkar::VersionText().toStdString();
  EXPECT_EQ(version.err, QString());
}

TEST(CommandLine, ProgramRefusesBadArgumentsWithExitTwo) {
  for (const QStringList& arguments : {QStringList{"--bogus"}, QStringList{"a.zrk", "b.zrk"}, QStringList{"-"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ProgramRun run = Velkar(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("velkar: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(velkar::UsageText())) << run.err.toStdString();
  }
}

}  // namespace
