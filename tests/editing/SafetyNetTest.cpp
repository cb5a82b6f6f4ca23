// The caption and its unsaved-changes marker, the questions before unsaved
// changes are lost or another file is replaced, and saving with Ctrl+S.

#ifdef VELKAR_HAVE_DEMO_SKIN

#include <QDir>
#include <QFile>
#include <QWindow>
#include <ostream>

#include "UndoFixture.h"
#include "skin/Cp1252.h"
#include "toolkit/FindControl.h"

namespace {

// Ends each expected caption below and is the whole caption while no skin is open.
const QString Program = QStringLiteral("Velkar für Wellfang 1.4");
// Names demo.zrk, so it fits only while the fixture's skin is the open one. The tests compare it
// as a one-entry list, which checks the wording and also that nothing else was asked.
const QString ChangedQuestion =
    QStringLiteral("Der Skin „demo.zrk“ wurde geändert. Sollen die Änderungen gespeichert werden?");

// Tests start with demo.zrk open and unchanged, make one change with MoveExit, and then compare
// ExitLine (what a file holds) with ExitLineNow (what the window shows).
class SafetyNet : public DemoSkinTest {
 protected:
  // The caption as the window system shows it, with Qt's marker in place of "[*]".
  QString ShownCaption() const { return form->windowHandle()->title(); }
  // One drag makes one undo step; tests rely on this when they expect a stack count of 1 or a
  // single Undo to bring back the opened state.
  void MoveExit() { DragBy(Lead("btn_exit"), {2, 2}, {12, 7}); }
  // Finds the section first and then the next "position" after it, since other sections can have a
  // key of that name too. The line ends at the '\r', so the bytes must have CRLF line ends.
  QString ExitLine(const std::string& bytes) const {
    const QString text = skin::FromCp1252(bytes);
    const qsizetype section = text.indexOf("[btn_exit]");
    const qsizetype key = text.indexOf("position", section);
    return text.mid(key, text.indexOf('\r', key) - key);
  }
  // Builds the line as the file writes it, blanks included, because the tests compare the texts
  // exactly: an image at 40,25 gives "position=40,25, 0, 0".
  QString ExitLineNow() const {
    const QPoint p = Lead("btn_exit")->pos();
    return QStringLiteral("position=%1,%2, 0, 0").arg(p.x()).arg(p.y());
  }
};

// Uses no fixture, as that would already have opened a skin. The dialogs are declared before the
// form that refers to them, so they are destroyed after it.
TEST(Caption, BeforeAnySkinIsTheProgramsName) {
  ScriptedDialogs dialogs;
  TForm1 form(dialogs);
  EXPECT_EQ(form.windowTitle(), Program);
  EXPECT_FALSE(form.isWindowModified());
  // Closing with no skin open asks nothing.
  form.show();
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(dialogs.Questions.isEmpty());
}

TEST_F(SafetyNet, CaptionNamesTheSkinAndMarksUnsavedChanges) {
  // windowTitle() returns the text with Qt's "[*]" placeholder still in it, whether changed or
  // not; only the window's own title shows the placeholder replaced by "*" or by nothing.
  EXPECT_EQ(form->windowTitle(), "demo.zrk[*] – " + Program);
  EXPECT_EQ(ShownCaption(), "demo.zrk – " + Program);
  MoveExit();
  EXPECT_TRUE(form->isWindowModified());
  EXPECT_EQ(ShownCaption(), "demo.zrk* – " + Program);
  dialogs.Saves.push_back(dir.path() + "/copies/gesichert.zrk");
  form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
  EXPECT_FALSE(form->isWindowModified());
  // The file saved under another name is the open skin now.
  EXPECT_EQ(ShownCaption(), "gesichert.zrk – " + Program);
  // Saving keeps the undo history and makes its current step the unchanged state. With one step on
  // the stack, Undo goes from 1 to 0 and sets the marker, and Redo returns to 1 and clears it.
  form->Undo();  // back past the saved state
  EXPECT_TRUE(form->isWindowModified());
  form->Redo();
  EXPECT_FALSE(form->isWindowModified());
  form->Undo();
  form->Undo();  // nothing more to undo
  EXPECT_TRUE(form->isWindowModified());
}

// ---- The question before closing ----

struct CloseCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  vk::TChangesAnswer answer;
  // False makes the test put a folder in the file's place, so that the answer Save leads to a
  // failed save.
  bool ownFileWritable;
  // Expected result of close(); the window must be hidden exactly when this is true.
  bool closes;
  // True when the skin file must hold the moved position afterwards and the marker must be gone.
  bool saved;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CloseCase; without it a failure would print the struct as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseQuestion : public SafetyNet, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestion, EachAnswer) {
  const CloseCase& c = GetParam();
  // Read before the change, so that the cases without a save can show that the file kept its
  // bytes.
  const std::string opened = ReadBytes(SkinFile());
  MoveExit();
  const QString moved = ExitLineNow();
  if (!c.ownFileWritable) {
    // A folder where the skin was: every save onto it fails.
    ASSERT_TRUE(QFile::remove(SkinFile()));
    ASSERT_TRUE(QDir().mkdir(SkinFile()));
  }
  dialogs.ChangesAnswers.push_back(c.answer);
  EXPECT_EQ(form->close(), c.closes);
  EXPECT_EQ(dialogs.Questions, QStringList{ChangedQuestion});
  EXPECT_EQ(form->isVisible(), !c.closes);
  if (c.saved) {
    EXPECT_EQ(ExitLine(ReadBytes(SkinFile())), moved);
    EXPECT_FALSE(form->isWindowModified());
  } else if (c.ownFileWritable) {
    // Checked only while the skin is still a file; in the failing case a folder stands there and
    // has no bytes to compare.
    EXPECT_EQ(ReadBytes(SkinFile()), opened);
  }
  // A failed save is reported once, and the other answers report nothing.
  EXPECT_EQ(dialogs.Errors.size(), c.ownFileWritable ? 0 : 1);
  if (!c.closes) {
    // The window and the skin stay exactly as they were, changes and all.
    EXPECT_EQ(ExitLineNow(), moved);
    EXPECT_TRUE(form->isWindowModified());
    // The one step from MoveExit is still there, so neither Cancel nor a failed save clears the
    // history or adds to it.
    EXPECT_EQ(Stack().count(), 1);
  }
}

// One row for each answer, and a second one for Save where writing fails: the window then stays
// open as after Cancel, but with an error reported.
const CloseCase kCloseCases[] = {
    {"Abbrechen", vk::TChangesAnswer::Cancel, true, false, false},
    {"Verwerfen", vk::TChangesAnswer::Discard, true, true, false},
    {"Speichern", vk::TChangesAnswer::Save, true, true, true},
    {"SpeichernScheitert", vk::TChangesAnswer::Save, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(SafetyNet, CloseQuestion, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Covers two ways back to an unchanged skin, undoing and saving. Closing only hides this form, so
// the test shows it again and goes on with the same skin.
TEST_F(SafetyNet, NoQuestionWhenNothingChangedOrAllIsSaved) {
  MoveExit();
  form->Undo();  // back to the skin as opened
  EXPECT_TRUE(form->close());
  form->show();
  MoveExit();
  ASSERT_TRUE(form->SaveOntoOpened());
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(dialogs.Questions.isEmpty());
}

// ---- The question before opening another skin ----

class OpenQuestion : public SafetyNet, public ::testing::WithParamInterface<vk::TChangesAnswer> {};

TEST_P(OpenQuestion, EachAnswer) {
  const vk::TChangesAnswer answer = GetParam();
  const std::string opened = ReadBytes(SkinFile());
  // The second skin is a copy of the whole folder, so that its pictures lie beside it. It is
  // renamed because the caption and path checks could not tell two files named demo.zrk apart.
  ASSERT_TRUE(QDir(dir.path()).mkdir("zweiter"));
  for (const QString& name : QDir(dir.path() + "/skin").entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(dir.path() + "/skin/" + name, dir.path() + "/zweiter/" + name));
  ASSERT_TRUE(QFile::rename(dir.path() + "/zweiter/demo.zrk", dir.path() + "/zweiter/zweiter.zrk"));
  MoveExit();
  const QString moved = ExitLineNow();
  dialogs.ChangesAnswers.push_back(answer);
  dialogs.Skins.push_back(dir.path() + "/zweiter/zweiter.zrk");
  form->OpenClick(vk::Control<QPushButton>(*form, "Open"));

  EXPECT_EQ(dialogs.Questions, QStringList{ChangedQuestion});
  if (answer == vk::TChangesAnswer::Cancel) {
    // The queued path is still there, which shows that the question comes before the file dialog
    // and that Cancel stops before it.
    EXPECT_EQ(dialogs.Skins.size(), 1u) << "no open dialog after Abbrechen";
    EXPECT_EQ(form->Document().SkinFile(), SkinFile());
    EXPECT_EQ(ExitLineNow(), moved);
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(ReadBytes(SkinFile()), opened);
    return;
  }
  EXPECT_TRUE(dialogs.Skins.empty());
  EXPECT_EQ(form->Document().SkinFile(), dir.path() + "/zweiter/zweiter.zrk");
  EXPECT_EQ(form->windowTitle(), "zweiter.zrk[*] – " + Program);
  EXPECT_FALSE(form->isWindowModified());
  // The history belongs to the skin that was left; the new one starts with nothing to undo.
  EXPECT_EQ(Stack().count(), 0);
  // Save writes to the skin being left, not to the one being opened, so the moved position is
  // looked for in the first file.
  if (answer == vk::TChangesAnswer::Save)
    EXPECT_EQ(ExitLine(ReadBytes(SkinFile())), moved);
  else
    EXPECT_EQ(ReadBytes(SkinFile()), opened);
}

INSTANTIATE_TEST_SUITE_P(SafetyNet, OpenQuestion,
                         ::testing::Values(vk::TChangesAnswer::Cancel, vk::TChangesAnswer::Discard,
                                           vk::TChangesAnswer::Save),
                         [](const ::testing::TestParamInfo<vk::TChangesAnswer>& info) {
                           // There is no default, so that a compiler can warn when an answer is
                           // added; Cancel leaves the switch and gets its name from the last
                           // return.
                           switch (info.param) {
                             case vk::TChangesAnswer::Save:
                               return std::string("Speichern");
                             case vk::TChangesAnswer::Discard:
                               return std::string("Verwerfen");
                             case vk::TChangesAnswer::Cancel:
                               break;
                           }
                           return std::string("Abbrechen");
                         });

// Discard stands ready as the answer, yet the changes survive: they may go only once the new skin
// has been loaded, and this one, with a single section, fails to load.
TEST_F(SafetyNet, AFailedOpeningKeepsTheChangesAndTheirHistory) {
  MoveExit();
  QFile broken(dir.path() + "/kaputt.zrk");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("[btn_exit]\r\nposition=1,1, 0, 0\r\n");
  broken.close();
  dialogs.ChangesAnswers.push_back(vk::TChangesAnswer::Discard);
  EXPECT_FALSE(form->OpenSkinFile(broken.fileName()));
  EXPECT_EQ(dialogs.Errors.size(), 1);
  EXPECT_EQ(Stack().count(), 1);
  EXPECT_TRUE(form->isWindowModified());
  EXPECT_EQ(form->windowTitle(), "demo.zrk[*] – " + Program);
}

// ---- Replacing a file, the extension, Ctrl+S ----

TEST_F(SafetyNet, ReplacingAnotherFileAsksFirst) {
  const QString other = dir.path() + "/copies/anderer.zrk";
  QFile file(other);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Content that a skin save would not produce, so that a file left alone and a file replaced can
  // be told apart.
  file.write("[fremd]\r\nwert=1\r\n");
  file.close();
  const std::string otherBytes = ReadBytes(other);
  MoveExit();

  dialogs.Saves.push_back(other);
  dialogs.ReplaceAnswers.push_back(false);
  form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
  // One entry only: saving under another name asks about the file to be replaced and not about the
  // unsaved changes.
  EXPECT_EQ(dialogs.Questions, QStringList{"Die Datei „anderer.zrk“ gibt es schon. Soll sie ersetzt werden?"});
  EXPECT_EQ(ReadBytes(other), otherBytes);
  EXPECT_TRUE(form->isWindowModified());

  dialogs.Saves.push_back(other);
  dialogs.ReplaceAnswers.push_back(true);
  form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
  EXPECT_EQ(ExitLine(ReadBytes(other)), ExitLineNow());
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

// The own file exists as well, but choosing it is a plain save and needs no question; the second
// name is free, so nothing would be replaced.
TEST_F(SafetyNet, SavingOntoTheOwnFileOrANewOneAsksNothing) {
  MoveExit();
  dialogs.Saves.push_back(SkinFile());
  form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
  EXPECT_EQ(ExitLine(ReadBytes(SkinFile())), ExitLineNow());
  dialogs.Saves.push_back(dir.path() + "/copies/neu.zrk");
  form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
  EXPECT_TRUE(QFile::exists(dir.path() + "/copies/neu.zrk"));
  EXPECT_TRUE(dialogs.Questions.isEmpty());
}

TEST_F(SafetyNet, ANameWithoutExtensionGetsZrk) {
  struct Case {
    QString typed, written;
  };
  // Only a name without a dot gets the extension. "punkt." stays as typed, so a final dot is
  // enough to keep it from being added.
  const Case cases[] = {{"ohne", "ohne.zrk"}, {"mit.txt", "mit.txt"}, {"punkt.", "punkt."}};
  for (const Case& c : cases) {
    dialogs.Saves.push_back(dir.path() + "/copies/" + c.typed);
    form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/copies/" + c.written)) << c.written.toStdString();
  }
  EXPECT_FALSE(QFile::exists(dir.path() + "/copies/ohne"));
  // Saved twice under the name typed without extension: the second save asks
  // about the file the first one wrote.
  dialogs.Saves.push_back(dir.path() + "/copies/ohne");
  form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
  // The single entry also shows that the three saves in the loop asked nothing, and that the check
  // looks for the name with its extension added: "ohne" itself never existed.
  EXPECT_EQ(dialogs.Questions, QStringList{"Die Datei „ohne.zrk“ gibt es schon. Soll sie ersetzt werden?"});
}

TEST_F(SafetyNet, CtrlSSavesOntoTheOpenedFileKeepingUnknownKeys) {
  // An unknown key in the opened skin: only a save onto that file keeps it.
  QFile skin(SkinFile());
  // Appended behind the form's back, so the skin is opened again below before the save is tried.
  ASSERT_TRUE(skin.open(QIODevice::Append));
  skin.write("[eigenes]\r\nunbekannt=42\r\n");
  skin.close();
  dialogs.ChangesAnswers.push_back(vk::TChangesAnswer::Discard);
  dialogs.Skins.push_back(SkinFile());
  form->OpenClick(vk::Control<QPushButton>(*form, "Open"));
  ASSERT_TRUE(dialogs.Errors.isEmpty());

  // Qt delivers shortcuts only to the active window, so the key press has to wait until the window
  // system has activated it.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  MoveExit();
  // The focus is put on another button to show that the shortcut works from there too and not only
  // from the form itself.
  vk::Control<QPushButton>(*form, "About")->setFocus();
  QTest::keyClick(vk::Control<QPushButton>(*form, "About"), Qt::Key_S, Qt::ControlModifier);
  const std::string saved = ReadBytes(SkinFile());
  EXPECT_EQ(ExitLine(saved), ExitLineNow());
  EXPECT_NE(saved.find("[eigenes]\r\nunbekannt=42\r\n"), std::string::npos);
  EXPECT_FALSE(form->isWindowModified());
  // No file dialog and no question, not even on opening the skin again, as nothing had been
  // changed then; the queued Discard was not needed.
  EXPECT_TRUE(dialogs.Saves.empty() && dialogs.Questions.isEmpty());
}

TEST_F(SafetyNet, CtrlSThatFailsReportsItAndKeepsTheMarker) {
  MoveExit();
  // The folder in the file's place makes the write fail; the change was made before, so there is
  // something to lose.
  ASSERT_TRUE(QFile::remove(SkinFile()));
  ASSERT_TRUE(QDir().mkdir(SkinFile()));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(form->isWindowModified());
}

TEST_F(SafetyNet, CtrlOActsAsOpen) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  MoveExit();
  dialogs.ChangesAnswers.push_back(vk::TChangesAnswer::Cancel);
  // Queued once for both key presses: Cancel leaves the path in the queue, and the second press,
  // answered with Discard, takes it.
  dialogs.Skins.push_back(SkinFile());
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialogs.Questions, QStringList{ChangedQuestion});
  dialogs.ChangesAnswers.push_back(vk::TChangesAnswer::Discard);
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.Skins.empty());
  // Opening the same file again drops the moved position, so the skin counts as unchanged.
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_TRUE(vk::Control<QPushButton>(*form, "Open")->toolTip().endsWith("(Strg+O)"));
  // The button always asks for a file; its tooltip says that Ctrl+S does not.
  EXPECT_TRUE(vk::Control<QPushButton>(*form, "Speichern")->toolTip().contains("Strg+S speichert ohne Nachfrage"));
}

}  // namespace

#endif
