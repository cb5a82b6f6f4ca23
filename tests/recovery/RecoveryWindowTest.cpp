// Recovery copies through the real window: the copy follows the unsaved edits,
// a start offers the copies of ended instances and puts the edits back, a
// running instance's copy is left alone, and a copy that cannot be written or
// read disturbs nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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
#include <functional>
#include <memory>

#include "app/Unit1.h"
#include "editor/Recovery.h"
#include "editor/SkinSave.h"
#include "editor/StatusBar.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/Child.h"
#include "tests/support/DemoSkinIn.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedDialogs.h"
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
  QTest::qWait(editor::TRecoveryKeeper::DelayMs * 3 / 2);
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
  ASSERT_FALSE(editor::SaveSkinFile(dir.path() + "/skin/saved.zrk", editor::SaveInputOf(*form)));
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
    bool Opened;  // the skin is open, with the copy's edits, unsaved
    bool OldCopyStays;
  };
  for (const Case& c : {Case{TRecoveryAnswer::Later, false, true}, Case{TRecoveryAnswer::Discard, false, false},
                        Case{TRecoveryAnswer::Restore, true, false}}) {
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
      // The edits are this instance's now, in a copy of its own.
      EXPECT_EQ(CopiesNow(), QStringList{form->Recovery()->CopyFile()});
      form->Undo();
      EXPECT_NE(form->Document().ElementRect(skin::Elements[3]).x(), 321);
    }
    // "Später" asks again at the next start.
    TScriptedDialogs again;
    auto next = NewWindow(again);
    next->OfferRecovery();
    EXPECT_EQ(again.Questions.size(), c.OldCopyStays ? 1 : 0);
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
  QTest::qWait(editor::TRecoveryKeeper::DelayMs * 3 / 2);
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
  ASSERT_FALSE(editor::SaveSkinFile(work + "/skin/expected.zrk", editor::SaveInputOf(*form)));
  testing_support::WriteBytes(work + "/ready", "ready");
  // Editing goes on until the kill.
  WaitFor([] { return false; }, 300000);
}

TEST_F(RecoveryTest, AKilledInstancesEditsComeBack) {
  const std::string skinBytes = ReadBytes(skinFile);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  environment.push_back(std::string(ChildVariable) + '=' + QFile::encodeName(dir.path()).toStdString());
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

  TScriptedDialogs dialogs;
  dialogs.RecoverAnswers = {TRecoveryAnswer::Restore};
  auto form = NewWindow(dialogs);
  form->OfferRecovery();
  ASSERT_EQ(dialogs.Questions.size(), 1);
  EXPECT_TRUE(dialogs.Questions[0].startsWith(QuestionStart)) << dialogs.Questions[0].toStdString();
  EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(form->Document().IsOpen());
  EXPECT_FALSE(form->Document().UndoStack().isClean());
  EXPECT_EQ(ReadBytes(skinFile), skinBytes);
  ASSERT_FALSE(editor::SaveSkinFile(dir.path() + "/skin/restored.zrk", editor::SaveInputOf(*form)));
  const std::string expected = ReadBytes(dir.path() + "/skin/expected.zrk");
  EXPECT_NE(expected.find("neu_do.bmp"), std::string::npos);  // the edits are in what is compared
  EXPECT_EQ(ReadBytes(dir.path() + "/skin/restored.zrk"), expected);
  EXPECT_EQ(CopiesNow(), QStringList{form->Recovery()->CopyFile()});
}

}  // namespace
