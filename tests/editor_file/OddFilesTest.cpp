// Opening and saving against the whole file system: pipes, devices and loops of
// links are refused by name without ever blocking, a target that holds a NUL byte
// stays as it was, every legal name saves, a save stores once, a value with a
// subfolder keeps it, a byte-order mark stays first, chosen names that a skin
// cannot keep are refused, and the messages say what is really wrong.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <iostream>
#include <random>

#include "SkinFixture.h"
#include "disk/FileCheck.h"
#include "disk/PictureLoader.h"
#include "editor/files/LoadSkin.h"
#include "editor/files/SaveSkinFile.h"
#include "skin/SkinPaths.h"
#include "tests/support/Child.h"

using namespace testing_support;

namespace {

// The messages shown, one a line, to compare as readable text.
template <typename Messages>
std::string Joined(const Messages& messages) {
  // Each message ends in its own newline, so an empty list gives an empty text, and a list holding
  // one message equals the text of that message alone.
  std::string text;
  for (const QString& m : messages) text += m.toStdString() + "\n";
  return text;
}
// For a single QString this overload wins over the template, which would walk through its
// characters instead of messages.
std::string Joined(const QString& message) { return message.toStdString() + "\n"; }

// The returned array owns the bytes. Callers use constData() within the same expression, before
// the temporary goes.
QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A pipe in place of a file. It is held open for writing, so that code which
// would wait for a writer reads at once (and shows the wrong result) rather than
// hanging the suite; the watchdog test below opens without any writer.
QString MakePipe(const QString& path) {
  // Mkfifo fails on a name that exists, and some cases put the pipe where a demo bitmap lies.
  QFile::remove(path);
  EXPECT_EQ(::mkfifo(Native(path).constData(), 0644), 0);
  // The descriptors stay open until the test process ends. O_RDWR lets Linux open a pipe without a
  // partner at the other end; opening it only for writing with O_NONBLOCK would fail while nobody
  // reads.
  static std::vector<int> held;
  held.push_back(::open(Native(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  return path;
}

// A device like /dev/null, or nothing where mknod is not allowed.
std::optional<QString> MakeDevice(const QString& path) {
  // Whatever stood at the path is gone even when mknod then fails, so this must not be given a
  // file that a later step still needs.
  QFile::remove(path);
  if (::mknod(Native(path).constData(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) return std::nullopt;
  return path;
}

// Makes a case's file; a case whose file cannot be made here (a device node
// without root) is skipped with a note that shows in the test's output.
std::optional<QString> MadeOrNoted(const char* name, const std::function<std::optional<QString>()>& make) {
  // The caller has to pass over an empty result itself. GTEST_SKIP is no use for this, as it would
  // end the whole test and drop the remaining cases.
  std::optional<QString> file = make();
  if (!file) std::cout << "[  NOTE    ] case '" << name << "' skipped: mknod needs root" << std::endl;
  return file;
}

// Two links point at each other: path leads to path.b and path.b back to path. The first may be
// made while its target is missing, since a symbolic link does not check it.
QString MakeLoop(const QString& path) {
  QFile::remove(path);
  QFile::link(path + QStringLiteral(".b"), path);
  QFile::link(path, path + QStringLiteral(".b"));
  return path;
}

// Lstat looks at the link itself, so a loop reports S_IFLNK where stat would fail. When nothing
// can be read at the path, the zeroed struct gives type 0, which still compares equal before and
// after.
mode_t TypeOf(const QString& path) {
  struct stat st {};
  ::lstat(Native(path).constData(), &st);
  return st.st_mode & S_IFMT;
}

// With start position 0, rfind matches only at the very beginning. A header further down stays,
// and text without one comes back unchanged.
std::string WithoutHeader(std::string text) {
  const std::string header = "PP_ZRK = Velkar Skin\r\n";
  if (text.rfind(header, 0) == 0) text.erase(0, header.size());
  return text;
}

// The helpers build whole messages, not fragments, so a change to the editor's wording or
// punctuation has to be made here too.
class OddFiles : public SkinTest {
 protected:
  // Both values go into one arg call, which fills the places in a single pass. A "%1" or "%2"
  // inside a file name would therefore not be replaced again.
  QString Head(const QString& file, const QString& rest) {
    return QStringLiteral("Der Skin %1 kann nicht geöffnet werden: %2.")
        .arg(vk::Quoted(QFileInfo(file).fileName()), rest);
  }
  QString SaveHead(const QString& file, const QString& rest) {
    // A name longer than a message shows is cut in the middle.
    return QStringLiteral("Der Skin %1 kann nicht gespeichert werden: %2.")
        .arg(vk::Quoted(QFileInfo(file).fileName()), rest);
  }
  // Gives only the path that the demo plan assigns to the slot. Tests move these files or put
  // pipes and links in their place, so what lies there depends on the steps before.
  QString Bitmap(int slot) {
    return QFileInfo(DemoFile).absolutePath() + QLatin1Char('/') +
           Plan.Bitmaps[static_cast<std::size_t>(slot)].FileName;
  }
};

TEST_F(OddFiles, SkinsThatCannotOpenSayWhyAndChangeNothing) {
  // A skin is open before the first case, so "nothing changed" is measured against a filled form
  // rather than an empty one.
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const QString dir = QFileInfo(DemoFile).absolutePath() + QLatin1Char('/');
  const std::string demo = ReadBytes(DemoFile);
  // The fixed seed gives the same noise in every run, so a failure can be repeated.
  std::mt19937 random(99u);
  std::string noise(4000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const QString notASkin = QStringLiteral("die Datei ist kein Wellfang-Skin (sie hat keinen Abschnitt dlg_main)");

  struct Case {
    const char* Name;
    std::function<std::optional<QString>()> Make;  // the skin file to open; nothing skips the case
    QString Reason;
  };
  // The order of the cases matters. Each Make runs only when its turn comes, and the last two
  // replace pictures of the demo skin itself, after which DemoFile no longer opens. Cases that
  // need intact pictures belong before them.
  const std::vector<Case> cases = {
      {"pipe", [&] { return MakePipe(dir + "pipe.zrk"); }, QStringLiteral("das ist keine gewöhnliche Datei")},
      {"device", [&] { return MakeDevice(dir + "null.zrk"); }, QStringLiteral("das ist keine gewöhnliche Datei")},
      {"loop of links", [&] { return MakeLoop(dir + "loop.zrk"); },
       QStringLiteral("das ist eine Schleife symbolischer Verknüpfungen")},
      {"text",
       [&] {
         WriteBytes(dir + "text.zrk", "Einkaufsliste\r\nBrot = 2\r\n");
         return dir + "text.zrk";
       },
       notASkin},
      {"random bytes",
       [&] {
         WriteBytes(dir + "noise.zrk", noise);
         return dir + "noise.zrk";
       },
       notASkin},
      {"a bitmap",
       [&] {
         // Slot 19 is still an ordinary bitmap here; a later case turns it into a pipe.
         WriteBytes(dir + "bild.zrk", ReadBytes(Bitmap(19)));
         return dir + "bild.zrk";
       },
       notASkin},
      {"empty",
       [&] {
         WriteBytes(dir + "leer.zrk", "");
         return dir + "leer.zrk";
       },
       notASkin},
      {"section behind a byte-order mark",
       [&] {
         // The header has to go so that the mark sits directly before [dlg_main] and hides it.
         // With a header line in between, the mark would touch only that line and the skin would
         // open, as ByteOrderMarkStaysFirstAndTheHeaderOnce shows.
         WriteBytes(dir + "bom.zrk", "\xEF\xBB\xBF" + WithoutHeader(demo));
         return dir + "bom.zrk";
       },
       QStringLiteral("die Datei beginnt mit einer Byte-Order-Mark (UTF-8), hinter der der Abschnitt dlg_main nicht "
                      "erkannt wird")},
      {"empty picture value",
       [&] {
         WriteBytes(dir + "wert.zrk", SetKey(demo, "btn_stop", "bitmap_up", ""));
         return dir + "wert.zrk";
       },
       QStringLiteral("Abschnitt btn_stop: der Schlüssel bitmap_up nennt keinen Dateinamen")},
      {"bitmap is a pipe",
       [&] {
         MakePipe(Bitmap(19));
         return DemoFile;
       },
       QStringLiteral("Abschnitt dlg_main, Schlüssel bitmap1: die Datei „%1“ ist keine gewöhnliche Datei")
           .arg(Plan.Bitmaps[19].FileName)},
      // Loaded before the pipe of the case above.
      {"bitmap is a loop of links",
       [&] {
         MakeLoop(Bitmap(18));
         return DemoFile;
       },
       QStringLiteral("Abschnitt dlg_main, Schlüssel bitmap0: die Datei „%1“ ist eine Schleife symbolischer "
                      "Verknüpfungen")
           .arg(Plan.Bitmaps[18].FileName)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<QString> file = MadeOrNoted(c.Name, c.Make);
    if (!file) continue;
    // Taken anew for each case, so a change is blamed on the case that caused it.
    const Snapshot before = Take(*Form);
    EXPECT_EQ(Joined(Open(*Form, *file)), Joined(Head(*file, c.Reason)));
    EXPECT_EQ(Take(*Form), before);
  }
}

TEST_F(OddFiles, TargetsThatCannotBeSavedOntoStayAsTheyWere) {
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  // Beside the skin's pictures, so that nothing is copied; a file that holds a
  // NUL byte is no such target: a save replaces whatever the file held.
  const QString out = QFileInfo(DemoFile).absolutePath() + QLatin1Char('/');
  struct Case {
    const char* Name;
    std::function<std::optional<QString>()> Make;
    QString Reason;
  };
  // The long name has 252 + 4 = 256 bytes, one more than the usual Linux limit of 255. No file is
  // made for it, so its type is 0 before and after the save.
  const std::vector<Case> cases = {
      {"pipe", [&] { return MakePipe(out + "pipe.zrk"); }, QStringLiteral("das ist keine gewöhnliche Datei")},
      {"device", [&] { return MakeDevice(out + "null.zrk"); }, QStringLiteral("das ist keine gewöhnliche Datei")},
      {"loop of links", [&] { return MakeLoop(out + "loop.zrk"); },
       QStringLiteral("das ist eine Schleife symbolischer Verknüpfungen")},
      {"name too long", [&] { return out + QString(252, u'n') + ".zrk"; }, QStringLiteral("der Name ist zu lang")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<QString> file = MadeOrNoted(c.Name, c.Make);
    if (!file) continue;
    const mode_t type = TypeOf(*file);
    const std::string bytes = type == S_IFREG ? ReadBytes(*file) : std::string();
    // Listed after the case's own file is made, so that file counts as present. QDir::System is
    // needed for pipes and devices to appear, and Hidden for a temporary file whose name starts
    // with a dot.
    const QStringList entries =
        QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(Joined(Save(*Form, *file)), Joined(SaveHead(*file, c.Reason)));
    // A save that renamed a new file over the target would turn the pipe, device or link into an
    // ordinary file.
    EXPECT_EQ(TypeOf(*file), type);
    if (type == S_IFREG) {
      EXPECT_EQ(ReadBytes(*file), bytes);
    }
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
  }
}

TEST_F(OddFiles, OpenedSkinHoldingANulIsNotCutShortBySavingOntoIt) {
  // The length 1 is needed: built from the bare literal, the string would end at the NUL and be
  // empty.
  const std::string bytes = ReadBytes(DemoFile) + std::string("\0", 1) + "[other]\r\nimportant=1\r\n";
  WriteBytes(DemoFile, bytes);
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  EXPECT_EQ(Save(*Form, DemoFile),
            std::vector<QString>{SaveHead(DemoFile, QStringLiteral("die geöffnete Datei enthält ein NUL-Byte; was "
                                                                   "dahinter steht, ginge beim Speichern verloren"))});
  // Compares the part behind the NUL as well, which is what a save from the opened contents would
  // drop.
  EXPECT_EQ(ReadBytes(DemoFile), bytes);
}

TEST_F(OddFiles, EveryLegalNameSaves) {
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const QString folder = QFileInfo(DemoFile).absolutePath() + QLatin1Char('/');
  // For 255 the name is 251 letters and ".zrk", the longest that usual Linux file systems take. A
  // temporary name made by adding to it would no longer fit, so the save must manage without one.
  for (int length : {236, 255}) {
    SCOPED_TRACE(length);
    const QString file = folder + QString(length - 4, u'k') + QStringLiteral(".zrk");
    ASSERT_TRUE(Save(*Form, file).empty());
    // The exact count shows that the skin was written whole under either name.
    EXPECT_EQ(CrLfLines(ReadBytes(file)).size(), 541u);
    TForm1 again(Dialogs);
    EXPECT_TRUE(Open(again, file).empty());
  }
}

// Runs `work` in a child that is killed after ten seconds; returns its text.
std::string InChild(const std::function<std::string()>& work) {
  // The work reports through its returned text, because failed expectations inside the child would
  // not reach the parent's test result. Signal handlers, limits and user ids that it sets end with
  // the child. A death by signal becomes text too, so the comparison that fails says what
  // happened.
  const TChildResult child = RunInChild(work, 10);
  if (WIFSIGNALED(child.Status))
    return "killed by signal " + std::to_string(WTERMSIG(child.Status)) + " (it waited on the pipe)";
  return child.Text;
}

TEST_F(OddFiles, PipesWithoutWriterNeverBlock) {
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const editor::SaveInput input = editor::SaveInputOf(Form->Document());
  const QString pipe = Temp.filePath(QStringLiteral("leer.zrk"));
  ASSERT_EQ(::mkfifo(Native(pipe).constData(), 0644), 0);
  EXPECT_EQ(InChild([&] {
              QString error;
              editor::LoadSkin(pipe, error);
              return error.toStdString();
            }),
            "Der Skin „leer.zrk“ kann nicht geöffnet werden: das ist keine gewöhnliche Datei.");
  EXPECT_EQ(InChild([&] {
              try {
                vk::LoadPicture(pipe);
                return std::string("loaded");
              } catch (const vk::EPictureError& e) {
                return e.Reason.toStdString();
              }
            }),
            "die Datei „leer.zrk“ ist keine gewöhnliche Datei");
  EXPECT_EQ(InChild([&] {
              const std::optional<QString> error = editor::SaveSkinFile(pipe, input);
              return error ? error->toStdString() : std::string("saved");
            }),
            "Der Skin „leer.zrk“ kann nicht gespeichert werden: das ist keine gewöhnliche Datei.");
  EXPECT_EQ(TypeOf(pipe), static_cast<mode_t>(S_IFIFO));
}

TEST_F(OddFiles, ChosenPipeIsRefusedByThePictureDialog) {
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  Form->Document().SelectOnly(4);
  const QString pipe = MakePipe(Temp.filePath(QStringLiteral("neu.bmp")));
  const Snapshot before = Take(*Form);
  // The dialog's answer has to be queued before the double click that asks for it.
  Dialogs.Pictures.push_back(pipe);
  Form->PreviewDblClick(skin::State::Do, Form->Preview(skin::State::Do));
  // The message names the full path first and then, in the reason, the file name alone.
  EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("Das Bild „%1“ kann nicht geladen werden: die Datei "
                                                       "„neu.bmp“ ist keine gewöhnliche Datei.")
                                            .arg(pipe)});
  EXPECT_EQ(Take(*Form), before);
}

TEST_F(OddFiles, ASaveStoresOnce) {
  // Each attempt to write the skin beyond the size limit raises SIGXFSZ once.
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const editor::SaveInput input = editor::SaveInputOf(Form->Document());
  const QString file = QFileInfo(DemoFile).absolutePath() + QStringLiteral("/voll.zrk");
  const std::string result = InChild([&] {
    static volatile sig_atomic_t attempts = 0;
    std::signal(SIGXFSZ, [](int) { attempts = attempts + 1; });
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::optional<QString> error = editor::SaveSkinFile(file, input);
    return std::to_string(attempts) + " " + (error ? error->toStdString() : std::string("saved"));
  });
  EXPECT_EQ(result, "1 Der Skin „voll.zrk“ kann nicht gespeichert werden: der Datenträger ist voll.");
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(OddFiles, FileInAReadOnlyFolderIsSavedInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "handing the folder to another user needs root";
  // The skin and its pictures in the folder, so that the save copies nothing.
  ASSERT_TRUE(Open(*Form, WriteSkin(QStringLiteral("ro"))).empty());
  const editor::SaveInput input = editor::SaveInputOf(Form->Document());
  const QString folder = Temp.filePath(QStringLiteral("ro"));
  const QString file = folder + QStringLiteral("/alt.zrk");
  WriteBytes(file, "[dlg_main]\r\nbmp_offset0=7\r\n");
  ::chmod(Native(Temp.path()).constData(), 0755);
  ::chmod(Native(folder).constData(), 0555);
  ::chmod(Native(file).constData(), 0666);
  const std::string result = InChild([&] {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::string("no user 65534");
    const std::optional<QString> error = editor::SaveSkinFile(file, input);
    return error ? error->toStdString() : std::string("saved");
  });
  ::chmod(Native(folder).constData(), 0755);
  EXPECT_EQ(result, "saved");
  EXPECT_NE(ReadBytes(file).find("[btn_exit]"), std::string::npos);
  EXPECT_FALSE(
      QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).contains(QStringLiteral(".tmp")));
}

TEST_F(OddFiles, ChosenNamesASkinCannotKeepAreRefused) {
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  Form->Document().SelectOnly(4);
  const QString folder = Temp.filePath(QStringLiteral("wahl/"));
  QDir().mkpath(folder);
  // A real bitmap, so the refusals below can come only from the name.
  const std::string bitmap = ReadBytes(Bitmap(40));
  struct Case {
    QString Name;
    QString Reason;
  };
  const QString separator =
      QStringLiteral("enthält „%1“, das eine Skin-Datei als Trennzeichen vor dem Dateinamen liest");
  const QString blank =
      QStringLiteral("beginnt oder endet mit einem Leerzeichen, das beim Lesen der Skin-Datei verloren ginge");
  // Linux allows all of these names, so the files really exist and could be loaded. They are
  // refused because the name would not survive being written to a skin and read back; a tab at the
  // edge counts as a blank.
  for (const Case& c : {Case{QStringLiteral("neu:exit_do.bmp"), separator.arg(QStringLiteral(":"))},
                        Case{QStringLiteral("neu\\exit_do.bmp"), separator.arg(QStringLiteral("\\"))},
                        Case{QStringLiteral("neu\nzeile.bmp"),
                             QStringLiteral("enthält einen Zeilenumbruch, der die Zeile der Skin-Datei teilen würde")},
                        Case{QStringLiteral(" vorn.bmp"), blank}, Case{QStringLiteral("hinten.bmp "), blank},
                        Case{QStringLiteral("\ttab.bmp"), blank}}) {
    SCOPED_TRACE(c.Name.toStdString());
    WriteBytes(folder + c.Name, bitmap);
    const Snapshot before = Take(*Form);
    Dialogs.Errors.clear();
    Dialogs.Pictures.push_back(folder + c.Name);
    Form->PreviewDblClick(skin::State::Do, Form->Preview(skin::State::Do));
    EXPECT_EQ(Joined(Dialogs.Errors),
              Joined(QStringLiteral("Das Bild „%1“ kann nicht verwendet werden: der Dateiname „%2“ %3.")
                         .arg(folder + c.Name, c.Name, c.Reason)));
    EXPECT_EQ(Take(*Form), before);
  }
  // A name with blanks inside is kept.
  WriteBytes(folder + "mit blank.bmp", bitmap);
  // Only the edges matter for blanks: the same bitmap under a name with one inside is taken
  // without a message.
  Dialogs.Errors.clear();
  Dialogs.Pictures.push_back(folder + "mit blank.bmp");
  Form->PreviewDblClick(skin::State::Do, Form->Preview(skin::State::Do));
  EXPECT_TRUE(Dialogs.Errors.empty());
}

TEST_F(OddFiles, ValuesWithSubfoldersKeepThem) {
  const QString dir = QFileInfo(DemoFile).absolutePath() + QLatin1Char('/');
  QDir().mkpath(dir + "sub");
  const demo::DemoBitmap& background = Plan.Bitmaps[19];
  const demo::DemoBitmap& exitUp = Plan.Bitmaps[static_cast<std::size_t>(skin::ElementByIndex(4)->FirstSlot)];
  const demo::DemoBitmap& exitDo = Plan.Bitmaps[static_cast<std::size_t>(skin::ElementByIndex(4)->FirstSlot + 1)];
  // The background now exists only in the subfolder, so opening fails unless the folder in the
  // value is followed.
  QFile::rename(Bitmap(19), dir + "sub/" + background.FileName);
  // This picture lies in both places, so opening would work either way; the check after saving
  // shows that the folder was not dropped.
  QFile::copy(dir + exitUp.FileName, dir + "sub/" + exitUp.FileName);
  std::string text = ReadBytes(DemoFile);
  text = SetKey(text, "dlg_main", "bitmap1", "sub/" + background.Value.toStdString());
  text = SetKey(text, "btn_exit", "bitmap_up", "sub/" + exitUp.Value.toStdString());
  // The backslash form names a folder that holds no such file. The skin still opens, with the
  // picture beside it, and the save writes the bare name.
  text = SetKey(text, "btn_exit", "bitmap_do", "sub\\" + exitDo.Value.toStdString());
  WriteBytes(DemoFile, text);
  ASSERT_TRUE(Open(*Form, DemoFile).empty());

  // Saved in the same folder, so values relative to it still point to the same files.
  const QString copy = dir + "kopie.zrk";
  ASSERT_TRUE(Save(*Form, copy).empty());
  std::vector<std::string> lines = CrLfLines(ReadBytes(copy));
  // An untouched slot keeps the text of its value, which is why Value is expected here and
  // FileName after SetSlot below.
  EXPECT_EQ(ValueIn(lines, "dlg_main", "bitmap1"), "sub/" + background.Value.toStdString());
  EXPECT_EQ(ValueIn(lines, "btn_exit", "bitmap_up"), "sub/" + exitUp.Value.toStdString());
  EXPECT_EQ(ValueIn(lines, "btn_exit", "bitmap_do"), exitDo.Value.toStdString());
  TForm1 again(Dialogs);
  EXPECT_TRUE(Open(again, copy).empty());

  // A chosen file is saved with its own name, wherever it lies.
  Form->Document().SetSlot(19, dir + "sub/" + background.FileName);
  ASSERT_TRUE(Save(*Form, copy).empty());
  lines = CrLfLines(ReadBytes(copy));
  EXPECT_EQ(ValueIn(lines, "dlg_main", "bitmap1"), background.FileName.toStdString());
}

// A skin that begins with a UTF-8 byte-order mark (a header or comment line
// behind it, else its first section would be hidden) keeps the mark as its
// first bytes and gets the header line once, behind the mark.
TEST_F(OddFiles, ByteOrderMarkStaysFirstAndTheHeaderOnce) {
  const std::string mark = "\xEF\xBB\xBF";
  // The body starts at [dlg_main], so each first line put before it is the only line between the
  // mark and that section.
  const std::string body = WithoutHeader(ReadBytes(DemoFile));
  const QString file = QFileInfo(DemoFile).absolutePath() + QStringLiteral("/bom.zrk");
  for (const std::string& first : {std::string("PP_ZRK = Velkar Skin"), std::string("; Kommentar")}) {
    SCOPED_TRACE(first);
    WriteBytes(file, mark + first + "\r\n" + body);
    TForm1 form(Dialogs);
    ASSERT_TRUE(Open(form, file).empty());
    // Saves onto the opened file first and then under a new name, since both have to treat the
    // mark alike.
    for (const QString& target : {file, file + QStringLiteral(".neu.zrk")}) {
      ASSERT_TRUE(Save(form, target).empty());
      const std::string saved = ReadBytes(target);
      EXPECT_EQ(saved.rfind(mark + "PP_ZRK = Velkar Skin\r\n", 0), 0u);
      // The search starts at 1 to pass over the mark at 0; a second mark anywhere else is an
      // error.
      EXPECT_EQ(saved.find(mark, 1), std::string::npos);
      // The mark takes bytes 0 to 2 and the header's PP_ZRK bytes 3 to 8, so a search from 10
      // finds only a repeated header.
      EXPECT_EQ(saved.find("PP_ZRK", 10), std::string::npos);
      if (first[0] == ';') {
        // The leading line break is the end of the header line, so this also fixes the order:
        // header, comment, section.
        EXPECT_NE(saved.find("\r\n; Kommentar\r\n[dlg_main]\r\n"), std::string::npos);
      }
      const std::vector<std::string> lines = CrLfLines(saved);
      // Whole lines are compared, so a section line with the mark stuck to it would not count, and
      // a second copy added by the save would give 2.
      EXPECT_EQ(std::count(lines.begin(), lines.end(), "[dlg_main]"), 1);
    }
  }
}

TEST(SystemReasons, UsualReasonsAreGerman) {
  // These texts end up inside the messages that the tests above compare whole, such as the one for
  // a name that is too long. EXPECT_EQ lets the remaining pairs run after one fails.
  for (auto [error, text] :
       std::initializer_list<std::pair<int, const char*>>{{ENAMETOOLONG, "der Name ist zu lang"},
                                                          {ENOSPC, "der Datenträger ist voll"},
                                                          {EROFS, "der Datenträger ist schreibgeschützt"},
                                                          {EACCES, "keine Berechtigung"},
                                                          {EIO, "Ein-/Ausgabefehler beim Zugriff auf den Datenträger"},
                                                          {EMLINK, "zu viele Verknüpfungen"}})
    EXPECT_EQ(vk::SystemReason(error).toStdString(), text);
}

}  // namespace
