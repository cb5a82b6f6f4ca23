// Recovery copies through the real window: the copy follows the unsaved edits,
// a start offers the copies of ended instances and puts the edits back, a
// running instance's copy is left alone, and a copy that cannot be written or
// read disturbs nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/OpenSoon.h"
#include "app/Unit1.h"
#include "editor/files/Recovery.h"
#include "editor/files/SaveSkinFile.h"
#include "editor/views/StatusBar.h"
#include "support/ScriptedDialogs.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/Child.h"
#include "tests/support/DemoSkinIn.h"
#include "tests/support/FileBytes.h"
#include "toolkit/FindControl.h"

extern char** environ;

namespace {

using testing_support::ReadBytes;
using testing_support::TScriptedDialogs;
using vk::TRecoveryAnswer;

constexpr const char* ChildVariable = "VELKAR_RECOVERY_CHILD";
const QString QuestionStart =
    QStringLiteral("Velkar wurde beendet, ohne die Änderungen an „demo.zrk“ zu speichern (zuletzt ");

// Runs the event loop until `done` holds or `ms` have passed.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    QTest::qWait(20);
  }
  return true;
}

QStringList CopiesNow() { return editor::RecoveryCopies(editor::RecoveryFolder()); }

std::unique_ptr<TForm1> NewWindow(TScriptedDialogs& dialogs) {
  auto form = std::make_unique<TForm1>(dialogs);
  form->setGeometry(0, 0, 1100, 800);
  vk::Control<QCheckBox>(*form, "Einrasten")->setChecked(false);  // drags move by the pointer's way
  form->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  return form;
}

// The copy the keeper wrote once it is due.
bool CopyWritten(const TForm1& form) {
  const editor::TRecoveryKeeper* keeper = form.Recovery();
  return !keeper->Pending() && !keeper->CopyFile().isEmpty() && QFileInfo::exists(keeper->CopyFile());
}

// An element with at least two states whose up picture on the Player page is
// large enough to be pressed and has nothing over its centre.
const skin::SkinElement* DraggableElement(TForm1& form) {
  for (const skin::SkinElement& element : skin::Elements) {
    if (element.IsLabel() || element.StateCount < 2) continue;
    QWidget* image = form.PageImage(element, skin::Page::Player);
    if (!image || !image->isVisible() || image->width() < 8 || image->height() < 8) continue;
    const QPoint centre = image->mapTo(&form, image->rect().center());
    if (form.childAt(centre) == image) return &element;
  }
  return nullptr;
}

// Edits as a user does, through the window's widgets: a drag of an element, a
// size typed into "Größe" X, and the element's pressed picture replaced by a
// file outside the skin's folder.
void EditThroughWidgets(TForm1& form, TScriptedDialogs& dialogs, const QString& newPicture) {
  const skin::SkinElement* element = DraggableElement(form);
  ASSERT_NE(element, nullptr);
  QWidget* image = form.PageImage(*element, skin::Page::Player);
  const QPoint start = image->mapTo(&form, image->rect().center());
  QWindow* window = form.windowHandle();
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  for (int i = 1; i <= 3; ++i) QTest::mouseMove(window, start + QPoint(13, 9) * i / 3);
  QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(13, 9));
  ASSERT_EQ(form.Document().Selected(), element->Index);

  QLineEdit* width = form.Field(editor::TField::grossX)->Edit();
  width->setFocus();
  width->selectAll();
  QTest::keyClicks(width, QStringLiteral("57"));
  QTest::keyClick(width, Qt::Key_Tab);

  dialogs.Pictures.push_back(newPicture);
  QTest::mouseDClick(vk::Control<vk::TImage>(form, "Image01do"), Qt::LeftButton);
  ASSERT_EQ(form.Document().Slot(*element->SlotOf(skin::State::Do)), newPicture);
  ASSERT_EQ(form.Document().ElementRect(*element).width(), 57);
}

class RecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path() + "/state"));
    skinFile = testing_support::WriteDemoSkinIn(dir.path() + "/skin");
    ASSERT_FALSE(skinFile.isEmpty());
  }

  // A window with the demo skin open and one unsaved edit whose copy is written.
  std::unique_ptr<TForm1> EditedWindow(TScriptedDialogs& dialogs, int left = 123) {
    auto form = NewWindow(dialogs);
    EXPECT_TRUE(form->OpenSkinFile(skinFile));
    form->Document().SelectOnly(skin::Elements[3].Index);
    form->WriteField(editor::TField::PositionX, left);
    EXPECT_TRUE(WaitFor([&] { return CopyWritten(*form); }));
    return form;
  }
  // A copy left behind as by an instance that ended without saving.
  QString LeftCopy(int left = 123) {
    TScriptedDialogs dialogs;
    auto form = EditedWindow(dialogs, left);
    const QString copy = form->Recovery()->CopyFile();
    form.reset();  // its lock goes with it, the copy stays
    return copy;
  }

  QTemporaryDir dir;
  QString skinFile;
};

TEST_F(RecoveryTest, TheCopyFollowsTheUnsavedEdits) {
  TScriptedDialogs dialogs;
  auto form = NewWindow(dialogs);
  ASSERT_TRUE(form->OpenSkinFile(skinFile));
  const QStringList skinFolder = QDir(dir.path() + "/skin").entryList(QDir::AllEntries | QDir::Hidden);
  editor::TRecoveryKeeper& keeper = *form->Recovery();

  // A drag writes no copy while the button is held, only after its end.
  const skin::SkinElement* element = DraggableElement(*form);
  ASSERT_NE(element, nullptr);
  QWidget* image = form->PageImage(*element, skin::Page::Player);
  const QPoint start = image->mapTo(form.get(), image->rect().center());
  QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, start);
  QTest::mouseMove(form->windowHandle(), start + QPoint(5, 5));
  QTest::mouseMove(form->windowHandle(), start + QPoint(10, 7));
  // The copy falls due while the button is held, and is not written.
  ASSERT_TRUE(keeper.Pending());
  keeper.FirePending();
  EXPECT_TRUE(CopiesNow().isEmpty());
  QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, start + QPoint(10, 7));
  EXPECT_TRUE(CopiesNow().isEmpty()) << "written at once, not after the pause";
  ASSERT_TRUE(WaitFor([&] { return CopyWritten(*form); }));

  const QString copy = keeper.CopyFile();
  EXPECT_EQ(QFileInfo(copy).absolutePath(), dir.path() + "/state/velkar/recovery");
  EXPECT_EQ(QDir(dir.path() + "/skin").entryList(QDir::AllEntries | QDir::Hidden), skinFolder);
  std::optional<editor::TRecoveryCopy> read = editor::ReadRecoveryText(ReadBytes(copy));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Complete);
  EXPECT_EQ(read->Skin, QFileInfo(skinFile).absoluteFilePath());
  const QRect moved = form->Document().ElementRect(*element);
  EXPECT_NE(std::find(read->Geometry.begin(), read->Geometry.end(), std::pair(element->Index, moved)),
            read->Geometry.end());
  // The text is what a save writes.
  ASSERT_FALSE(editor::SaveSkinFile(dir.path() + "/skin/saved.zrk", editor::SaveInputOf(form->Document())));
  EXPECT_EQ(read->Text, ReadBytes(dir.path() + "/skin/saved.zrk"));

  // Back at the saved state there is nothing to recover; a redo brings the copy back.
  form->Undo();
  EXPECT_TRUE(CopiesNow().isEmpty());
  form->Redo();
  ASSERT_TRUE(WaitFor([&] { return CopyWritten(*form); }));
  // A save takes it away.
  ASSERT_TRUE(form->SaveOntoOpened());
  EXPECT_TRUE(CopiesNow().isEmpty());
  // So does a clean exit that lets the changes go.
  form->WriteField(editor::TField::PositionY, 77);
  ASSERT_TRUE(WaitFor([&] { return CopyWritten(*form); }));
  dialogs.ChangesAnswers = {vk::TChangesAnswer::Discard};
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(CopiesNow().isEmpty());
}

// The answers to the offer, each at a start that finds one left copy.
TEST_F(RecoveryTest, TheOfferAndItsAnswers) {
  struct Case {
    TRecoveryAnswer Answer;
    bool Opened;        // the skin is open, with the copy's edits, unsaved
    bool OldCopyStays;  // the file is still there
    bool AskedAgain;    // at the next start, beside this one
  };
  for (const Case& c :
       {Case{TRecoveryAnswer::Later, false, true, true}, Case{TRecoveryAnswer::Discard, false, false, false},
        Case{TRecoveryAnswer::Restore, true, true, false}}) {
    SCOPED_TRACE(int(c.Answer));
    for (const QString& copy : CopiesNow()) editor::RemoveRecoveryCopy(copy);
    const std::string skinBytes = ReadBytes(skinFile);
    const QString left = LeftCopy(321);

    TScriptedDialogs dialogs;
    dialogs.RecoverAnswers = {c.Answer};
    auto form = NewWindow(dialogs);
    form->OfferRecovery();
    ASSERT_EQ(dialogs.Questions.size(), 1);
    EXPECT_TRUE(dialogs.Questions[0].startsWith(QuestionStart)) << dialogs.Questions[0].toStdString();
    EXPECT_TRUE(dialogs.Questions[0].endsWith(QStringLiteral("). Sollen sie wiederhergestellt werden?")))
        << dialogs.Questions[0].toStdString();
    EXPECT_EQ(QFileInfo::exists(left), c.OldCopyStays);
    EXPECT_EQ(form->Document().IsOpen(), c.Opened);
    EXPECT_EQ(ReadBytes(skinFile), skinBytes);  // untouched until the author saves
    if (c.Opened) {
      EXPECT_EQ(form->Document().ElementRect(skin::Elements[3]).x(), 321);
      EXPECT_FALSE(form->Document().UndoStack().isClean());
      EXPECT_TRUE(form->isWindowModified());
      // The edits are this instance's now: its keeper holds the copy, file and lock.
      EXPECT_EQ(CopiesNow(), QStringList{left});
      EXPECT_EQ(form->Recovery()->CopyFile(), left);
      ASSERT_TRUE(WaitFor([&] { return CopyWritten(*form); }));
      EXPECT_EQ(editor::ReadRecoveryText(ReadBytes(left))->Geometry[3].second.x(), 321);
      form->Undo();
      EXPECT_NE(form->Document().ElementRect(skin::Elements[3]).x(), 321);
    }
    // "Später" asks again at the next start.
    TScriptedDialogs again;
    auto next = NewWindow(again);
    next->OfferRecovery();
    EXPECT_EQ(again.Questions.size(), c.AskedAgain ? 1 : 0);
  }
}

TEST_F(RecoveryTest, ARunningInstancesCopyIsNotOfferedAndEachKeepsItsOwn) {
  TScriptedDialogs first, second;
  auto one = EditedWindow(first, 111);
  auto two = EditedWindow(second, 222);  // the same skin in a second instance
  EXPECT_NE(one->Recovery()->CopyFile(), two->Recovery()->CopyFile());
  EXPECT_EQ(CopiesNow().size(), 2);
  EXPECT_EQ(editor::ReadRecoveryText(ReadBytes(one->Recovery()->CopyFile()))->Geometry[3].second.x(), 111);
  EXPECT_EQ(editor::ReadRecoveryText(ReadBytes(two->Recovery()->CopyFile()))->Geometry[3].second.x(), 222);

  TScriptedDialogs dialogs;
  dialogs.RecoverOtherwise = TRecoveryAnswer::Discard;
  auto starting = NewWindow(dialogs);
  starting->OfferRecovery();
  EXPECT_TRUE(dialogs.Questions.isEmpty());
  EXPECT_EQ(CopiesNow().size(), 2);
}

TEST_F(RecoveryTest, SeveralCopiesOneQuestionEach) {
  LeftCopy(101);
  LeftCopy(202);
  TScriptedDialogs dialogs;
  dialogs.RecoverAnswers = {TRecoveryAnswer::Restore, TRecoveryAnswer::Restore};
  // The second restore asks first whether the first one's edits may go.
  dialogs.ChangesAnswers = {vk::TChangesAnswer::Cancel};
  auto form = NewWindow(dialogs);
  form->OfferRecovery();
  ASSERT_EQ(dialogs.Questions.size(), 3);
  EXPECT_TRUE(dialogs.Questions[0].startsWith(QuestionStart));
  EXPECT_TRUE(dialogs.Questions[1].startsWith(QuestionStart));
  EXPECT_TRUE(dialogs.Questions[2].startsWith(QStringLiteral("Der Skin „demo.zrk“ wurde geändert.")));
  // One copy restored (now this instance's own), the other kept for later.
  EXPECT_EQ(CopiesNow().size(), 2);
  EXPECT_TRUE(CopiesNow().contains(form->Recovery()->CopyFile()));
}

TEST_F(RecoveryTest, TheSkinChangedOnDiskAfterTheCopy) {
  LeftCopy();
  QFile skin(skinFile);
  ASSERT_TRUE(skin.open(QIODevice::Append));
  skin.write("; von Hand ergänzt\r\n");
  skin.close();
  TScriptedDialogs dialogs;
  auto form = NewWindow(dialogs);
  form->OfferRecovery();
  ASSERT_EQ(dialogs.Questions.size(), 1);
  EXPECT_TRUE(dialogs.Questions[0].contains(
      QStringLiteral("Die Datei „demo.zrk“ wurde nach dieser Kopie außerhalb von Velkar geändert.")))
      << dialogs.Questions[0].toStdString();
}

TEST_F(RecoveryTest, BadCopiesNeverStopTheStart) {
  // Cut in the middle of the geometry: what stands before the cut is offered.
  const QString cut = LeftCopy(345);
  std::string bytes = ReadBytes(cut);
  bytes.resize(bytes.find("Geometrie: " + std::to_string(skin::Elements[10].Index) + ' '));
  testing_support::WriteBytes(cut, bytes);
  // Noise under a copy's name: set aside, not deleted.
  const QString noise = editor::RecoveryFolder() + "zzz-noise.vkr";
  testing_support::WriteBytes(noise, std::string(3000, '\x9c') + "\n\0\n" + std::string(100, 'x'));
  // A copy whose replaced picture is gone.
  const QString gonePicture = dir.path() + "/weg.bmp";
  testing_support::WriteBmp(gonePicture, {20, 20}, qRgb(1, 2, 3));
  QString pictureCopy;
  {
    TScriptedDialogs dialogs;
    auto form = NewWindow(dialogs);
    ASSERT_TRUE(form->OpenSkinFile(skinFile));
    form->Document().SelectOnly(skin::Elements[3].Index);
    dialogs.Pictures.push_back(gonePicture);
    form->PreviewDblClick(skin::State::Do, nullptr);
    ASSERT_TRUE(WaitFor([&] { return CopyWritten(*form); }));
    pictureCopy = form->Recovery()->CopyFile();
  }
  ASSERT_TRUE(QFile::remove(gonePicture));

  TScriptedDialogs dialogs;  // "Später" for every copy
  auto form = NewWindow(dialogs);
  form->OfferRecovery();
  ASSERT_EQ(dialogs.Questions.size(), 2);
  const bool cutFirst = QFileInfo(cut).fileName() < QFileInfo(pictureCopy).fileName();
  const QString& cutQuestion = dialogs.Questions[cutFirst ? 0 : 1];
  const QString& pictureQuestion = dialogs.Questions[cutFirst ? 1 : 0];
  EXPECT_TRUE(cutQuestion.contains(QStringLiteral("unvollständig"))) << cutQuestion.toStdString();
  EXPECT_TRUE(pictureQuestion.contains(QStringLiteral("„%1“").arg(gonePicture))) << pictureQuestion.toStdString();

  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors[0].contains(QStringLiteral("„zzz-noise.vkr“"))) << dialogs.Errors[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(noise));
  EXPECT_TRUE(QFileInfo::exists(noise + ".unlesbar"));
  EXPECT_TRUE(QFileInfo::exists(cut));
  EXPECT_TRUE(QFileInfo::exists(pictureCopy));

  // Restored, the cut copy puts back what stands before the cut.
  editor::RemoveRecoveryCopy(pictureCopy);
  TScriptedDialogs later;
  later.RecoverOtherwise = TRecoveryAnswer::Restore;
  auto next = NewWindow(later);
  next->OfferRecovery();
  ASSERT_TRUE(next->Document().IsOpen());
  EXPECT_EQ(next->Document().ElementRect(skin::Elements[3]).x(), 345);
  EXPECT_FALSE(next->Document().UndoStack().isClean());
}

TEST_F(RecoveryTest, TheRestoredCopyLeavesAGonePictureAsTheSkinHasIt) {
  const QString picture = dir.path() + "/weg.bmp";
  testing_support::WriteBmp(picture, {20, 20}, qRgb(1, 2, 3));
  const int slot = *skin::Elements[3].SlotOf(skin::State::Do);
  QString skinValue;
  {
    TScriptedDialogs dialogs;
    auto form = NewWindow(dialogs);
    ASSERT_TRUE(form->OpenSkinFile(skinFile));
    skinValue = form->Document().Slot(slot);
    form->Document().SelectOnly(skin::Elements[3].Index);
    form->WriteField(editor::TField::PositionX, 99);
    dialogs.Pictures.push_back(picture);
    form->PreviewDblClick(skin::State::Do, nullptr);
    ASSERT_TRUE(WaitFor([&] { return CopyWritten(*form); }));
  }
  ASSERT_TRUE(QFile::remove(picture));
  TScriptedDialogs dialogs;
  dialogs.RecoverAnswers = {TRecoveryAnswer::Restore};
  auto form = NewWindow(dialogs);
  form->OfferRecovery();
  ASSERT_TRUE(form->Document().IsOpen());
  EXPECT_EQ(form->Document().ElementRect(skin::Elements[3]).x(), 99);
  EXPECT_EQ(form->Document().Slot(slot), skinValue);
}

// Entries under a copy's name that are no plain file: a link to an endless
// device, a link to a pipe nobody writes, a pipe itself, a link to a good copy.
// None is read or waited on (the offer runs in a child whose memory is held to
// a bound and which an alarm ends, so a fault fails the test instead of
// hanging it); all are named once in the status bar, and a good copy beside
// them is still offered.
TEST_F(RecoveryTest, EntriesThatAreNoPlainFileAreSkipped) {
  const QString good = LeftCopy(432);
  const QString folder = editor::RecoveryFolder();
  const QString pipe = dir.path() + "/pipe";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "d-fifo.vkr").constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", folder + "a-zero.vkr"));
  ASSERT_TRUE(QFile::link(pipe, folder + "b-pipe.vkr"));
  ASSERT_TRUE(QFile::link(good, folder + "c-link.vkr"));

  TScriptedDialogs dialogs;
  auto form = NewWindow(dialogs);
  TForm1* window = form.get();
  const testing_support::TChildResult result = testing_support::RunInChild(
      [window, &dialogs] {
        // Room for a few copies, never for an endless read.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
          if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
          std::fclose(statm);
        }
        const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        window->OfferRecovery();
        ::getrusage(RUSAGE_SELF, &after);
        return std::to_string(dialogs.Questions.size()) + '|' + std::to_string(after.ru_maxrss - before.ru_maxrss) +
               '|' + window->StatusBar()->NoticeLabel()->text().toStdString();
      },
      30);
  ASSERT_TRUE(WIFEXITED(result.Status) && WEXITSTATUS(result.Status) == 0)
      << "the offer hung or ran out of memory: " << result.Status;
  const QStringList parts = QString::fromStdString(result.Text).split(QLatin1Char('|'));
  ASSERT_EQ(parts.size(), 3) << result.Text;
  EXPECT_EQ(parts[0], QStringLiteral("1")) << "the good copy is still offered";
  EXPECT_LT(parts[1].toLongLong(), 64 * 1024) << "kilobytes of peak memory the offer took";
  EXPECT_EQ(parts[2], QStringLiteral("„a-zero.vkr“, „b-pipe.vkr“, „c-link.vkr“ und 1 weitere im Ordner „%1“ sind "
                                     "keine gewöhnlichen Dateien und wurden übergangen.")
                          .arg(QFileInfo(folder + "a-zero.vkr").absolutePath()));
  // Nothing was made beside them, nothing set aside.
  for (const char* name : {"a-zero.vkr", "b-pipe.vkr", "c-link.vkr", "d-fifo.vkr"}) {
    EXPECT_FALSE(QFileInfo::exists(folder + name + ".lock")) << name;
    EXPECT_FALSE(QFileInfo::exists(folder + name + ".unlesbar")) << name;
  }
}

// A copy whose skin file or folder is gone is saved where the author chooses:
// the save dialog starts in the old folder while it is there, else in the home
// folder; the pictures still found come along, the others are named; the skin
// opens (when its pictures allow), and the copy goes, its edits saved.
TEST_F(RecoveryTest, TheCopyOfAGoneSkinIsSavedWhereTheAuthorChooses) {
  const QString home = dir.path() + "/home";
  ASSERT_TRUE(QDir().mkpath(home));
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(home));
  struct Case {
    const char* Name;
    bool FolderGone;  // else only the skin file is
    QString Suggested;
    bool Opens;  // the skin's own pictures are still found
  };
  const Case cases[] = {
      {"skin file gone", false, skinFile, true},
      {"skin folder gone", true, home + "/demo.zrk", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const QString& copy : CopiesNow()) editor::RemoveRecoveryCopy(copy);
    QDir(dir.path() + "/skin").removeRecursively();
    QFile::remove(home + "/demo.zrk");
    ASSERT_EQ(testing_support::WriteDemoSkinIn(dir.path() + "/skin"), skinFile);
    // Edits: a move, a picture chosen from outside the skin's folder that
    // stays, and one that is gone by the next start.
    const QString kept = testing_support::WriteBmp(dir.path() + "/bleibt_do.bmp", {19, 13}, qRgb(4, 5, 6));
    const QString gone = testing_support::WriteBmp(dir.path() + "/weg_do.bmp", {19, 13}, qRgb(7, 8, 9));
    const skin::SkinElement* second = nullptr;
    for (const skin::SkinElement& element : skin::Elements)
      if (&element != &skin::Elements[3] && !element.IsLabel() && element.StateCount >= 2) {
        second = &element;
        break;
      }
    ASSERT_NE(second, nullptr);
    QString left;
    {
      TScriptedDialogs dialogs;
      auto form = NewWindow(dialogs);
      ASSERT_TRUE(form->OpenSkinFile(skinFile));
      form->Document().SelectOnly(skin::Elements[3].Index);
      form->WriteField(editor::TField::PositionX, 321);
      dialogs.Pictures.push_back(kept);
      form->PreviewDblClick(skin::State::Do, nullptr);
      form->Document().SelectOnly(second->Index);
      dialogs.Pictures.push_back(gone);
      form->PreviewDblClick(skin::State::Do, nullptr);
      ASSERT_TRUE(WaitFor([&] { return CopyWritten(*form); }));
      left = form->Recovery()->CopyFile();
    }
    ASSERT_TRUE(QFile::remove(gone));
    if (c.FolderGone)
      ASSERT_TRUE(QDir(dir.path() + "/skin").removeRecursively());
    else
      ASSERT_TRUE(QFile::remove(skinFile));

    TScriptedDialogs dialogs;
    dialogs.RecoverAnswers = {TRecoveryAnswer::Restore};
    dialogs.Saves.push_back(c.Suggested);  // the author takes the place offered
    auto form = NewWindow(dialogs);
    form->OfferRecovery();
    ASSERT_EQ(dialogs.Questions.size(), 1);
    EXPECT_TRUE(dialogs.Questions[0].contains(QStringLiteral("beim Wiederherstellen wird gefragt")))
        << dialogs.Questions[0].toStdString();
    EXPECT_EQ(dialogs.SaveSuggestions, QStringList{c.Suggested});
    ASSERT_TRUE(QFileInfo::exists(c.Suggested));
    EXPECT_FALSE(QFileInfo::exists(left)) << "the edits are saved";
    // The picture still found lies beside the restored skin, the gone one is named.
    const QString restoredFolder = QFileInfo(c.Suggested).absolutePath();
    EXPECT_EQ(ReadBytes(restoredFolder + "/bleibt_do.bmp"), ReadBytes(kept));
    ASSERT_FALSE(dialogs.Errors.isEmpty());
    const QString& named = dialogs.Errors.constLast();
    EXPECT_TRUE(named.startsWith(QStringLiteral("Der Skin „demo.zrk“ wurde wiederhergestellt, aber ")))
        << named.toStdString();
    EXPECT_FALSE(named.contains(QStringLiteral("„bleibt_do.bmp“"))) << named.toStdString();
    EXPECT_EQ(form->Document().IsOpen(), c.Opens);
    if (c.Opens) {
      EXPECT_TRUE(named.contains(QStringLiteral("das Bild „weg_do.bmp“ gibt es nicht mehr"))) << named.toStdString();
      EXPECT_EQ(dialogs.Errors.size(), 1) << dialogs.Errors.join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(form->Document().SkinFile(), c.Suggested);
      EXPECT_TRUE(form->Document().UndoStack().isClean());
      EXPECT_EQ(form->Document().ElementRect(skin::Elements[3]).x(), 321);
      EXPECT_EQ(QFileInfo(form->Document().SlotFile(*skin::Elements[3].SlotOf(skin::State::Do))).fileName(),
                QStringLiteral("bleibt_do.bmp"));
    } else {
      // The skin's own pictures went with its folder: the text is there all the same.
      const std::string text = ReadBytes(c.Suggested);
      EXPECT_NE(text.find("bleibt_do.bmp"), std::string::npos);
      EXPECT_TRUE(named.contains(QStringLiteral("weitere"))) << named.toStdString();
    }
    EXPECT_TRUE(CopiesNow().isEmpty());
  }
  qputenv("HOME", oldHome);
}

// No folder for the copies (a file stands where it would be): said once in the
// status bar, and the editing goes on.
TEST_F(RecoveryTest, NoFolderForTheCopy) {
  testing_support::WriteBytes(dir.path() + "/blocked", "a file, not a folder");
  qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path() + "/blocked/state"));
  TScriptedDialogs dialogs;
  auto form = NewWindow(dialogs);
  ASSERT_TRUE(form->OpenSkinFile(skinFile));
  QSignalSpy problems(form->Recovery(), &editor::TRecoveryKeeper::Problem);
  form->Document().SelectOnly(skin::Elements[3].Index);
  form->WriteField(editor::TField::PositionX, 50);
  ASSERT_TRUE(WaitFor([&] { return problems.size() == 1; }));
  form->WriteField(editor::TField::PositionY, 60);
  // The next copy falls due and fails as well, and says nothing new.
  ASSERT_TRUE(form->Recovery()->Pending());
  form->Recovery()->FirePending();
  EXPECT_FALSE(form->Recovery()->Pending());
  EXPECT_EQ(problems.size(), 1);
  const QString notice = form->StatusBar()->NoticeLabel()->text();
  EXPECT_TRUE(notice.startsWith(QStringLiteral("Wiederherstellungskopie nicht möglich: "))) << notice.toStdString();
  EXPECT_EQ(form->Document().ElementRect(skin::Elements[3]).topLeft(), QPoint(50, 60));
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

// The notice that no copy can be written stands only while that holds: it is
// withdrawn once a copy is written again, or once none is needed because the
// history is back at the saved state.
TEST_F(RecoveryTest, TheNoticeOfAFailingCopyEndsWithItsCause) {
  const QString blocked = dir.path() + "/blocked";
  qputenv("XDG_STATE_HOME", QFile::encodeName(blocked + "/state"));
  struct Case {
    const char* how;
    std::function<void(TForm1&)> end;
  };
  const Case cases[] = {
      {"a copy written",
       [&](TForm1& form) {
         ASSERT_TRUE(QFile::remove(blocked));
         form.WriteField(editor::TField::PositionY, 61);
         ASSERT_TRUE(WaitFor([&] { return CopyWritten(form); }));
       }},
      {"undone back", [](TForm1& form) { form.Undo(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    QDir(blocked).removeRecursively();
    QFile::remove(blocked);
    testing_support::WriteBytes(blocked, "a file, not a folder");
    TScriptedDialogs dialogs;
    auto form = NewWindow(dialogs);
    ASSERT_TRUE(form->OpenSkinFile(skinFile));
    QSignalSpy ended(form->Recovery(), &editor::TRecoveryKeeper::ProblemEnded);
    form->Document().SelectOnly(skin::Elements[3].Index);
    form->WriteField(editor::TField::PositionX, 50);
    editor::TStatusBar* bar = form->StatusBar();
    ASSERT_TRUE(WaitFor([&] { return !bar->Notice(editor::TNotice::Recovery).isEmpty(); }));
    EXPECT_TRUE(bar->NoticeLabel()->text().startsWith(QStringLiteral("Wiederherstellungskopie nicht möglich: ")));
    c.end(*form);
    EXPECT_EQ(ended.size(), 1);
    EXPECT_TRUE(bar->NoticeLabel()->text().isEmpty()) << bar->NoticeLabel()->text().toStdString();
    EXPECT_FALSE(bar->NoticeLabel()->isVisible());
  }
}

// A full disk, as a file size limit lets no copy grow: the store fails, no
// half copy is left, and the message says so once.
TEST_F(RecoveryTest, AFullDiskDuringTheCopy) {
  TScriptedDialogs dialogs;
  auto form = NewWindow(dialogs);
  ASSERT_TRUE(form->OpenSkinFile(skinFile));
  form->Document().SelectOnly(skin::Elements[3].Index);
  form->WriteField(editor::TField::PositionX, 50);
  TForm1* window = form.get();
  const testing_support::TChildResult result = testing_support::RunInChild(
      [window] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string said;
        QObject::connect(window->Recovery(), &editor::TRecoveryKeeper::Problem,
                         [&said](const QString& message) { said = message.toStdString(); });
        const bool written = window->Recovery()->WriteNow();
        return std::string(written ? "written" : "failed") + '|' + said;
      },
      60);
  EXPECT_TRUE(WIFEXITED(result.Status)) << result.Status;
  EXPECT_TRUE(
      QString::fromStdString(result.Text).startsWith(QStringLiteral("failed|Wiederherstellungskopie nicht möglich: ")))
      << result.Text;
  EXPECT_TRUE(CopiesNow().isEmpty());
  // Without the limit the same copy is written.
  EXPECT_TRUE(form->Recovery()->WriteNow());
  EXPECT_EQ(CopiesNow().size(), 1);
}

// The real box: the three answers by their captions, "Wiederherstellen" for
// Enter, and Escape keeps the copy.
TEST(RecoveryBox, TheThreeAnswers) {
  const std::unique_ptr<QMessageBox> box(vk::MakeRecoverBox(nullptr, QStringLiteral("Frage")));
  QStringList captions;
  for (QAbstractButton* button : box->buttons()) {
    captions << button->text();
    EXPECT_EQ(button->objectName(), button->text());
    EXPECT_EQ(button->accessibleName(), button->text());
  }
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"Später", "Verwerfen", "Wiederherstellen"}));
  EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Wiederherstellen"));
  EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Später"));
  EXPECT_EQ(box->text(), QStringLiteral("Frage"));
}

// ---- An instance killed while editing ----

// The instance that is killed: run by the test below as a process of its own.
TEST(RecoveryChild, EditsUntilKilled) {
  const QString work = QFile::decodeName(qgetenv(ChildVariable));
  if (work.isEmpty()) GTEST_SKIP() << "the killed instance of RecoveryTest.AKilledInstancesEditsComeBack";
  qputenv("XDG_STATE_HOME", QFile::encodeName(work + "/state"));
  TScriptedDialogs dialogs;
  auto form = NewWindow(dialogs);
  dialogs.Skins = {work + "/skin/demo.zrk"};
  QTest::mouseClick(vk::Control<QPushButton>(*form, "Open"), Qt::LeftButton);
  ASSERT_TRUE(form->Document().IsOpen());
  EditThroughWidgets(*form, dialogs, testing_support::WriteBmp(work + "/neu_do.bmp", {17, 11}, qRgb(9, 8, 7)));
  ASSERT_TRUE(WaitFor([&] { return CopyWritten(*form); }, 60000));
  // What a save would now write, for the test to compare with.
  ASSERT_FALSE(editor::SaveSkinFile(work + "/skin/expected.zrk", editor::SaveInputOf(form->Document())));
  testing_support::WriteBytes(work + "/ready", "ready");
  // Editing goes on until the kill.
  WaitFor([] { return false; }, 300000);
}

TEST_F(RecoveryTest, AKilledInstancesEditsComeBack) {
  const std::string skinBytes = ReadBytes(skinFile);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) environment.emplace_back(*e);
  environment.push_back(std::string(ChildVariable) + '=' + QFile::encodeName(dir.path()).toStdString());
  // The killed instance cannot remove the folders it makes for its run: they
  // are made in this test's folder, which goes with it.
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/tmp"));
  environment.push_back("TMPDIR=" + QFile::encodeName(dir.path() + "/tmp").toStdString());
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "recovery_tests", filter = "--gtest_filter=RecoveryChild.EditsUntilKilled";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);

  int status = 0;
  const bool ready = WaitFor(
      [&] { return QFileInfo::exists(dir.path() + "/ready") || ::waitpid(child, &status, WNOHANG) == child; }, 120000);
  const bool running = ::waitpid(child, &status, WNOHANG) == 0;
  ::kill(child, SIGKILL);
  if (running) ::waitpid(child, &status, 0);
  ASSERT_TRUE(ready && running) << "the child ended before it was killed: " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_EQ(CopiesNow().size(), 1);

  const QString left = CopiesNow().constFirst();

  // Started again as a file manager starts it, with the skin on its command
  // line; the author keeps the default answer, "Wiederherstellen".
  TScriptedDialogs dialogs;
  dialogs.RecoverAnswers = {TRecoveryAnswer::Restore};
  auto form = NewWindow(dialogs);
  velkar::OfferRecoveryThenOpen(*form, skinFile);
  ASSERT_TRUE(WaitFor([&] { return form->Document().IsOpen(); }));
  ASSERT_EQ(dialogs.Questions.size(), 1) << dialogs.Questions.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(dialogs.Questions[0].startsWith(QuestionStart)) << dialogs.Questions[0].toStdString();
  EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(form->Document().IsOpen());
  EXPECT_FALSE(form->Document().UndoStack().isClean());
  EXPECT_EQ(ReadBytes(skinFile), skinBytes);
  // The copy lives on as this instance's until the edits are saved.
  EXPECT_EQ(CopiesNow(), QStringList{left});
  EXPECT_EQ(form->Recovery()->CopyFile(), left);

  // Ctrl+S writes the edits into the skin, and only then the copy goes.
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(QLatin1Char('\n')).toStdString();
  const std::string expected = ReadBytes(dir.path() + "/skin/expected.zrk");
  EXPECT_NE(expected.find("neu_do.bmp"), std::string::npos);  // the edits are in what is compared
  EXPECT_EQ(ReadBytes(skinFile), expected);
  EXPECT_TRUE(form->Document().UndoStack().isClean());
  EXPECT_TRUE(CopiesNow().isEmpty());
}

// The skin named on the command line after the offer: a restored copy of that
// very skin is the opening, and a restored copy of another skin stays open
// over it; a copy not restored leaves the opening as it always is. The copy
// goes only with the author's "Verwerfen" or a save.
TEST_F(RecoveryTest, TheCommandLinesSkinAfterTheOffer) {
  const QString other = dir.path() + "/skin/zweit.zrk";
  ASSERT_TRUE(QFile::copy(skinFile, other));
  const QString sameSpelledOtherwise = dir.path() + "/skin/../skin/demo.zrk";
  struct Case {
    const char* Name;
    TRecoveryAnswer Answer;
    QString Named;
    QString OpenFile;  // the skin open at the end
    bool Edited;       // with the copy's edit, unsaved
    bool CopyStays;
    QString Notice;  // the status bar's notice
  };
  const Case cases[] = {
      {"restored, the same skin", TRecoveryAnswer::Restore, sameSpelledOtherwise, skinFile, true, true, ""},
      {"restored, another skin named", TRecoveryAnswer::Restore, other, skinFile, true, true,
       "Der Skin „zweit.zrk“ wurde nicht geöffnet; offen ist der wiederhergestellte Skin „demo.zrk“."},
      {"later", TRecoveryAnswer::Later, sameSpelledOtherwise, sameSpelledOtherwise, false, true, ""},
      {"discarded", TRecoveryAnswer::Discard, other, other, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const QString& copy : CopiesNow()) editor::RemoveRecoveryCopy(copy);
    const QString left = LeftCopy(321);
    TScriptedDialogs dialogs;
    dialogs.RecoverAnswers = {c.Answer};
    auto form = NewWindow(dialogs);
    velkar::OfferRecoveryThenOpen(*form, c.Named);
    // Restored, the skin is open at once; else its opening is queued.
    ASSERT_TRUE(WaitFor([&] { return form->Document().IsOpen(); }));
    EXPECT_EQ(dialogs.Questions.size(), 1) << dialogs.Questions.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(form->Document().IsOpen());
    EXPECT_EQ(QFileInfo(form->Document().SkinFile()).canonicalFilePath(), QFileInfo(c.OpenFile).canonicalFilePath());
    EXPECT_EQ(form->Document().ElementRect(skin::Elements[3]).x() == 321, c.Edited);
    EXPECT_NE(form->Document().UndoStack().isClean(), c.Edited);
    EXPECT_EQ(QFileInfo::exists(left), c.CopyStays);
    EXPECT_EQ(form->StatusBar()->NoticeLabel()->text(), c.Notice);
    if (!c.Edited) continue;
    // Another skin opened: "Abbrechen" keeps edits and copy, "Verwerfen" lets both go.
    dialogs.ChangesAnswers = {vk::TChangesAnswer::Cancel, vk::TChangesAnswer::Discard};
    EXPECT_FALSE(form->OpenSkinFile(other));
    EXPECT_TRUE(QFileInfo::exists(left));
    EXPECT_TRUE(form->OpenSkinFile(other));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(CopiesNow().isEmpty());
  }
}

}  // namespace
