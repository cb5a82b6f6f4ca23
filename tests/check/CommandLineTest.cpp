// velkar --check: the printed list, the exit codes, the JSON form, and the
// program itself started without a display.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <map>

#include "BrokenSkins.h"
#include "app/CheckCommand.h"
#include "check/SkinCheck.h"
#include "disk/PictureLoader.h"
#include "tests/support/Child.h"

namespace checktest {
namespace {

struct RunResult {
  int Code;
  QString Out;
  QString Err;
};

// The command line as main() answers it: a usage error, or the check.
RunResult CheckCommand(const QStringList& args) {
  const velkar::CommandLine line = velkar::ParseCommandLine(args, QDir::currentPath());
  QString out, err;
  const int answer = velkar::AnswerWithoutWindow(line, out, err);
  if (answer >= 0) return {answer, out, err};
  EXPECT_TRUE(line.Check) << args.join(' ').toStdString();
  QTextStream outStream(&out), errStream(&err);
  const int code = velkar::RunSkinCheck(line, outStream, errStream);
  return {code, out, err};
}

// A skin with exactly one fault of this rule, from the table.
QString SkinWith(check::Rule rule, const QString& name) {
  for (const BrokenCase& broken : BrokenCases())
    if (broken.Rule == rule) {
      Lines lines = Demo().Text;
      broken.Break(lines);
      return WriteSkin(name, lines);
    }
  ADD_FAILURE() << "no broken skin for that rule";
  return {};
}

TEST(CheckCommand, PrintsEachFindingWithFileLineLevelAndSectionThenTheSummary) {
  Lines lines = Demo().Text;
  SetKey(lines, "btn_options", "bitmap_mo", "options_mo_hoch.bmp");
  const QString skin = WriteSkin(QStringLiteral("warnung.zrk"), lines);
  const int line = LineOf(lines, {"btn_options", "bitmap_mo"});
  const RunResult run = CheckCommand({"--check", skin});
  EXPECT_EQ(run.Code, 0);  // warnings alone pass
  EXPECT_EQ(run.Out, QStringLiteral("%1:%2: Warnung: btn_options: bitmap_mo „options_mo_hoch.bmp“ ist 72 x 30 Pixel "
                                    "groß, bitmap_up 72 x 24\n0 Fehler, 1 Warnung\n")
                         .arg(skin)
                         .arg(line));
  EXPECT_TRUE(run.Err.isEmpty());

  const RunResult missingSection = CheckCommand({"--check", SkinWith(check::Rule::SectionMissing, "ohne.zrk")});
  EXPECT_TRUE(missingSection.Out.startsWith(Demo().Folder + "/ohne.zrk: Fehler: btn_dummy3: der Abschnitt fehlt\n"))
      << missingSection.Out.toStdString();
}

// A pipe named as the skin, or put where a picture is read, is refused without
// waiting for a writer that never comes. Run in a child that is ended when it hangs.
TEST(CheckCommand, APipeIsRefusedWithoutWaiting) {
  const QString skin = Demo().Folder + QStringLiteral("/rohr.zrk");
  const QString picture = Demo().Folder + QStringLiteral("/rohr.bmp");
  for (const QString& pipe : {skin, picture}) ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const testing_support::TChildResult result = testing_support::RunInChild(
      [&] {
        const RunResult run = CheckCommand({"--check", skin});
        return std::to_string(run.Code) + "|" + run.Err.toStdString() + "|" +
               std::to_string(vk::ClaimedSize(picture).Pixels()) + "|" +
               (vk::PictureSizeFromHeader(picture) ? "Größe" : "keine Größe");
      },
      30);
  for (const QString& pipe : {skin, picture}) QFile::remove(pipe);
  ASSERT_TRUE(WIFEXITED(result.Status)) << "the check waited on the pipe";
  EXPECT_EQ(QString::fromStdString(result.Text),
            QStringLiteral("2|velkar: Der Skin „%1“ kann nicht geprüft werden: das ist keine gewöhnliche Datei.\n"
                           "|0|keine Größe")
                .arg(skin));
}

// The skin's names and values reach the terminal in the text output: a control
// character there could colour, retitle or reprogram the terminal, so each is
// printed escaped. (A carriage return ends a line for the readers, so it never
// stands in a value.) The JSON output escapes them its own way and keeps the
// text as it is.
TEST(CheckCommand, ControlCharactersFromTheSkinArePrintedEscaped) {
  const struct {
    const char* Name;
    std::string Byte;  // in the skin file (Windows-1252)
    QChar Character;   // as the skin's text reads it
    const char* Shown;
  } rows[] = {
      {"escape, as in a colour sequence", "\x1b", QChar(0x1b), "\\x1b"},
      {"bell", "\x07", QChar(0x07), "\\x07"},
      {"backspace", "\x08", QChar(0x08), "\\x08"},
      {"tab", "\t", QChar(0x09), "\\x09"},
      {"delete", "\x7f", QChar(0x7f), "\\x7f"},
      {"a C1 control: Windows-1252 leaves 0x9D to the operating system command", "\x9d", QChar(0x9d), "\\x9d"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Lines lines = Demo().Text;
    // A value naming a missing file, and a section a letter away from a known one.
    SetKey(lines, "btn_stop", "bitmap_do", "rot" + row.Byte + "[31m.bmp");
    lines.push_back("[btn_st" + row.Byte + "op]");
    lines.push_back("x=1");
    const QString skin = WriteSkin(QStringLiteral("steuerzeichen.zrk"), lines);

    const RunResult text = CheckCommand({"--check", skin});
    EXPECT_EQ(text.Code, 1);
    for (const QChar c : text.Out)
      EXPECT_TRUE(c == QLatin1Char('\n') || c.category() != QChar::Other_Control) << int(c.unicode());
    const QString shown = QString::fromUtf8(row.Shown);
    EXPECT_TRUE(
        text.Out.contains(QStringLiteral(": btn_stop: bitmap_do: die Datei „rot%1[31m.bmp“ fehlt\n").arg(shown)))
        << text.Out.toStdString();
    EXPECT_TRUE(text.Out.contains(
        QStringLiteral(": btn_st%1op: unbekannter Abschnitt „btn_st%1op“, gemeint ist wohl btn_stop\n").arg(shown)))
        << text.Out.toStdString();

    const RunResult json = CheckCommand({"--check", "--json", skin});
    const QJsonArray findings = QJsonDocument::fromJson(json.Out.toUtf8()).array();
    QStringList texts, sections;
    for (const QJsonValue& finding : findings) {
      texts << finding[QStringLiteral("text")].toString();
      sections << finding[QStringLiteral("section")].toString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("bitmap_do: die Datei „rot%1[31m.bmp“ fehlt").arg(row.Character)))
        << json.Out.toStdString();
    EXPECT_TRUE(sections.contains(QStringLiteral("btn_st%1op").arg(row.Character))) << json.Out.toStdString();
  }
}

TEST(CheckCommand, ExitsZeroWithoutFehlerOneWithFehlerTwoWhenASkinCannotBeRead) {
  const QString fine = Demo().SkinFile;
  const QString broken = SkinWith(check::Rule::PictureBroken, "fehler.zrk");
  const QString missing = Demo().Folder + "/gibt-es-nicht.zrk";
  struct Case {
    QStringList Args;
    int Code;
    const char* Summary;  // the last line of the output, or "" when there is no output
  };
  const std::vector<Case> cases{
      {{"--check", fine}, 0, "0 Fehler, 0 Warnungen"},
      {{"--check", fine, broken}, 1, "1 Fehler, 0 Warnungen"},
      {{"--check", "--json", broken}, 1, ""},
      {{"--check", broken, missing}, 2, "1 Fehler, 0 Warnungen"},
      {{"--check", Demo().Folder}, 2, ""},
      {{"--check", "--json", missing}, 2, ""},
      {{"--check"}, 2, ""},
      {{"--check", "--bunt", fine}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    const RunResult run = CheckCommand(c.Args);
    EXPECT_EQ(run.Code, c.Code) << run.Err.toStdString();
    if (*c.Summary) {
      EXPECT_TRUE(run.Out.endsWith(QString::fromUtf8(c.Summary) + "\n")) << run.Out.toStdString();
    } else if (c.Code == 2) {
      // A usage error, or no skin read: no summary that would read as a clean skin.
      EXPECT_EQ(run.Out, QString()) << run.Out.toStdString();
    }
    if (c.Code == 2) {
      EXPECT_FALSE(run.Err.isEmpty());
    }
  }
  const RunResult unreadable = CheckCommand({"--check", missing});
  EXPECT_EQ(unreadable.Out, QString());
  EXPECT_EQ(unreadable.Err,
            QStringLiteral("velkar: Der Skin „%1“ kann nicht geprüft werden: die Datei fehlt.\n").arg(missing));
}

TEST(CheckCommand, JsonHoldsOneObjectPerFindingThatReadsBackAsTheFindings) {
  Lines lines = Demo().Text;
  for (const BrokenCase& broken : BrokenCases())
    if (broken.InCombination) broken.Break(lines);
  const QString skin = WriteSkin(QStringLiteral("json.zrk"), lines);
  const RunResult run = CheckCommand({"--check", "--json", skin, Demo().SkinFile});
  EXPECT_EQ(run.Code, 1);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(run.Out.toUtf8(), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
  ASSERT_TRUE(document.isArray());
  const QJsonArray array = document.array();

  QString problem;
  const auto findings = check::CheckSkinFile(skin, skin, problem);
  ASSERT_TRUE(findings);
  ASSERT_EQ(array.size(), static_cast<qsizetype>(findings->size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    const check::TFinding& f = (*findings)[static_cast<std::size_t>(i)];
    const QJsonObject object = array[i].toObject();
    SCOPED_TRACE(f.Text.toStdString());
    EXPECT_EQ(object["file"].toString(), skin);
    if (f.Line > 0)
      EXPECT_EQ(object["line"].toInt(), f.Line);
    else
      EXPECT_TRUE(object["line"].isNull());
    EXPECT_EQ(object["level"].toString(), check::LevelText(f.Severity()));
    EXPECT_EQ(object["section"].toString(), f.Section);
    EXPECT_EQ(object["key"].toString(), f.Key);
    EXPECT_EQ(object["text"].toString(), f.Text);
    EXPECT_EQ(object["rule"].toString().toStdString(), std::string(check::InfoOf(f.Id).Code));
  }
}

// Every file of the folder with its size and time, to see that nothing was written.
std::map<QString, std::pair<qint64, qint64>> FolderState(const QString& folder) {
  std::map<QString, std::pair<qint64, qint64>> state;
  QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    state[info.filePath()] = {info.size(), info.lastModified().toMSecsSinceEpoch()};
  }
  return state;
}

TEST(CheckCommand, TheProgramChecksWithoutADisplayAndWritesNothing) {
  const QString skin = SkinWith(check::Rule::StateSize, "prozess.zrk");
  const auto before = FolderState(Demo().Folder);
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(VELKAR_PROGRAM), {"--check", skin});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QString out = QString::fromUtf8(program.readAllStandardOutput());
  EXPECT_TRUE(out.contains("Warnung: btn_options: bitmap_mo")) << out.toStdString();
  EXPECT_TRUE(out.endsWith("0 Fehler, 1 Warnung\n")) << out.toStdString();
  EXPECT_EQ(FolderState(Demo().Folder), before);

  // A skin named as typed, relative to the working folder, that is not there:
  // its error alone, nothing on standard output.
  program.setWorkingDirectory(Demo().Folder);
  program.start(QStringLiteral(VELKAR_PROGRAM), {"--check", "fehlt.zrk"});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 2);
  EXPECT_EQ(program.readAllStandardOutput(), QByteArray());
  EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
            QStringLiteral("velkar: Der Skin „fehlt.zrk“ kann nicht geprüft werden: die Datei fehlt.\n"));
}

}  // namespace
}  // namespace checktest
