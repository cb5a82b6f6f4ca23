// The status bar's notices through the real window: each stands while its
// cause holds and is withdrawn when the cause ends (a picture read again, the
// skin file saved or the history undone back, the file back in its place), a
// skin file that is gone is named, and the notice keeps a field of its own.

#include <sys/stat.h>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "editor/files/DiskWatch.h"
#include "editor/views/PreviewMode.h"
#include "editor/views/StatusBar.h"
#include "tests/editor_file/SkinFixture.h"
#include "tests/support/Bitmaps.h"
#include "toolkit/FindControl.h"

using namespace testing_support;
using editor::TNotice;

namespace {

class StatusNotices : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    Form->setGeometry(0, 0, 1400, 900);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
  }
  bool Swept() {
    QSignalSpy swept(Form->DiskWatch(), &editor::TDiskWatch::Swept);
    return swept.wait(3000);
  }
  QLabel* Label() const { return Form->StatusBar()->NoticeLabel(); }
  QString Notice() const { return Label()->text(); }
  // Nothing said: the field is hidden and tells a screen reader so.
  void ExpectNoNotice() const {
    EXPECT_TRUE(Notice().isEmpty()) << Notice().toStdString();
    EXPECT_FALSE(Label()->isVisible());
    EXPECT_EQ(Label()->accessibleName(), QStringLiteral("Keine Meldung"));
  }
  QString UpFile(const char* section) const { return Form->Document().SlotFile(ElementNamed(section).FirstSlot); }
  QSize UpSize(const char* section) const {
    return static_cast<vk::TImage*>(Form->LeadImage(ElementNamed(section)))->Picture().size();
  }
};

TEST_F(StatusNotices, APictureReadAgainIsNoLongerNamed) {
  const QString exit = UpFile("btn_exit"), play = UpFile("btn_play");
  const QSize exitSize = UpSize("btn_exit"), playSize = UpSize("btn_play");
  ASSERT_TRUE(QFile::remove(exit));
  ASSERT_TRUE(QFile::remove(play));
  ASSERT_TRUE(Swept());
  EXPECT_TRUE(Notice().contains(QStringLiteral("fehlt."))) << Notice().toStdString();
  EXPECT_TRUE(Notice().contains(QStringLiteral("Ein weiteres Bild"))) << Notice().toStdString();
  EXPECT_EQ(Label()->accessibleName(), Notice());

  // One back: the other is still named, alone.
  WriteBmp(exit, exitSize, qRgb(10, 200, 30));
  ASSERT_TRUE(Swept());
  EXPECT_TRUE(Notice().contains(QFileInfo(play).fileName())) << Notice().toStdString();
  EXPECT_FALSE(Notice().contains(QFileInfo(exit).fileName())) << Notice().toStdString();
  EXPECT_FALSE(Notice().contains(QStringLiteral("weiteres"))) << Notice().toStdString();

  WriteBmp(play, playSize, qRgb(10, 20, 230));
  ASSERT_TRUE(Swept());
  ExpectNoNotice();
}

// The notice that the skin file changed outside while edits are unsaved ends
// with the conflict: at the save that overwrites it, or at an undo back to the
// saved state, after which the changed file is opened as if nothing had been
// edited.
TEST_F(StatusNotices, TheChangedOutsideNoticeEndsWithTheSaveOrAnUndoBack) {
  const skin::SkinElement& exit = ElementNamed("btn_exit");
  int left = 300;
  for (const char* how : {"saved", "undone back"}) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
    Form->Document().SelectOnly(exit.Index);
    Form->WriteField(editor::TField::PositionX, ++left);
    ASSERT_FALSE(Form->Document().UndoStack().isClean());
    WriteBytes(DemoFile, SetKey(ReadBytes(DemoFile), "btn_exit", "position", "400, 60, 0, 0"));
    ASSERT_TRUE(Swept());
    EXPECT_EQ(Form->StatusBar()->Notice(TNotice::SkinFile),
              QStringLiteral("„demo.zrk“ wurde außerhalb von Velkar geändert; Speichern fragt vor dem Überschreiben."));
    if (std::string_view(how) == "saved") {
      Dialogs.ChangedFileAnswers = {true};
      ASSERT_TRUE(Form->SaveOntoOpened());
      Swept();  // the save's own writes, if the watch looks at them
      EXPECT_EQ(Form->Document().ElementRect(exit).x(), left);
      EXPECT_NE(ReadBytes(DemoFile).find("position=" + std::to_string(left) + ","), std::string::npos);
      ExpectNoNotice();
    } else {
      Form->Undo();
      ASSERT_TRUE(Swept());
      EXPECT_EQ(Form->Document().ElementRect(exit).topLeft(), QPoint(400, 60));
      EXPECT_EQ(Notice(), QStringLiteral("„demo.zrk“ wurde außerhalb von Velkar geändert und neu geladen."));
    }
  }
}

// A skin file deleted, or replaced by a pipe, while open: named at once. Ctrl+S
// makes a deleted file anew without a question, as the notice announced, and
// says that it did; a pipe in its place is refused as any save onto a pipe is.
TEST_F(StatusNotices, ASkinFileThatIsGoneIsNamedAndCtrlSSaysWhatItDoes) {
  const std::string original = ReadBytes(DemoFile);
  struct Case {
    const char* how;
    bool pipe;
    QString notice;
  };
  const Case cases[] = {
      {"deleted", false, QStringLiteral("„demo.zrk“ gibt es nicht mehr; Speichern legt die Datei neu an.")},
      {"replaced by a pipe", true,
       QStringLiteral("„demo.zrk“ gibt es nicht mehr; dort kann nicht gespeichert werden.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
    ASSERT_TRUE(QFile::remove(DemoFile));
    if (c.pipe) {
      ASSERT_EQ(::mkfifo(QFile::encodeName(DemoFile).constData(), 0600), 0);
    }
    ASSERT_TRUE(Swept());
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_EQ(Label()->accessibleName(), c.notice);

    Dialogs.Questions.clear();
    Dialogs.Errors.clear();
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Dialogs.Questions.isEmpty()) << Dialogs.Questions.join("\n").toStdString();
    if (c.pipe) {
      ASSERT_EQ(Dialogs.Errors.size(), 1);
      EXPECT_TRUE(Dialogs.Errors[0].contains(QStringLiteral("keine gewöhnliche Datei")))
          << Dialogs.Errors[0].toStdString();
      EXPECT_FALSE(QFileInfo(DemoFile).isFile());
      EXPECT_EQ(Notice(), c.notice);
      // The file back in its place ends the notice.
      ASSERT_TRUE(QFile::remove(DemoFile));
      WriteBytes(DemoFile, original);
      ASSERT_TRUE(Swept());
      ExpectNoNotice();
    } else {
      EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join("\n").toStdString();
      EXPECT_EQ(ReadBytes(DemoFile), original);
      EXPECT_EQ(Notice(), QStringLiteral("„demo.zrk“ wurde neu angelegt."));
      // The save's own writes take nothing back.
      Swept();
      EXPECT_EQ(Notice(), QStringLiteral("„demo.zrk“ wurde neu angelegt."));
    }
  }
}

// Notices of several causes: the newest shows, and withdrawing it shows the
// one that still stands; the field stands apart from the selection's text.
TEST_F(StatusNotices, TheNewestStandingNoticeShowsInAFieldOfItsOwn) {
  const QString exit = UpFile("btn_exit");
  ASSERT_TRUE(QFile::remove(exit));
  ASSERT_TRUE(Swept());
  const QString missing = Notice();
  ASSERT_TRUE(missing.contains(QFileInfo(exit).fileName()));

  auto* preview = vk::Control<QPushButton>(*Form, "Vorschau");
  preview->setChecked(true);
  EXPECT_TRUE(Notice().startsWith(QStringLiteral("Vorschau"))) << Notice().toStdString();
  EXPECT_TRUE(Label()->toolTip().contains(missing)) << Label()->toolTip().toStdString();
  preview->setChecked(false);
  EXPECT_EQ(Notice(), missing);

  // Beside a selection whose text is long, the notice keeps its own field.
  std::vector<int> all;
  for (const skin::SkinElement& element : skin::Elements) all.push_back(element.Index);
  Form->Document().SetSelection(all);
  QLabel* selection = Form->StatusBar()->SelectionLabel();
  EXPECT_FALSE(selection->geometry().intersects(Label()->geometry()));
  EXPECT_GT(Label()->contentsRect().left(), 0);
  EXPECT_TRUE(Label()->isVisible());
}

}  // namespace
