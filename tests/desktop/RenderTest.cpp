// `velkar --render` as a process without any display: its pictures against
// the edit view at 100 % of a window in this process, in every state and
// enlarged; a skin that does not open and a folder that cannot be written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "QStringPrinter.h"
#include "app/RenderCommand.h"
#include "app/Unit1.h"
#include "editor/views/PagePicture.h"
#include "support/ScriptedDialogs.h"
#include "tests/support/Child.h"
#include "tests/support/DemoSkinIn.h"
#include "tests/support/PagePictures.h"
#include "toolkit/FindControl.h"

namespace {

using testing_support::Rgb;

struct TRun {
  int ExitCode = -1;
  QString Err;
};

// The child has no display and names X11, which it could not reach.
TRun Render(const QStringList& arguments) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VELKAR_PROGRAM), QStringList{QStringLiteral("--render")} + arguments);
  TRun run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "velkar --render did not end";
    return run;
  }
  run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.Err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

class RenderedPages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    skin = testing_support::WriteDemoSkinIn(dir.filePath(QStringLiteral("skin")));
    ASSERT_FALSE(skin.isEmpty());
  }
  QString Out(const QString& name) const { return dir.filePath(name); }

  // The demo skin open in a window large enough for every page, offscreen.
  void ShowWindow() {
    ASSERT_NO_FATAL_FAILURE(testing_support::OpenInLargeWindow(form, dialogs, skin));
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
  }

  QImage Shown(int index, QSize size) { return testing_support::ShownPage(*form, index, size); }

  // Every element of the page shows `state`'s picture, read from its file
  // here; an element without that state shows its up picture.
  void ShowState(int index, skin::State state) {
    for (const skin::SkinElement& element : skin::Elements) {
      if (element.IsLabel()) continue;
      vk::TImage* image = form->PageImageAsImage(element, static_cast<skin::Page>(index));
      if (!image) continue;
      const QString file = form->Document().SlotFile(element.SlotOf(state).value_or(element.FirstSlot));
      image->SetPicture(QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied), file);
    }
  }

  QTemporaryDir dir;
  QString skin;
  testing_support::TScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

TEST_F(RenderedPages, EveryPageInEveryStateIsTheEditViewAtHundredPercent) {
  const TRun run = Render(
      {skin, QStringLiteral("--out"), Out(QStringLiteral("bilder")), QStringLiteral("--state"), QStringLiteral("all")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  const QStringList written = QDir(Out(QStringLiteral("bilder"))).entryList(QDir::Files, QDir::Name);
  QStringList expected = velkar::RenderedNames(QStringLiteral("all"));
  EXPECT_EQ(expected.size(), 13);
  EXPECT_TRUE(expected.contains(QStringLiteral("schedule-do.png")));
  EXPECT_TRUE(expected.contains(QStringLiteral("player-sicht.png")));
  expected.sort();
  EXPECT_EQ(written, expected);
  // The skin does not count as opened by the user: the list of the skins opened last stays as it was.
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(config.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/velkar/velkar.conf")));

  ShowWindow();
  const auto compare = [&](const QString& name, int index) {
    SCOPED_TRACE(name.toStdString());
    const QImage picture = Rgb(QImage(Out(QStringLiteral("bilder/")) + name));
    ASSERT_FALSE(picture.isNull());
    // From the corner as far as the background and every element reach.
    const QImage shown = Shown(index, picture.size());
    EXPECT_EQ(picture, shown);
    if (index < 3) {
      const QRect background = form->PageBackground(skin::SelPlayerBackground + index)->geometry();
      EXPECT_GE(picture.width(), background.right() + 1);
      EXPECT_GE(picture.height(), background.bottom() + 1);
    }
  };
  for (int index = 0; index < 3; ++index) compare(editor::PagePictureName(index) + QStringLiteral("-up.png"), index);
  compare(QStringLiteral("player-sicht.png"), 3);
  for (skin::State state : {skin::State::Do, skin::State::Mo, skin::State::Da})
    for (int index = 0; index < 3; ++index) {
      ShowState(index, state);
      compare(editor::PagePictureName(index) + QLatin1Char('-') + QString::fromUtf8(skin::StateName(state)) +
                  QStringLiteral(".png"),
              index);
    }
}

TEST_F(RenderedPages, AScaleMakesEachPagePixelABlock) {
  const QString one = Out(QStringLiteral("eins"));
  const QString two = Out(QStringLiteral("zwei"));
  ASSERT_EQ(Render({skin, QStringLiteral("--out"), one, QStringLiteral("--state"), QStringLiteral("mo")}).ExitCode, 0);
  ASSERT_EQ(Render({skin, QStringLiteral("--out"), two, QStringLiteral("--state"), QStringLiteral("mo"),
                    QStringLiteral("--scale"), QStringLiteral("2")})
                .ExitCode,
            0);
  for (const QString& name : velkar::RenderedNames(QStringLiteral("mo"))) {
    SCOPED_TRACE(name.toStdString());
    const QImage small = Rgb(QImage(one + QLatin1Char('/') + name));
    const QImage large = Rgb(QImage(two + QLatin1Char('/') + name));
    ASSERT_EQ(large.size(), small.size() * 2);
    EXPECT_TRUE(testing_support::Blocks(large, small, 2));
  }
}

TEST_F(RenderedPages, ASkinThatDoesNotOpenEndsWithItsMessageAndExitTwo) {
  const QString notSkin = dir.filePath(QStringLiteral("notiz.zrk"));
  QFile file(notSkin);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("nur Text\n");
  file.close();
  const QString out = Out(QStringLiteral("leer"));
  for (const QString& named : {notSkin, dir.filePath(QStringLiteral("fehlt.zrk"))}) {
    SCOPED_TRACE(named.toStdString());
    const TRun run = Render({named, QStringLiteral("--out"), out});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Err.startsWith(QStringLiteral("velkar: Der Skin „"))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("kann nicht geöffnet werden"))) << run.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
  }
}

// A folder in the way of a file, and a folder the user may not write: exit 2
// with the reason; a picture already there keeps its bytes, and no temporary
// file stays behind.
TEST_F(RenderedPages, AFolderThatCannotBeWrittenEndsWithItsMessageAndExitTwo) {
  QFile blocker(dir.filePath(QStringLiteral("datei")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const TRun blocked = Render({skin, QStringLiteral("--out"), dir.filePath(QStringLiteral("datei/bilder"))});
  EXPECT_EQ(blocked.ExitCode, 2);
  EXPECT_TRUE(blocked.Err.startsWith(QStringLiteral("velkar: Der Ordner „"))) << blocked.Err.toStdString();
  EXPECT_TRUE(blocked.Err.contains(QStringLiteral("kann nicht angelegt werden: eine Datei steht an seiner Stelle")))
      << blocked.Err.toStdString();

  // The ordinary user reads the skin but may not write the folder.
  const QString locked = dir.filePath(QStringLiteral("gesperrt"));
  ASSERT_TRUE(QDir().mkpath(locked));
  QFile old(locked + QStringLiteral("/player-up.png"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("alt");
  old.close();
  for (const QString& path : {dir.path(), dir.filePath(QStringLiteral("skin")), locked})
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(locked + QStringLiteral("/player-up.png")).constData(), 0644), 0);
  const QString errFile =
      QDir::tempPath() + QStringLiteral("/velkar-render-%1.err").arg(QCoreApplication::applicationPid());
  const QByteArray command =
      QFile::encodeName(QStringLiteral("env -u DISPLAY -u WAYLAND_DISPLAY '%1' --render '%2' --out '%3' 2>'%4'")
                            .arg(QStringLiteral(VELKAR_PROGRAM), skin, locked, errFile));
  const testing_support::TChildResult child = testing_support::RunAsOrdinaryUser([&] {
    const int status = std::system(command.constData());
    return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  });
  ASSERT_EQ(child.Status, 0);
  QFile err(errFile);
  ASSERT_TRUE(err.open(QIODevice::ReadOnly));
  const QString message = QString::fromLocal8Bit(err.readAll());
  err.close();
  err.remove();
  EXPECT_EQ(child.Text, "2");
  EXPECT_TRUE(
      message.startsWith(QStringLiteral("velkar: Das Bild „player-up.png“ kann nicht gespeichert werden: "
                                        "keine Schreibberechtigung im Ordner")))
      << message.toStdString();
  EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("player-up.png")});
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("alt"));
}

}  // namespace
