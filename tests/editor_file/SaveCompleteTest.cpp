// A save writes what the author has and a saved skin opens: the same bytes
// whatever the target held, no silent overwriting of another program's
// changes, every picture beside the saved skin, the saved file as the open
// skin afterwards, and nothing changed by a save that fails.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>

#include "SkinFixture.h"
#include "check/SkinCheck.h"
#include "editor/files/SaveSkinFile.h"
#include "skin/SkinFormat.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/Child.h"
#include "toolkit/FindControl.h"

using namespace testing_support;

namespace {

// The window's own shortcut for saving onto the open skin.
void PressCtrlS(TForm1& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
}

class SaveComplete : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    Form->show();
    DemoDir = QFileInfo(DemoFile).absolutePath();
  }
  // A text edit of the demo skin written as `name` beside the demo's pictures.
  QString Variant(const QString& name, const std::function<std::string(std::string)>& edit) {
    const QString file = DemoDir + QLatin1Char('/') + name;
    WriteBytes(file, edit(ReadBytes(DemoFile)));
    return file;
  }
  // Moves an element's lead image by the position fields, as a user would.
  void MoveElement(TForm1& form, std::string_view section, int x) {
    form.ElementClick(ElementNamed(section), nullptr);
    form.Field(editor::TField::PositionX)->SetValue(x);
  }
  // No Fehler in the check of the saved file, and it opens in a new window.
  void ExpectOpens(const QString& file) {
    TForm1 again(Dialogs);
    EXPECT_EQ(Open(again, file), std::vector<QString>{}) << file.toStdString();
    QString problem;
    const auto findings = check::CheckSkinFile(file, QFileInfo(file).fileName(), problem);
    ASSERT_TRUE(findings) << problem.toStdString();
    for (const check::TFinding& finding : *findings)
      EXPECT_NE(finding.Severity(), check::Level::Fehler) << finding.Text.toStdString();
  }
  QString DemoDir;
};

std::string WithForeignLines(std::string text) {
  text = "; made by hand\r\n" + text;
  text = SetKey(text, "btn_exit", "font", "0\r\ntooltip=Beenden");
  return text + "[wellfang_extra]\r\nfarbe=rot\r\n";
}

// Saving under a new name, over another existing skin after "Ersetzen", and
// onto itself writes the same bytes: the opened skin's lines with the editor's
// keys put in, nothing of what the target held.
TEST_F(SaveComplete, TheSameBytesWhateverTheTargetHeld) {
  const struct {
    const char* Name;
    std::function<std::string(std::string)> Edit;
  } skins[] = {
      {"foreign lines", WithForeignLines},
      {"duplicates",
       [](std::string t) { return SetKey(t, "btn_play", "font", "0\r\nfont=1") + "[btn_play]\r\nsize=1,1\r\n"; }},
      {"odd formatting",
       [](std::string t) {
         t = SetKey(t, "btn_stop", "size", "  64 ,  24  ");
         const std::size_t header = t.find("[btn_exit]");
         return t.replace(header, 10, "  [BTN_Exit]   ; rechts oben");
       }},
  };
  for (const auto& skin : skins) {
    SCOPED_TRACE(skin.Name);
    const QString opened = Variant(QStringLiteral("x.zrk"), skin.Edit);
    const QString other = Variant(QStringLiteral("other.zrk"),
                                  [](std::string t) { return "; other author\r\n" + t + "[other_only]\r\nkey=1\r\n"; });
    const QString renamed = DemoDir + QStringLiteral("/neu.zrk");
    QFile::remove(renamed);

    TForm1 first(Dialogs), second(Dialogs), third(Dialogs);
    for (TForm1* form : {&first, &second, &third}) {
      ASSERT_EQ(Open(*form, opened), std::vector<QString>{});
      MoveElement(*form, "btn_exit", 700);
    }
    EXPECT_EQ(Save(first, renamed), std::vector<QString>{});
    EXPECT_EQ(Save(second, other), std::vector<QString>{});
    third.show();
    PressCtrlS(third);
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();

    const std::string bytes = ReadBytes(opened);
    EXPECT_EQ(ReadBytes(renamed), bytes);
    EXPECT_EQ(ReadBytes(other), bytes);
    EXPECT_EQ(bytes.find("other author"), std::string::npos);
    EXPECT_NE(bytes.find("position=700,"), std::string::npos);
    if (std::string_view(skin.Name) == "foreign lines") {
      EXPECT_NE(bytes.find("; made by hand\r\n"), std::string::npos);
      EXPECT_NE(bytes.find("tooltip=Beenden\r\n"), std::string::npos);
      EXPECT_NE(bytes.find("[wellfang_extra]\r\nfarbe=rot\r\n"), std::string::npos);
    }
    // Saved twice, the file stays as it is.
    PressCtrlS(third);
    EXPECT_EQ(ReadBytes(opened), bytes);
  }
}

// Another writer between opening and saving: the save asks first, and each
// answer does what it says.
TEST_F(SaveComplete, AChangeOnDiskIsNotOverwrittenWithoutAsking) {
  const struct {
    const char* Name;
    std::function<void()> Outside;  // what happens to demo.zrk while it is open
    bool Asks;
  } cases[] = {
      {"a second instance saves",
       [&] {
         TForm1 other(Dialogs);
         ASSERT_EQ(Open(other, DemoFile), std::vector<QString>{});
         MoveElement(other, "btn_play", 33);
         ASSERT_TRUE(other.SaveOntoOpened());
       },
       true},
      {"a text editor changes a key",
       [&] { WriteBytes(DemoFile, SetKey(ReadBytes(DemoFile), "btn_play", "font", "7")); }, true},
      {"the same bytes written anew", [&] { WriteBytes(DemoFile, ReadBytes(DemoFile)); }, false},
  };
  for (const auto& c : cases) {
    for (const bool answer : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (answer ? ", Speichern" : ", Abbrechen"));
      WriteSkin(QStringLiteral("demo"));
      TForm1 form(Dialogs);
      form.show();
      ASSERT_EQ(Open(form, DemoFile), std::vector<QString>{});
      MoveElement(form, "btn_exit", 700);
      c.Outside();
      const std::string outside = ReadBytes(DemoFile);
      Dialogs.Questions.clear();
      Dialogs.ChangedFileAnswers = {answer};
      PressCtrlS(form);
      Dialogs.ChangedFileAnswers.clear();
      if (!c.Asks) {
        EXPECT_TRUE(Dialogs.Questions.isEmpty());
        EXPECT_NE(ReadBytes(DemoFile), outside);
        continue;
      }
      EXPECT_EQ(Dialogs.Questions,
                QStringList{QStringLiteral("Die Datei „demo.zrk“ wurde außerhalb von Velkar geändert, seit sie "
                                           "geöffnet wurde. Trotzdem speichern?")});
      std::vector<std::string> lines = CrLfLines(ReadBytes(DemoFile));
      if (answer) {
        EXPECT_EQ(ValueIn(lines, "btn_exit", "position").value_or("").rfind("700,", 0), 0u);
        EXPECT_FALSE(form.isWindowModified());
      } else {
        EXPECT_EQ(ReadBytes(DemoFile), outside);
        EXPECT_TRUE(form.isWindowModified());
      }
    }
  }
}

// Wherever a chosen picture lies, the saved skin names a picture beside it,
// opens again and checks without a Fehler.
TEST_F(SaveComplete, AChosenPictureEndsUpBesideTheSavedSkin) {
  const QSize size(64, 24);
  const struct {
    const char* Name;
    const char* Chosen;      // below the temp folder; "demo/" is the skin's own
    const char* Beside;      // a file of that name beside the skin beforehand, or none
    bool BesideIsIdentical;  // that file has the chosen one's bytes
    const char* Saved;       // the value the skin then names
  } cases[] = {
      {"beside the skin", "demo/fresh_up.bmp", nullptr, false, "fresh_up.bmp"},
      {"elsewhere", "elsewhere/fresh_up.bmp", nullptr, false, "fresh_up.bmp"},
      {"elsewhere, a different file beside", "elsewhere/fresh_up.bmp", "fresh_up.bmp", false, "fresh_up-2.bmp"},
      {"elsewhere, the same file beside", "elsewhere/fresh_up.bmp", "fresh_up.bmp", true, "fresh_up.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QDir(Temp.path()).removeRecursively();
    QDir().mkpath(Temp.path());
    DemoFile = WriteSkin(QStringLiteral("demo"));
    QDir(Temp.path()).mkpath(QStringLiteral("elsewhere"));
    const QString chosen = WriteBmp(Temp.filePath(QString::fromUtf8(c.Chosen)), size, qRgb(9, 99, 199));
    QString beside;
    if (c.Beside) {
      beside = DemoDir + QLatin1Char('/') + QString::fromUtf8(c.Beside);
      if (c.BesideIsIdentical)
        QFile::copy(chosen, beside);
      else
        WriteBmp(beside, size, qRgb(200, 1, 1));
    }
    const QByteArray besideBefore = beside.isEmpty() ? QByteArray() : ReadFile(beside);

    TForm1 form(Dialogs);
    form.show();
    ASSERT_EQ(Open(form, DemoFile), std::vector<QString>{});
    form.ElementClick(ElementNamed("btn_exit"), nullptr);
    Dialogs.Pictures.push_back(chosen);
    form.PreviewDblClick(skin::State::Up, nullptr);
    ASSERT_TRUE(form.SaveOntoOpened());

    const std::vector<std::string> lines = CrLfLines(ReadBytes(DemoFile));
    EXPECT_EQ(ValueIn(lines, "btn_exit", "bitmap_up"), std::string(c.Saved));
    const QString named = DemoDir + QLatin1Char('/') + QString::fromUtf8(c.Saved);
    EXPECT_EQ(ReadFile(named), ReadFile(chosen));
    if (!beside.isEmpty()) {
      EXPECT_EQ(ReadFile(beside), besideBefore);
    }
    ExpectOpens(DemoFile);
  }
}

// Saved into an empty folder, every picture comes along, a subfolder that a
// value names too, and the skin opens there.
TEST_F(SaveComplete, SavingIntoAnEmptyFolderTakesThePicturesAlong) {
  const std::vector<std::string> demoLines = CrLfLines(ReadBytes(DemoFile));
  const std::string background = ValueIn(demoLines, "dlg_main", "bitmap0").value();
  QDir(DemoDir).mkdir(QStringLiteral("sub"));
  QFile::rename(DemoDir + QLatin1Char('/') + QString::fromStdString(background),
                DemoDir + QStringLiteral("/sub/") + QString::fromStdString(background));
  WriteBytes(DemoFile, SetKey(ReadBytes(DemoFile), "dlg_main", "bitmap0", "sub/" + background));
  ASSERT_EQ(Open(*Form, DemoFile), std::vector<QString>{});

  const QString target = Temp.filePath(QStringLiteral("leer/kopie.zrk"));
  QDir(Temp.path()).mkdir(QStringLiteral("leer"));
  EXPECT_EQ(Save(*Form, target), std::vector<QString>{});
  const std::vector<std::string> lines = CrLfLines(ReadBytes(target));
  EXPECT_EQ(ValueIn(lines, "dlg_main", "bitmap0"), "sub/" + background);
  EXPECT_TRUE(QFileInfo::exists(Temp.filePath(QStringLiteral("leer/sub/")) + QString::fromStdString(background)));
  ExpectOpens(target);
}

// After saving under another name that file is the open skin; the selection
// and the history stay.
TEST_F(SaveComplete, TheSavedFileIsTheOpenSkinAfterwards) {
  ASSERT_EQ(Open(*Form, DemoFile), std::vector<QString>{});
  MoveElement(*Form, "btn_exit", 700);
  const std::string demoBefore = ReadBytes(DemoFile);
  QDir(Temp.path()).mkdir(QStringLiteral("neu"));
  const QString target = Temp.filePath(QStringLiteral("neu/anders.zrk"));
  ASSERT_EQ(Save(*Form, target), std::vector<QString>{});

  EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("anders.zrk")));
  EXPECT_FALSE(Form->isWindowModified());
  EXPECT_EQ(Form->Document().SkinFile(), target);
  EXPECT_EQ(Form->Document().SkinDir(), Temp.filePath(QStringLiteral("neu/")));
  EXPECT_EQ(Form->Document().SelectedElement(), &ElementNamed("btn_exit"));
  EXPECT_TRUE(Form->Document().UndoStack().canUndo());

  // The next dialog starts with that file; Ctrl+S writes it, not the first skin.
  Save(*Form, target);
  EXPECT_EQ(Dialogs.SaveSuggestions.back(), target);
  MoveElement(*Form, "btn_exit", 710);
  PressCtrlS(*Form);
  EXPECT_EQ(ValueIn(CrLfLines(ReadBytes(target)), "btn_exit", "position").value_or("").rfind("710,", 0), 0u);
  EXPECT_EQ(ReadBytes(DemoFile), demoBefore);
  ExpectOpens(target);
}

TEST_F(SaveComplete, TheSaveDialogStartsWithTheOpenSkin) {
  ASSERT_EQ(Open(*Form, DemoFile), std::vector<QString>{});
  Dialogs.Saves.push_back(std::nullopt);
  Form->SpeichernClick(nullptr);
  EXPECT_EQ(Dialogs.SaveSuggestions, QStringList{DemoFile});
}

// Pictures that an opening needs and that do not exist when saving: the save
// asks, and writes only on "Trotzdem speichern". A missing state picture leaves
// the saved skin opening and is not asked about.
TEST_F(SaveComplete, MissingPicturesAreAskedAbout) {
  const std::vector<std::string> lines = CrLfLines(ReadBytes(DemoFile));
  using Keys = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* Name;
    Keys Gone;             // section and key of each removed picture
    Keys Named;            // those the question names, in the order of the file
    const char* Question;  // none: the save goes on unasked
  } cases[] = {
      {"a state picture", {{"btn_exit", "bitmap_mo"}}, {}, nullptr},
      {"an up picture",
       {{"btn_exit", "bitmap_up"}},
       {{"btn_exit", "bitmap_up"}},
       "Der gespeicherte Skin ließe sich nicht öffnen: „%1“ fehlt."},
      {"a page background and up pictures among state pictures",
       {{"btn_exit", "bitmap_up"},
        {"btn_exit", "bitmap_do"},
        {"btn_exit", "bitmap_mo"},
        {"btn_play", "bitmap_up"},
        {"btn_play", "bitmap_do"},
        {"btn_stop", "bitmap_up"},
        {"btn_options", "bitmap_up"},
        {"btn_minimize", "bitmap_up"},
        {"btn_zoom_in", "bitmap_up"},
        {"dlg_main", "bitmap1"}},
       {{"dlg_main", "bitmap1"},
        {"btn_exit", "bitmap_up"},
        {"btn_minimize", "bitmap_up"},
        {"btn_options", "bitmap_up"},
        {"btn_play", "bitmap_up"}},
       "Der gespeicherte Skin ließe sich nicht öffnen: „%1“, „%2“, „%3“, „%4“, „%5“ und 2 weitere fehlen."},
  };
  for (const auto& c : cases) {
    for (const bool answer : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (answer ? ", Trotzdem speichern" : ", Abbrechen"));
      DemoFile = WriteSkin(QStringLiteral("demo"));
      TForm1 form(Dialogs);
      form.show();
      ASSERT_EQ(Open(form, DemoFile), std::vector<QString>{});
      MoveElement(form, "btn_about", 5);
      for (const auto& [section, key] : c.Gone)
        QFile::remove(DemoDir + QLatin1Char('/') + QString::fromStdString(ValueIn(lines, section, key).value()));
      QStringList questions;
      if (c.Question) {
        QString question = QString::fromUtf8(c.Question);
        for (const auto& [section, key] : c.Named)
          if (question.contains(QLatin1Char('%')))
            question = question.arg(QString::fromStdString(ValueIn(lines, section, key).value()));
        questions << question;
      }
      const std::string before = ReadBytes(DemoFile);
      Dialogs.Questions.clear();
      Dialogs.UnopenableAnswers = {answer};
      PressCtrlS(form);
      Dialogs.UnopenableAnswers.clear();
      EXPECT_EQ(Dialogs.Questions, questions) << Dialogs.Questions.join('\n').toStdString();
      EXPECT_EQ(ReadBytes(DemoFile) == before, c.Question && !answer);
    }
  }
}

// A state key that the skin lacks, mistypes or leaves empty names no file: the
// window names the key and its section (the readers' default "0" is no file of
// the skin), and the save does not ask about it, nor about any picture that
// an opening does not need.
TEST_F(SaveComplete, AStateKeyTheSkinLacksIsNamedByItsKeyAndNotAskedAbout) {
  const std::string demo = ReadBytes(DemoFile);
  // The line of btn_stop's bitmap_mo, counted from 1.
  const std::size_t section = demo.find("[btn_stop]");
  const std::size_t keyAt = demo.find("\r\nbitmap_mo=", section) + 2;
  const int keyLine = static_cast<int>(std::count(demo.begin(), demo.begin() + keyAt, '\n')) + 1;
  const struct {
    const char* Name;
    std::function<std::string(std::string)> Edit;
    const char* Message;
    const char* Shown;  // in "Bildname"
  } cases[] = {
      {"missing", [](std::string t) { return RemoveKey(t, "btn_stop", "bitmap_mo"); },
       "Abschnitt btn_stop: der Schlüssel bitmap_mo fehlt.", "bitmap_mo fehlt"},
      {"mistyped", [&](std::string t) { return t.replace(keyAt, 9, "bitmap_m0"); },
       "Abschnitt btn_stop: der Schlüssel bitmap_mo fehlt (Zeile %1 nennt „bitmap_m0“, wohl ein Tippfehler).",
       "bitmap_mo fehlt"},
      {"empty", [](std::string t) { return SetKey(t, "btn_stop", "bitmap_mo", ""); },
       "Abschnitt btn_stop: der Schlüssel bitmap_mo nennt keinen Dateinamen.", "bitmap_mo nennt keine Datei"},
  };
  const std::vector<std::string> lines = CrLfLines(demo);
  const QString stopDo = DemoDir + QLatin1Char('/') + QString::fromStdString(*ValueIn(lines, "btn_stop", "bitmap_do"));
  const QString stopUp = DemoDir + QLatin1Char('/') + QString::fromStdString(*ValueIn(lines, "btn_stop", "bitmap_up"));
  const std::string upBytes = ReadBytes(stopUp), doBytes = ReadBytes(stopDo);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(stopUp, upBytes);
    WriteBytes(stopDo, doBytes);
    TForm1 form(Dialogs);
    form.show();
    ASSERT_EQ(Open(form, Variant(QStringLiteral("zustand.zrk"), c.Edit)), std::vector<QString>{});
    Dialogs.Errors.clear();
    form.ElementClick(ElementNamed("btn_stop"), nullptr);
    QString message = QString::fromUtf8(c.Message);
    if (message.contains(QLatin1Char('%'))) message = message.arg(keyLine);
    EXPECT_EQ(Dialogs.Errors, QStringList{message});
    EXPECT_EQ(form.BitmapName()->text(), QString::fromUtf8(c.Shown));
    form.PreviewClick(skin::State::Mo, nullptr);
    EXPECT_EQ(form.BitmapName()->text(), QString::fromUtf8(c.Shown));

    // A state picture gone as well: the saved skin still opens, so nothing is asked.
    QFile::remove(stopDo);
    MoveElement(form, "btn_about", 5);
    Dialogs.Questions.clear();
    PressCtrlS(form);
    EXPECT_TRUE(Dialogs.Questions.isEmpty()) << Dialogs.Questions.join('\n').toStdString();
    // The up picture gone: that one alone is named.
    QFile::remove(stopUp);
    MoveElement(form, "btn_about", 6);
    Dialogs.UnopenableAnswers = {false};
    PressCtrlS(form);
    EXPECT_EQ(Dialogs.Questions,
              QStringList{QStringLiteral("Der gespeicherte Skin ließe sich nicht öffnen: „%1“ fehlt.")
                              .arg(QFileInfo(stopUp).fileName())});
  }
}

// A pipe chosen as the save target is refused at once, not first offered for
// replacing.
TEST_F(SaveComplete, APipeAsTargetIsRefusedBeforeTheReplaceQuestion) {
  ASSERT_EQ(Open(*Form, DemoFile), std::vector<QString>{});
  const QString pipe = DemoDir + QStringLiteral("/rohr.zrk");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  Dialogs.Questions.clear();
  EXPECT_EQ(Save(*Form, pipe),
            std::vector<QString>{
                QStringLiteral("Der Skin „rohr.zrk“ kann nicht gespeichert werden: das ist keine gewöhnliche Datei.")});
  EXPECT_TRUE(Dialogs.Questions.isEmpty());
}

// A save that fails - a picture that cannot be copied, or the skin that cannot
// be stored - leaves the skin, its mode and every picture as they were, and no
// copy behind.
TEST_F(SaveComplete, AFailedSaveChangesNothing) {
  ASSERT_EQ(Open(*Form, DemoFile), std::vector<QString>{});
  QDir(Temp.path()).mkdir(QStringLiteral("elsewhere"));
  const QString small = WriteBmp(Temp.filePath(QStringLiteral("elsewhere/klein.bmp")), {4, 4}, qRgb(1, 2, 3));
  const QString large = WriteBmp(Temp.filePath(QStringLiteral("elsewhere/gross.bmp")), {200, 200}, qRgb(1, 2, 3));
  const struct {
    const char* Name;
    QString Chosen;
    const char* Message;
  } cases[] = {
      {"the copy fails", large,
       "Der Skin „demo.zrk“ kann nicht gespeichert werden: das Bild „gross.bmp“ kann nicht nach „%1“ kopiert werden: "
       "der Datenträger ist voll."},
      {"the skin's store fails", small, "Der Skin „demo.zrk“ kann nicht gespeichert werden: der Datenträger ist voll."},
  };
  QFile::setPermissions(DemoFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  const std::string before = ReadBytes(DemoFile);
  const QStringList filesBefore =
      QDir(DemoDir).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Form->ElementClick(ElementNamed("btn_exit"), nullptr);
    Dialogs.Pictures.push_back(c.Chosen);
    Form->PreviewDblClick(skin::State::Do, nullptr);
    const editor::SaveInput input = editor::SaveInputOf(Form->Document());
    // The picture's copy fits under the limit, the skin's text does not.
    const TChildResult child = RunInChild([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{8192, 8192};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const std::optional<QString> error = editor::SaveSkinFile(DemoFile, input);
      return error ? error->toStdString() : std::string("ok");
    });
    ASSERT_TRUE(WIFEXITED(child.Status));
    QString message = QString::fromUtf8(c.Message);
    if (message.contains(QStringLiteral("%1"))) message = message.arg(DemoDir);
    EXPECT_EQ(QString::fromStdString(child.Text), message);
    EXPECT_EQ(ReadBytes(DemoFile), before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(DemoFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(QDir(DemoDir).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot), filesBefore);
  }
}

}  // namespace
