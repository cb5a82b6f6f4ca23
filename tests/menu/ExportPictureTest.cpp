// "Als Bild exportieren …" through the scripted save dialog: the page in front
// at the present zoom, every page, the question before a file is replaced, a
// folder that cannot be written, a cancelled dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/Unit1.h"
#include "editor/views/PagePicture.h"
#include "editor/views/StatusBar.h"
#include "editor/window/ActionTable.h"
#include "support/ScriptedDialogs.h"
#include "tests/support/DemoSkinIn.h"
#include "tests/support/PagePictures.h"
#include "toolkit/FindControl.h"

namespace {

using editor::TCommand;

using testing_support::Blocks;
using testing_support::Rgb;

class ExportPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    skin = testing_support::WriteDemoSkinIn(dir.filePath(QStringLiteral("skin")));
    ASSERT_NO_FATAL_FAILURE(testing_support::OpenInLargeWindow(form, dialogs, skin));
    ASSERT_TRUE(form->Document().IsOpen());
  }
  void Run(TCommand command) {
    ASSERT_TRUE(form->Action(command)->isEnabled()) << editor::ActionRow(command).Name;
    form->Action(command)->trigger();
    QApplication::processEvents();
  }
  QImage Shown(int index, QSize size) { return testing_support::ShownPage(*form, index, size); }

  QTemporaryDir dir;
  QString skin;
  testing_support::TScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

TEST_F(ExportPicture, ThePageInFrontAtThePresentZoomWithoutTheOutline) {
  form->Notebook()->SetPageIndex(1);
  form->Document().SetSelection({9});  // its outline lies on the magnified page
  Run(TCommand::Zoom200);
  dialogs.PictureSaves = {dir.filePath(QStringLiteral("bild"))};
  Run(TCommand::ExportPicture);
  EXPECT_EQ(dialogs.PictureSaveSuggestions, QStringList{dir.filePath(QStringLiteral("skin/demo.png"))});
  ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
  // A name without an extension gets ".png".
  const QImage picture = Rgb(QImage(dir.filePath(QStringLiteral("bild.png"))));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bild.png")});

  Run(TCommand::Zoom100);
  Run(TCommand::SelectNothing);
  EXPECT_TRUE(Blocks(picture, Shown(1, picture.size() / 2), 2));
  EXPECT_TRUE(form->StatusBar()->NoticeLabel()->text().contains(QStringLiteral("bild.png")));
}

TEST_F(ExportPicture, AllPagesTakeTheChosenNameBeforeTheirOwn) {
  dialogs.PictureSaves = {dir.filePath(QStringLiteral("alle.png"))};
  dialogs.PictureAllPages = true;
  Run(TCommand::ExportPicture);
  ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
  for (int index = 0; index < editor::PicturePageCount; ++index) {
    const QString name = QStringLiteral("alle-") + editor::PagePictureName(index) + QStringLiteral(".png");
    SCOPED_TRACE(name.toStdString());
    const QImage picture = Rgb(QImage(dir.filePath(name)));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, Shown(index, picture.size()));
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("alle.png"))));
}

TEST_F(ExportPicture, AFileThereIsReplacedOnlyAfterTheQuestion) {
  const QString file = dir.filePath(QStringLiteral("bild.png"));
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("alt");
  old.close();
  dialogs.PictureSaves = {file, file};
  dialogs.ReplaceAnswers = {false, true};
  Run(TCommand::ExportPicture);
  ASSERT_EQ(dialogs.Questions.size(), 1);
  EXPECT_EQ(dialogs.Questions[0], QStringLiteral("Die Datei „bild.png“ gibt es schon. Soll sie ersetzt werden?"));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("alt"));
  old.close();
  Run(TCommand::ExportPicture);
  EXPECT_FALSE(QImage(file).isNull());
}

TEST_F(ExportPicture, AFolderThatCannotBeWrittenIsNamedInTheErrorBoxAndACancelWritesNothing) {
  QFile blocker(dir.filePath(QStringLiteral("datei")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  dialogs.PictureSaves = {dir.filePath(QStringLiteral("datei/bild.png")), std::nullopt};
  Run(TCommand::ExportPicture);
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors[0].startsWith(QStringLiteral("Das Bild „bild.png“ kann nicht gespeichert werden: ")))
      << dialogs.Errors[0].toStdString();
  Run(TCommand::ExportPicture);
  EXPECT_EQ(dialogs.PictureSaves.Asked, 2);
  EXPECT_EQ(dialogs.Errors.size(), 1);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("datei")});
}

}  // namespace
