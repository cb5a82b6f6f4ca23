// A skin folder replaced while the skin is open, as a checkout, an unpacked
// archive or a sync tool replaces it: removed and made anew, or renamed away
// and another (or the same) renamed into its place. The window follows the
// paths: every picture shows what stands at its path, the skin file is taken
// up as if it had been rewritten, and later changes are followed as before.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>

#include "editor/files/DiskWatch.h"
#include "editor/views/StatusBar.h"
#include "tests/editor_file/SkinFixture.h"
#include "tests/support/Bitmaps.h"

using namespace testing_support;

namespace {

QRgb ShownOn(QWidget* image) {
  const QImage picture = static_cast<vk::TImage*>(image)->Picture();
  return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
}

// `from` copied file by file into `to`, which is made anew.
void CopyFolder(const QString& from, const QString& to) {
  ASSERT_TRUE(QDir().mkpath(to));
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
    if (it.fileInfo().isDir())
      ASSERT_TRUE(QDir().mkpath(target));
    else
      ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
  }
}

bool Rename(const QString& from, const QString& to) {
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

class ReplacedFolder : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
    Folder = QFileInfo(DemoFile).absolutePath();
    Form->Document().SelectOnly(Exit().Index);
    ExitFile = Form->Document().SlotFile(Exit().FirstSlot);
    ExitSize = static_cast<vk::TImage*>(Form->LeadImage(Exit()))->Picture().size();
  }
  static const skin::SkinElement& Exit() { return ElementNamed("btn_exit"); }

  // Waits, sweep by sweep, until `done` holds; false when no sweep came for
  // three seconds before it did.
  bool SweptUntil(const std::function<bool()>& done) {
    while (!done()) {
      QSignalSpy swept(Form->DiskWatch(), &editor::TDiskWatch::Swept);
      if (!swept.wait(3000)) return false;
    }
    return true;
  }
  bool Swept() {
    QSignalSpy swept(Form->DiskWatch(), &editor::TDiskWatch::Swept);
    return swept.wait(3000);
  }
  bool ExitShows(QRgb colour) const {
    for (QWidget* image : Form->PageImages(Exit()))
      if (ShownOn(image) != colour) return false;
    return ShownOn(Form->Preview(skin::State::Up)) == colour;
  }
  bool ExitMissing() const {
    for (QWidget* image : Form->PageImages(Exit()))
      if (!static_cast<vk::TImage*>(image)->Picture().isNull()) return false;
    return true;
  }
  QString Notice() const { return Form->StatusBar()->NoticeLabel()->text(); }

  // A copy of the skin's folder beside it whose exit picture has `colour` and
  // whose skin file places the exit at `place`.
  QString Other(const QString& name, QRgb colour, const char* place) {
    const QString other = Temp.filePath(name);
    CopyFolder(Folder, other);
    WriteBmp(other + QLatin1Char('/') + QFileInfo(ExitFile).fileName(), ExitSize, colour);
    WriteBytes(other + QStringLiteral("/demo.zrk"), SetKey(ReadBytes(DemoFile), "btn_exit", "position", place));
    return other;
  }

  // What the window must follow after the folder is back: a picture rewritten
  // in place and the skin file changed, with nothing unsaved.
  void ExpectFollowedLater() {
    WriteBmp(ExitFile, ExitSize, qRgb(1, 2, 250));
    EXPECT_TRUE(SweptUntil([&] { return ExitShows(qRgb(1, 2, 250)); }));
    ASSERT_TRUE(Form->Document().UndoStack().isClean());
    WriteBytes(DemoFile, SetKey(ReadBytes(DemoFile), "btn_exit", "position", "77, 33, 0, 0"));
    EXPECT_TRUE(SweptUntil([&] { return Form->Document().ElementRect(Exit()).topLeft() == QPoint(77, 33); }));
  }

  QString Folder;
  QString ExitFile;
  QSize ExitSize;
};

TEST_F(ReplacedFolder, RemovedAndMadeAnewWithOtherFiles) {
  struct Case {
    const char* how;
    bool sweepWhileGone;  // the watch looks while the folder is gone
    bool unsaved;         // edits stand against the changed skin file
  };
  const Case cases[] = {
      {"at once", false, false},
      {"with a sweep while it is gone", true, false},
      {"with unsaved edits", true, true},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ++round;
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
    Form->Document().SelectOnly(Exit().Index);
    if (c.unsaved) {
      Form->Document().SetThingRect(Exit().Index, QRect(310, 50, 64, 24));
      Form->Document().UndoStack().resetClean();
    }
    const QRgb colour = qRgb(200, 10 * round, 30);
    const QString other = Other(QStringLiteral("andere%1").arg(round), colour, "300, 40, 0, 0");

    ASSERT_TRUE(QDir(Folder).removeRecursively());
    if (c.sweepWhileGone) {
      ASSERT_TRUE(SweptUntil([&] { return ExitMissing(); }));
      EXPECT_TRUE(Notice().contains(QStringLiteral("gibt es nicht mehr"))) << Notice().toStdString();
    }
    CopyFolder(other, Folder);
    ASSERT_TRUE(SweptUntil([&] { return ExitShows(colour); })) << Notice().toStdString();

    // Selecting the element finds its picture, and nothing said about the gone
    // folder stands.
    Form->ElementClick(Exit(), nullptr);
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join("\n").toStdString();
    EXPECT_TRUE(Form->StatusBar()->Notice(editor::TNotice::Pictures).isEmpty());
    EXPECT_FALSE(Notice().contains(QStringLiteral("gibt es nicht mehr"))) << Notice().toStdString();
    if (c.unsaved) {
      // Not opened again: the edit stands, the status bar says why, and the save asks.
      EXPECT_EQ(Form->Document().ElementRect(Exit()).topLeft(), QPoint(310, 50));
      EXPECT_TRUE(Notice().contains(QStringLiteral("außerhalb von Velkar geändert; Speichern fragt")))
          << Notice().toStdString();
      Dialogs.ChangedFileAnswers = {false};
      EXPECT_FALSE(Form->SaveOntoOpened());
      ASSERT_EQ(Dialogs.Questions.size(), 1);
      EXPECT_TRUE(Dialogs.Questions[0].contains(QStringLiteral("außerhalb von Velkar geändert")));
      Dialogs.Questions.clear();
    } else {
      EXPECT_EQ(Form->Document().ElementRect(Exit()).topLeft(), QPoint(300, 40));
      ExpectFollowedLater();
    }
  }
}

TEST_F(ReplacedFolder, RenamedAwayAndAFolderRenamedIntoItsPlace) {
  struct Case {
    const char* how;
    bool same;  // the folder renamed away comes back, else another takes its place
  };
  int round = 0;
  for (const Case& c : {Case{"the same back", true}, Case{"another", false}}) {
    SCOPED_TRACE(c.how);
    ++round;
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
    Form->Document().SelectOnly(Exit().Index);
    const QRgb colour = qRgb(20, 200, 10 * round);
    const QString away = Temp.filePath(QStringLiteral("weg%1").arg(round));
    const QString other = c.same ? away : Other(QStringLiteral("andere%1").arg(round), colour, "300, 40, 0, 0");

    ASSERT_TRUE(Rename(Folder, away));
    ASSERT_TRUE(SweptUntil([&] { return ExitMissing(); }));
    EXPECT_TRUE(Notice().contains(QStringLiteral("gibt es nicht mehr"))) << Notice().toStdString();
    if (c.same) {
      // Changed while away: what comes back is what is shown.
      WriteBmp(away + QLatin1Char('/') + QFileInfo(ExitFile).fileName(), ExitSize, colour);
      WriteBytes(away + QStringLiteral("/demo.zrk"),
                 SetKey(ReadBytes(away + QStringLiteral("/demo.zrk")), "btn_exit", "position", "300, 40, 0, 0"));
    }
    ASSERT_TRUE(Rename(other, Folder));
    ASSERT_TRUE(SweptUntil([&] { return ExitShows(colour); })) << Notice().toStdString();
    EXPECT_TRUE(SweptUntil([&] { return Form->Document().ElementRect(Exit()).topLeft() == QPoint(300, 40); }));
    EXPECT_FALSE(Notice().contains(QStringLiteral("gibt es nicht mehr"))) << Notice().toStdString();
    EXPECT_TRUE(Form->StatusBar()->Notice(editor::TNotice::Pictures).isEmpty());
    ExpectFollowedLater();
  }
}

// A picture back at its path that a view decoded before the sweep came (the
// previews ask for every state of the selected element): the pages, which
// still show it as missing, are told all the same.
TEST_F(ReplacedFolder, APictureBackThatAPreviewDecodedFirstShowsOnThePages) {
  ASSERT_TRUE(QFile::remove(ExitFile));
  ASSERT_TRUE(SweptUntil([&] { return ExitMissing(); }));
  WriteBmp(ExitFile, ExitSize, qRgb(40, 50, 60));
  Form->Document().Picture(ExitFile);
  ASSERT_TRUE(Swept());
  EXPECT_TRUE(ExitShows(qRgb(40, 50, 60)));
}

}  // namespace
