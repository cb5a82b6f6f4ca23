// Working beside an image program, through the real window on the demo skin:
// pictures and the skin file changed on disk, the skins opened last, and "Neu".

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "check/SkinCheck.h"
#include "editor/files/DiskWatch.h"
#include "editor/files/RecentSkins.h"
#include "editor/views/StatusBar.h"
#include "tests/editor_file/SkinFixture.h"
#include "tests/support/Bitmaps.h"
#include "toolkit/FindControl.h"

using namespace testing_support;

namespace {

const skin::SkinElement& ElementOf(std::string_view section) {
  for (const skin::SkinElement& e : skin::Elements)
    if (e.Section == section) return e;
  throw std::logic_error("no such element");
}
const skin::SkinElement& Exit() { return ElementOf("btn_exit"); }

QRgb ShownOn(QWidget* image) {
  const QImage picture = static_cast<vk::TImage*>(image)->Picture();
  return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
}

}  // namespace

class BesideImageEditor : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
  }
  // Waits until the disk watch has looked at the disk after a change.
  bool Swept() {
    QSignalSpy swept(Form->DiskWatch(), &editor::TDiskWatch::Swept);
    return swept.wait(3000);
  }
  QString Notice() const { return Form->StatusBar()->NoticeLabel()->text(); }
};

TEST_F(BesideImageEditor, APictureSavedAgainShowsOnEveryPageAndPreview) {
  const skin::SkinElement& exit = Exit();
  Form->Document().SelectOnly(exit.Index);
  const QString file = Form->Document().SlotFile(exit.FirstSlot);
  const QSize size = static_cast<vk::TImage*>(Form->LeadImage(exit))->Picture().size();
  struct Case {
    const char* how;
    QRgb colour;
  };
  for (const Case& c : {Case{"rewritten in place", qRgb(10, 200, 30)}, Case{"renamed over", qRgb(200, 20, 240)}}) {
    SCOPED_TRACE(c.how);
    if (std::string(c.how) == "renamed over") {
      WriteBmp(file + ".new", size, c.colour);
      ASSERT_EQ(::rename(QFile::encodeName(file + ".new").constData(), QFile::encodeName(file).constData()), 0);
    } else {
      WriteBmp(file, size, c.colour);
    }
    ASSERT_TRUE(Swept());
    for (QWidget* image : Form->PageImages(exit))
      EXPECT_EQ(ShownOn(image), c.colour) << image->objectName().toStdString();
    EXPECT_EQ(ShownOn(Form->Preview(skin::State::Up)), c.colour);
  }
  // Nothing to save, nothing to undo.
  EXPECT_TRUE(Form->Document().UndoStack().isClean());
  EXPECT_EQ(Form->Document().UndoStack().count(), 0);

  // Deleted: shown as missing, and the status bar names it.
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(Swept());
  for (QWidget* image : Form->PageImages(exit)) EXPECT_TRUE(static_cast<vk::TImage*>(image)->Picture().isNull());
  EXPECT_TRUE(Notice().contains(QFileInfo(file).fileName())) << Notice().toStdString();
}

// One watch serves every name of a file (a link to it), and the watcher
// signals under only one of them: each element showing it shows it anew.
TEST_F(BesideImageEditor, APictureRewrittenShowsAnewUnderEveryNameThatLinksToIt) {
  const skin::SkinElement& exit = Exit();
  const skin::SkinElement& minimize = ElementOf("btn_minimize");
  const QString file = Form->Document().SlotFile(exit.FirstSlot);
  const QString dir = QFileInfo(DemoFile).absolutePath() + QLatin1Char('/');
  ASSERT_TRUE(QFile::link(file, dir + "verweis_up.bmp"));
  WriteBytes(dir + "verweise.zrk",
             SetKey(ReadBytes(DemoFile), std::string(minimize.Section), "bitmap_up", "verweis_up.bmp"));
  ASSERT_TRUE(Open(*Form, dir + "verweise.zrk").empty());
  const QSize size = static_cast<vk::TImage*>(Form->LeadImage(exit))->Picture().size();
  for (const QRgb colour : {qRgb(10, 200, 30), qRgb(200, 20, 240)}) {
    WriteBmp(file, size, colour);
    ASSERT_TRUE(Swept());
    for (const skin::SkinElement* element : {&exit, &minimize})
      for (QWidget* image : Form->PageImages(*element))
        EXPECT_EQ(ShownOn(image), colour) << image->objectName().toStdString();
  }
}

TEST_F(BesideImageEditor, TheSkinFileChangedOutsideIsOpenedAgainUnlessThereAreUnsavedEdits) {
  const skin::SkinElement& exit = Exit();
  Form->Notebook()->SetPageIndex(1);
  Form->Document().SelectOnly(exit.Index);
  auto moveExitOnDisk = [&](const char* place) {
    const std::string text = SetKey(ReadBytes(DemoFile), "btn_exit", "position", place);
    QFile out(DemoFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.data(), qint64(text.size()));
  };

  // Nothing unsaved: opened again, page and selection kept.
  moveExitOnDisk("300, 40, 0, 0");
  ASSERT_TRUE(Swept());
  EXPECT_EQ(Form->Document().ElementRect(exit).topLeft(), QPoint(300, 40));
  EXPECT_EQ(Form->Notebook()->PageIndex(), 1);
  EXPECT_EQ(Form->Document().Selected(), exit.Index);
  EXPECT_TRUE(Notice().contains(QStringLiteral("neu geladen"))) << Notice().toStdString();

  // Unsaved edits: nothing reloaded; the save asks first.
  Form->Document().SetThingRect(exit.Index, QRect(310, 50, 64, 24));
  Form->Document().UndoStack().resetClean();
  moveExitOnDisk("400, 60, 0, 0");
  ASSERT_TRUE(Swept());
  EXPECT_EQ(Form->Document().ElementRect(exit).topLeft(), QPoint(310, 50));
  EXPECT_TRUE(Notice().contains(QStringLiteral("geändert"))) << Notice().toStdString();
  Dialogs.ChangedFileAnswers = {false};
  EXPECT_FALSE(Form->SaveOntoOpened());
  ASSERT_EQ(Dialogs.Questions.size(), 1);
  EXPECT_TRUE(Dialogs.Questions[0].contains(QStringLiteral("außerhalb von Velkar geändert")));
  EXPECT_NE(ReadBytes(DemoFile).find("400, 60"), std::string::npos);

  // A save of our own is no outside change.
  Dialogs.ChangedFileAnswers = {true};
  ASSERT_TRUE(Form->SaveOntoOpened());
  Form->Document().SetThingRect(exit.Index, QRect(320, 50, 64, 24));
  const QString before = Notice();
  ASSERT_TRUE(Swept());
  EXPECT_EQ(Form->Document().ElementRect(exit).topLeft(), QPoint(320, 50));
  EXPECT_EQ(Notice(), before);
}

// While an opening is shown, the views and the watch take the files the
// opening resolved from one listing of the skin's folder; they must be the
// files that each slot's name resolves to when asked on its own, whatever the
// form of the name.
TEST_F(BesideImageEditor, AnOpeningWatchesTheFilesItsNamesResolveToInEveryForm) {
  const QString dir = QFileInfo(DemoFile).absolutePath() + QLatin1Char('/');
  const std::string picture = ReadBytes(Form->Document().SlotFile(Exit().FirstSlot));
  std::vector<const skin::SkinElement*> buttons;
  for (const skin::SkinElement& e : skin::Elements)
    if (e.StateCount >= 2) buttons.push_back(&e);
  ASSERT_GE(buttons.size(), 8u);
  ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("unter")));
  ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("ordner")));
  ASSERT_TRUE(QFile::link(dir + "ordner", dir + "zeiger"));
  WriteBytes(dir + "anders_do.bmp", picture);
  WriteBytes(dir + "anders_up.bmp", picture);
  ASSERT_TRUE(QFile::link(dir + "anders_do.bmp", dir + "verweis_do.bmp"));
  ASSERT_TRUE(QFile::link(dir + "nirgends.bmp", dir + "kaputt_do.bmp"));
  WriteBytes(dir + "unter/tief_do.bmp", picture);
  WriteBytes(dir + "Zwei_do.bmp", picture);
  WriteBytes(dir + "ZWEI_DO.bmp", picture);
  const std::vector<std::pair<std::string, std::string>> values{
      {"bitmap_do", "ANDERS_DO.BMP"},       // one file differs in case
      {"bitmap_do", "verweis_do.bmp"},      // a link to a picture
      {"bitmap_do", "kaputt_do.bmp"},       // a link to nothing
      {"bitmap_do", "unter\\tief_do.bmp"},  // in a folder below
      {"bitmap_do", "zwei_do.bmp"},         // two files differ in case
      {"bitmap_up", "ANDERS_UP.BMP"},       // decoded by the opening
      {"bitmap_do", "ORDNER"},              // a folder is no file, whatever its case
      {"bitmap_do", "ZEIGER"},              // nor is a link to one
  };
  std::string text = ReadBytes(DemoFile);
  for (std::size_t i = 0; i < values.size(); ++i)
    text = SetKey(text, std::string(buttons[i]->Section), values[i].first, values[i].second);
  WriteBytes(dir + "formen.zrk", text);
  ASSERT_TRUE(Open(*Form, dir + "formen.zrk").empty());

  const editor::TSkinDocument& document = Form->Document();
  QStringList expected{document.SkinFile()};
  for (int slot = 0; slot < skin::SlotCount; ++slot) {
    if (document.Slot(slot).isEmpty()) continue;
    const QString file = document.SlotFile(slot);
    if (QFileInfo::exists(file) && !expected.contains(file)) expected << file;
  }
  for (const char* name : {"anders_do.bmp", "anders_up.bmp", "verweis_do.bmp", "unter/tief_do.bmp"})
    EXPECT_TRUE(expected.contains(dir + name)) << name;
  QStringList folders;
  for (const QString& file : expected)
    if (!folders.contains(QFileInfo(file).absolutePath())) folders << QFileInfo(file).absolutePath();
  QStringList watched = Form->DiskWatch()->WatchedFiles(), watchedFolders = Form->DiskWatch()->WatchedFolders();
  for (QStringList* list : {&expected, &watched}) list->sort();
  EXPECT_EQ(watched, expected);
  // Their folders, and the folders above them, which tell when one is renamed away.
  for (const QString& folder : folders) {
    EXPECT_TRUE(watchedFolders.contains(folder)) << folder.toStdString();
    EXPECT_TRUE(watchedFolders.contains(QFileInfo(folder).absolutePath())) << folder.toStdString();
  }
  for (const QString& folder : watchedFolders)
    EXPECT_TRUE(folders.contains(folder) ||
                std::any_of(folders.cbegin(), folders.cend(),
                            [&](const QString& f) { return QFileInfo(f).absolutePath() == folder; }))
        << folder.toStdString();
}

TEST(RecentSkins, NewestFirstAtMostEightAndDamagedListsIgnored) {
  QTemporaryDir dir;
  const QString settings = dir.filePath(QStringLiteral("velkar.conf"));
  editor::TRecentSkins recent(settings);
  EXPECT_TRUE(recent.Files().isEmpty());
  for (int i = 0; i < 10; ++i) recent.Add(dir.filePath(QStringLiteral("s%1.zrk").arg(i)));
  // What Add gives back is the list as it now stands.
  const QStringList added = recent.Add(dir.filePath(QStringLiteral("s5.zrk")));
  const QStringList files = recent.Files();
  EXPECT_EQ(added, files);
  ASSERT_EQ(files.size(), editor::TRecentSkins::Limit);
  EXPECT_EQ(files[0], dir.filePath(QStringLiteral("s5.zrk")));
  EXPECT_EQ(files[1], dir.filePath(QStringLiteral("s9.zrk")));
  EXPECT_EQ(files.last(), dir.filePath(QStringLiteral("s2.zrk")));
  EXPECT_EQ(files.count(dir.filePath(QStringLiteral("s5.zrk"))), 1);

  // Whatever else stands there (relative names, garbage) is passed over.
  {
    QSettings raw(settings, QSettings::NativeFormat);
    raw.setValue(QStringLiteral("Zuletzt/Skins"), QStringList{QStringLiteral("relativ.zrk"), dir.filePath("a.zrk")});
  }
  EXPECT_EQ(recent.Files(), QStringList{dir.filePath("a.zrk")});
  QFile garbage(settings);
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
  garbage.write("\xff\xfe[[[\n=\0\0", 9);
  garbage.close();
  EXPECT_NO_THROW(recent.Files());
  // A list that cannot be written (a file stands where its folder would be)
  // stays empty, says so to the caller and leaves that file alone.
  const QString blocker = WriteFile(dir, QStringLiteral("kein-ordner"), "eine Datei");
  editor::TRecentSkins nowhere(blocker + QStringLiteral("/velkar.conf"));
  EXPECT_TRUE(nowhere.Add(dir.filePath("b.zrk")).isEmpty());
  EXPECT_TRUE(nowhere.Files().isEmpty());
  EXPECT_EQ(ReadFile(blocker), QByteArray("eine Datei"));
}

TEST_F(BesideImageEditor, TheArrowOfOpenListsTheSkinsOpenedLastAndGreysMissingOnes) {
  const QString second = WriteSkin(QStringLiteral("zweiter"));
  ASSERT_TRUE(Open(*Form, second).empty());
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  ASSERT_TRUE(QFile::remove(second));
  QMenu* menu = Form->RecentMenu();
  QMetaObject::invokeMethod(menu, "aboutToShow");
  const QList<QAction*> actions = menu->actions();
  ASSERT_GE(actions.size(), 2);
  EXPECT_EQ(actions[0]->data().toString(), QFileInfo(DemoFile).absoluteFilePath());
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_EQ(actions[1]->data().toString(), QFileInfo(second).absoluteFilePath());
  EXPECT_FALSE(actions[1]->isEnabled());
  EXPECT_EQ(Dialogs.RecentSkins().value(0), QFileInfo(DemoFile).absoluteFilePath());
  EXPECT_EQ(vk::Control<QToolButton>(*Form, "OpenRecent")->accessibleName(), QStringLiteral("Zuletzt geöffnet"));
}

TEST_F(BesideImageEditor, NewWritesACompleteSkinFromTheTemplateAndOpensIt) {
  const QString templateFile = WriteSkin(QStringLiteral("vorlage"));
  Form->SetTemplateFolder(QFileInfo(templateFile).absolutePath());
  const QString target = Temp.filePath(QStringLiteral("neu/mein-skin.zrk"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));

  Dialogs.NewSkins = {target};
  Form->NeuClick(nullptr);
  ASSERT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join("\n").toStdString();
  EXPECT_EQ(Form->Document().SkinFile(), target);
  QString problem;
  const auto findings = check::CheckSkinFile(target, QStringLiteral("mein-skin.zrk"), problem);
  ASSERT_TRUE(findings) << problem.toStdString();
  EXPECT_EQ(check::CountOf(*findings).Errors, 0);
  // Saved unchanged, byte for byte the template's text.
  ASSERT_TRUE(Form->SaveOntoOpened());
  EXPECT_EQ(ReadBytes(target), ReadBytes(templateFile));
  EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files).size(),
            QDir(QFileInfo(templateFile).absolutePath()).entryList(QDir::Files).size());

  // Into the same folder again: nothing is replaced without the question.
  const std::string edited = SetKey(ReadBytes(target), "btn_exit", "position", "1, 1, 0, 0");
  {
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(edited.data(), qint64(edited.size()));
  }
  Dialogs.NewSkins = {target};
  Dialogs.ReplaceAnswers = {false};
  Form->NeuClick(nullptr);
  ASSERT_EQ(Dialogs.Questions.size(), 1);
  EXPECT_TRUE(Dialogs.Questions[0].contains(QStringLiteral("gibt es schon")));
  EXPECT_EQ(ReadBytes(target), edited);
}
