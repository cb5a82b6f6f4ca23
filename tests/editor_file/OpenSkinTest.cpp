// Opening a skin: everything lands where the skin says, and a skin that cannot
// be opened completely changes nothing at all.

#include <sys/wait.h>
#include <QDir>
#include <QFile>
#include <QSet>
#include <functional>

#include "SkinFixture.h"
#include "editor/files/LoadSkin.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "tests/support/Child.h"
#include "toolkit/FindControl.h"

using namespace testing_support;

namespace {

// The four numbers go to QRect as x, y, width and height, not as two corner points, so the result
// compares directly with a widget's geometry().
QRect Rect(const demo::DemoRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

// Adds nothing to SkinTest except the suite name; the form, the dialogs, the plan and the demo
// file that the tests use come from the base fixture.
class OpenSkin : public SkinTest {};

TEST_F(OpenSkin, DemoSkinFillsEveryControlAndSlot) {
  // What the user had before stays: selection and name field; the number
  // fields show the selected element as this skin places it.
  Form->Field(editor::TField::grossX)->SetValue(7);
  Form->BitmapName()->setText(QStringLiteral("vorher"));
  Form->Document().SelectOnly(4);
  // Kept for the last check of this test: opening resolves paths against the skin's folder and
  // must not do so by moving the process's working directory.
  const QString cwd = QDir::currentPath();

  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const editor::TSkinDocument& state = Form->Document();
  // SkinDir() carries the trailing slash, and the slot paths below are formed by plain
  // concatenation onto it.
  const QString dir = QFileInfo(DemoFile).absolutePath() + QLatin1Char('/');
  EXPECT_EQ(state.SkinDir(), dir);
  EXPECT_EQ(state.SkinFile(), DemoFile);
  ASSERT_TRUE(state.SkinIni() && state.SkinCoords());

  for (int slot = 0; slot < skin::FixedSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    // One slot number indexes the plan, the document's BitmapPath() and the form's fixed images
    // alike. For these slots the document keeps the value just as the skin spells it, without the
    // folder; the element slots further down are expected with the folder in front.
    const demo::DemoBitmap& bitmap = Plan.Bitmaps[static_cast<std::size_t>(slot)];
    EXPECT_EQ(state.BitmapPath()[static_cast<std::size_t>(slot)], bitmap.Value);
    vk::TImage* image = Form->FixedImage(slot);
    EXPECT_EQ(image->Picture().size(), bitmap.Size);
    EXPECT_FALSE(image->isHidden());
  }
  // The menu bar's pieces fill ListPlayer too, sharing the decoded pixels.
  EXPECT_EQ(vk::Control<vk::TImage>(*Form, "Image1")->Picture().cacheKey(),
            vk::Control<vk::TImage>(*Form, "ImageLeft")->Picture().cacheKey());
  EXPECT_EQ(vk::Control<vk::TImage>(*Form, "Image2")->Picture().cacheKey(),
            vk::Control<vk::TImage>(*Form, "ImageCenter")->Picture().cacheKey());
  EXPECT_EQ(vk::Control<vk::TImage>(*Form, "Image3")->Picture().cacheKey(),
            vk::Control<vk::TImage>(*Form, "ImageRight")->Picture().cacheKey());
  // Backgrounds and list bitmaps take their pictures' sizes.
  for (vk::TImage* image : {vk::Control<vk::TImage>(*Form, "ImageP"), vk::Control<vk::TImage>(*Form, "ImageS"),
                            vk::Control<vk::TImage>(*Form, "ImageD"), vk::Control<vk::TImage>(*Form, "Listheader2"),
                            vk::Control<vk::TImage>(*Form, "List2"), vk::Control<vk::TImage>(*Form, "Listheader3h"),
                            vk::Control<vk::TImage>(*Form, "List3h")})
    EXPECT_EQ(image->size(), image->Picture().size()) << image->objectName().toStdString();

  // The schedule and description lists take left, top and width from ListPlayer but have a height
  // of their own, ScheduleListHeight. Only the player list uses the ListPlayer rectangle whole.
  const QRect lists(Plan.ListPlayer.Left, Plan.ListPlayer.Top, Plan.ListPlayer.Width, Plan.ScheduleListHeight);
  EXPECT_EQ(Form->ListPanel(skin::Page::Schedule)->geometry(), lists);
  EXPECT_EQ(Form->ListPanel(skin::Page::Description)->geometry(), lists);
  EXPECT_EQ(Form->ListPanel(skin::Page::Player)->geometry(), Rect(Plan.ListPlayer));
  // The casts give the braced list a single element type, which the range-based for needs in order
  // to deduce it.
  for (QWidget* list : {static_cast<QWidget*>(Form->ListPanel(skin::Page::Player)),
                        static_cast<QWidget*>(Form->ListPanel(skin::Page::Schedule)),
                        static_cast<QWidget*>(Form->ListPanel(skin::Page::Description))})
    EXPECT_FALSE(list->isHidden());

  for (const skin::SkinElement& element : skin::Elements) {
    SCOPED_TRACE(std::string(element.Section));
    for (QWidget* image : Form->PageImages(element)) {
      EXPECT_EQ(image->geometry(), Rect(demo::ElementRect(Plan, element)));
      EXPECT_FALSE(image->isHidden());
    }
    // Labels are checked for place and visibility only; everything below concerns bitmaps.
    if (element.IsLabel()) continue;
    // The lead page's image is the reference for the other pages. Equal cache keys show that the
    // pages share one decoded QImage, which equal sizes or even equal pixels would not prove.
    const QImage& lead = Form->PageImageAsImage(element, element.LeadPage)->Picture();
    EXPECT_EQ(lead.size(), Plan.Bitmaps[static_cast<std::size_t>(element.FirstSlot)].Size);
    for (skin::Page page : skin::AllPages) {
      // A null result means that the element has no image on this page, so there is nothing to
      // compare.
      if (vk::TImage* image = Form->PageImageAsImage(element, page)) {
        EXPECT_EQ(image->Picture().cacheKey(), lead.cacheKey());
      }
    }
    // An element's states occupy consecutive slots: a FirstSlot of 94 with a StateCount of 3 would
    // cover 94, 95 and 96.
    for (int s = 0; s < element.StateCount; ++s) {
      const auto slot = static_cast<std::size_t>(element.FirstSlot + s);
      EXPECT_EQ(state.BitmapPath()[slot], dir + Plan.Bitmaps[slot].Value);
    }
  }
  for (const QString& slot : state.BitmapPath()) EXPECT_FALSE(slot.isEmpty());
  // The selection stays: the previews show btn_exit's three states, da hidden.
  const skin::SkinElement& exitElement = *skin::ElementByIndex(4);
  for (skin::State s : skin::AllStates) EXPECT_EQ(Form->Preview(s)->isHidden(), !exitElement.SlotOf(s));
  // SlotOf() is dereferenced without a test, which holds only for the three states btn_exit has.
  // The da state has no slot, so adding it here would dereference an empty optional.
  for (skin::State s : {skin::State::Up, skin::State::Do, skin::State::Mo})
    EXPECT_EQ(Form->Preview(s)->PictureFile(), state.BitmapPath()[static_cast<std::size_t>(*exitElement.SlotOf(s))]);
  EXPECT_TRUE(vk::Control<QPushButton>(*Form, "Speichern")->isEnabled());
  EXPECT_TRUE(vk::Control<QCheckBox>(*Form, "Transparent1")->isEnabled());

  EXPECT_EQ(state.Selected(), 4);
  EXPECT_EQ(Form->BitmapName()->text(), QStringLiteral("Einen von 3 Bilder auswählen."));
  const QRect exit = Rect(demo::ElementRect(Plan, *skin::ElementByIndex(4)));
  // The fields are read back as one rectangle, so the 7 put into grossX before opening must have
  // given way to the skin's own width.
  EXPECT_EQ(QRect(Form->Field(editor::TField::PositionX)->Value(), Form->Field(editor::TField::PositionY)->Value(),
                  Form->Field(editor::TField::grossX)->Value(), Form->Field(editor::TField::grossY)->Value()),
            exit);
  EXPECT_EQ(QDir::currentPath(), cwd);
}

// Calls the loader directly, without a form, and compares the files it reports as decoded with the
// set worked out from the plan.
TEST_F(OpenSkin, DecodesEachDistinctFileOnce) {
  QString error;
  auto loaded = editor::LoadSkin(DemoFile, error);
  ASSERT_TRUE(loaded) << error.toStdString();
  QSet<QString> wanted;
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot)
    wanted.insert(Plan.Bitmaps[static_cast<std::size_t>(slot)].FileName);
  // Of an element's states only the first slot's picture is expected to be decoded; the others are
  // not loaded here. The set also folds together slots that name the same file.
  for (const skin::SkinElement& element : skin::Elements)
    if (!element.IsLabel()) wanted.insert(Plan.Bitmaps[static_cast<std::size_t>(element.FirstSlot)].FileName);
  QSet<QString> decoded;
  for (const QString& path : loaded->Decoded) decoded.insert(QFileInfo(path).fileName());
  // The set drops repeats, so equal sizes mean that no file name was decoded twice: three entries
  // with one repeat would give 3 against 2. The next check then compares the names themselves.
  EXPECT_EQ(loaded->Decoded.size(), static_cast<std::size_t>(decoded.size()));
  EXPECT_EQ(decoded, wanted);
}

TEST_F(OpenSkin, CancelAndReopenChangeNothing) {
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const Snapshot opened = Take(*Form);
  // An empty optional queued as the next answer of the skin dialog stands for the user cancelling
  // it.
  Dialogs.Skins.push_back(std::nullopt);
  Form->OpenClick(vk::Control<QPushButton>(*Form, "Open"));
  EXPECT_EQ(Take(*Form), opened);

  // The same skin again gives the same pages; only the readers are new.
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  Snapshot again = Take(*Form);
  EXPECT_EQ(again.Geometry, opened.Geometry);
  EXPECT_EQ(again.Slots, opened.Slots);
  EXPECT_EQ(again.Visible, opened.Visible);
}

// The skin's text, spelled as a person with another editor might leave it.
TEST_F(OpenSkin, ReadsOddSpellingDuplicatesAndDefaults) {
  // All edits are made on this copy in memory; the file is written back once, just before it is
  // opened.
  std::string text = ReadBytes(DemoFile);
  // Replaces the first occurrence only. A failed assertion leaves the lambda, not the test, so the
  // test would go on with the text unchanged.
  const auto replaceLine = [&](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  const skin::SkinElement& playElement = *skin::ElementByIndex(24);
  // Ties index 24 to the section name used in the text edits below, so a reordered element table
  // fails here and not in a confusing geometry check.
  ASSERT_EQ(playElement.Section, "btn_play");
  const QRect play = Rect(demo::ElementRect(Plan, playElement));
  replaceLine("[btn_play]\r\n", "  [ BTN_PLAY ]  \r\n");
  text = SetKey(text, "btn_exit", "position", "50,60");  // no ", 0, 0": top falls back to 0
  text = RemoveKey(text, "btn_exit", "bitmap_mo");       // a missing state bitmap stops nothing
  text = RemoveKey(text, "btn_stop", "bitmap_mo");
  text += "[btn_stop]\r\nposition=1,1, 0, 0\r\nbitmap_mo=zweite.bmp\r\n";  // only the first counts, per key
  // Lone LF line ends read the same.
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  // An indented, capitalised key line with spaces around "=".
  const std::size_t size = lf.find("size=", lf.find("BTN_PLAY"));
  const std::size_t end = lf.find('\n', size);
  // The search for the key began at the renamed header, which skips the size keys of earlier
  // sections. The replacement stops before the line feed, so the next line stays separate.
  lf.replace(size, end - size, "  SIZE = 24,18 ");
  WriteBytes(DemoFile, lf);

  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const QString dir = Form->Document().SkinDir();
  for (QWidget* image : Form->PageImages(playElement))
    EXPECT_EQ(image->geometry(), QRect(play.topLeft(), QSize(24, 18)));
  const skin::SkinElement& exit = *skin::ElementByIndex(4);
  EXPECT_EQ(Form->LeadImage(exit)->pos(), QPoint(50, 0));
  // Slot 32 is btn_exit's bitmap_mo, whose key was removed. The missing key reads as "0", so the
  // stored path is the folder plus "0", and the skin opens all the same.
  EXPECT_EQ(Form->Document().BitmapPath()[32], dir + "0");
  const skin::SkinElement& stop = *skin::ElementByIndex(25);
  // The first btn_stop section still has its position, so the 1,1 in the repeated section is
  // ignored.
  EXPECT_EQ(Form->LeadImage(stop)->geometry(), Rect(demo::ElementRect(Plan, stop)));
  // Slot 100 is btn_stop's bitmap_mo. The first section lost that key, so the repeated section
  // supplies it: duplicates are settled key by key, not section by section.
  EXPECT_EQ(Form->Document().BitmapPath()[100], dir + "zweite.bmp");
  EXPECT_TRUE(vk::Control<QPushButton>(*Form, "Speichern")->isEnabled());
}

// One way to spoil a skin, with the complaint expected for it. Break must run before the skin is
// opened; Message only builds text and touches no file.
struct BadSkin {
  const char* Name;
  // Breaks the skin in `folder` (holding demo.zrk); returns the file to open.
  std::function<QString(const QString& folder, const demo::DemoSkinPlan& plan)> Break;
  // The whole message, or its start when the reason comes from the picture loader.
  std::function<QString(const QString& folder, const demo::DemoSkinPlan& plan)> Message;
  // When false, ExpectMessage checks only the beginning of the message and its closing full stop.
  bool WholeMessage = true;
};

QString SkinIn(const QString& folder) { return folder + QStringLiteral("/demo.zrk"); }
// Fits only cases that open demo.zrk; those that open another file name spell out the whole
// sentence.
QString Head(const QString& rest) { return QStringLiteral("Der Skin „demo.zrk“ kann nicht geöffnet werden: ") + rest; }
// Uses FileName, the name on disk, whereas the expected messages quote Value, the spelling inside
// the skin.
QString BitmapFile(const QString& folder, const demo::DemoSkinPlan& plan, int slot) {
  return folder + QLatin1Char('/') + plan.Bitmaps[static_cast<std::size_t>(slot)].FileName;
}
void Edit(const QString& file, const std::function<std::string(std::string)>& edit) {
  WriteBytes(file, edit(ReadBytes(file)));
}

// The table is built on the first call and shared by both tests. Its rows hold functions instead
// of finished paths, so each test can apply them to its own folders.
const std::vector<BadSkin>& BadSkins() {
  static const std::vector<BadSkin> cases{
      {"SkinFileMissing", [](const QString& f, auto&) { return f + QStringLiteral("/fehlt.zrk"); },
       [](auto&, auto&) {
         return QStringLiteral("Der Skin „fehlt.zrk“ kann nicht geöffnet werden: die Datei fehlt.");
       }},
      {"SkinFileIsFolder",
       [](const QString& f, auto&) {
         QDir(f).mkdir(QStringLiteral("ordner.zrk"));
         return f + QStringLiteral("/ordner.zrk");
       },
       [](auto&, auto&) {
         return QStringLiteral("Der Skin „ordner.zrk“ kann nicht geöffnet werden: das ist ein Ordner, keine Datei.");
       }},
      {"EmptySkinFile",
       [](const QString& f, auto&) {
         WriteBytes(SkinIn(f), "");
         return SkinIn(f);
       },
       [](auto&, auto&) {
         return Head(QStringLiteral("die Datei ist kein Wellfang-Skin (sie hat keinen Abschnitt dlg_main)."));
       }},
      {"UpBitmapKeyMissing",
       [](const QString& f, auto&) {
         // An up bitmap is required, unlike bitmap_mo, whose absence does not stop a skin from
         // opening.
         Edit(SkinIn(f), [](std::string t) { return RemoveKey(t, "btn_stop", "bitmap_up"); });
         return SkinIn(f);
       },
       [](auto&, auto&) { return Head(QStringLiteral("Abschnitt btn_stop: der Schlüssel bitmap_up fehlt.")); }},
      {"LastUpBitmapFileMissing",
       [](const QString& f, auto& plan) {
         // The missing file belongs to the last up bitmap, so a loader that applied pictures as it
         // went would already have changed the form by the time it failed.
         QFile::remove(BitmapFile(f, plan, 180));
         return SkinIn(f);
       },
       [](auto&, auto& plan) {
         return Head(QStringLiteral("Abschnitt btn_goweb_description, Schlüssel bitmap_up: die Datei „%1“ fehlt.")
                         .arg(plan.Bitmaps[180].Value));
       }},
      {"ValueWithoutExtension",
       [](const QString& f, auto&) {
         Edit(SkinIn(f), [](std::string t) { return SetKey(t, "schedule_list", "bitmap_bg", "kachel"); });
         return SkinIn(f);
       },
       [](auto&, auto&) {
         return Head(QStringLiteral("Abschnitt schedule_list, Schlüssel bitmap_bg: die Datei „kachel“ "));
       },
       false},
      {"TruncatedBitmap",
       [](const QString& f, auto& plan) {
         const QString file = BitmapFile(f, plan, 19);
         const std::string bytes = ReadBytes(file);
         // Keeps the first third of the file, so a 900-byte bitmap would be cut to 300 bytes: the
         // file exists and can be read, but the picture is incomplete.
         WriteBytes(file, bytes.substr(0, bytes.size() / 3));
         return SkinIn(f);
       },
       [](auto&, auto& plan) {
         return Head(
             QStringLiteral("Abschnitt dlg_main, Schlüssel bitmap1: die Datei „%1“ ").arg(plan.Bitmaps[19].Value));
       },
       false},
      {"TextInsteadOfBitmap",
       [](const QString& f, auto& plan) {
         WriteBytes(BitmapFile(f, plan, 17), "kein Bild, nur Text\r\n");
         return SkinIn(f);
       },
       [](auto&, auto& plan) {
         return Head(QStringLiteral("Abschnitt player_view, Schlüssel bitmap_curpos: die Datei „%1“ ")
                         .arg(plan.Bitmaps[17].Value));
       },
       false},
      {"BitmapIsFolder",
       [](const QString& f, auto& plan) {
         const QString file = BitmapFile(f, plan, 94);
         // The file has to go first, because a folder cannot be created under a name that is
         // already taken.
         QFile::remove(file);
         QDir().mkdir(file);
         return SkinIn(f);
       },
       [](auto&, auto& plan) {
         return Head(
             QStringLiteral("Abschnitt btn_play, Schlüssel bitmap_up: die Datei „%1“ kann nicht gelesen werden.")
                 .arg(plan.Bitmaps[94].Value));
       }},
  };
  return cases;
}

void ExpectMessage(const std::vector<QString>& errors, const BadSkin& bad, const QString& expected) {
  // Exactly one message is allowed, and the assertion also guards errors[0]. On failure it leaves
  // only this helper, so the caller still compares its snapshots.
  ASSERT_EQ(errors.size(), 1u);
  if (bad.WholeMessage)
    EXPECT_EQ(errors[0], expected);
  else
    EXPECT_TRUE(errors[0].startsWith(expected) && errors[0].endsWith(QLatin1Char('.')))
        << errors[0].toStdString() << "\nexpected to begin with\n"
        << expected.toStdString();
}

TEST_F(OpenSkin, BadSkinAfterGoodOneChangesNothing) {
  for (std::size_t i = 0; i < BadSkins().size(); ++i) {
    const BadSkin& bad = BadSkins()[i];
    SCOPED_TRACE(bad.Name);
    // The good skin is opened again for each case, so every comparison starts from a fully loaded
    // form, whatever the case before it did.
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
    Form->Document().SelectOnly(12);
    const Snapshot before = Take(*Form);
    // Each case gets a skin folder of its own, bad0, bad1 and so on, so the damage reaches neither
    // the next case nor DemoFile.
    const QString folder = Temp.filePath(QStringLiteral("bad%1").arg(i));
    WriteSkin(QFileInfo(folder).fileName());
    const QString file = bad.Break(folder, Plan);
    ExpectMessage(Open(*Form, file), bad, bad.Message(folder, Plan));
    EXPECT_EQ(Take(*Form), before);
  }
}

TEST_F(OpenSkin, BadFirstSkinLeavesEditorUnopened) {
  for (std::size_t i = 0; i < BadSkins().size(); ++i) {
    const BadSkin& bad = BadSkins()[i];
    SCOPED_TRACE(bad.Name);
    // A new window for each case, because the fixture's form would carry state from one case to
    // the next.
    TForm1 form(Dialogs);
    const Snapshot fresh = Take(form);
    const QString folder = Temp.filePath(QStringLiteral("bad%1").arg(i));
    WriteSkin(QFileInfo(folder).fileName());
    // Break is an argument of the inner Open call, so the skin is spoiled before it is opened.
    // Message may be evaluated before or after that, since it depends only on the plan.
    ExpectMessage(Open(form, bad.Break(folder, Plan)), bad, bad.Message(folder, Plan));
    Snapshot after = Take(form);
    // A fresh window's pictures are all null; only their identity may differ.
    after.Pictures = fresh.Pictures;
    EXPECT_EQ(after, fresh);
    EXPECT_FALSE(vk::Control<QPushButton>(form, "Speichern")->isEnabled());
    EXPECT_FALSE(form.Document().SkinIni());
  }
}

TEST_F(OpenSkin, UnreadableSkinFileIsNamed) {
  QFile::setPermissions(DemoFile, QFileDevice::WriteOwner);
  // Root reads every file: the window opens it as an ordinary user, who
  // reaches the skin's folder but may not read the file.
  const QFileDevice::Permissions reachable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther;
  for (const QString& folder : {Temp.path(), QFileInfo(DemoFile).absolutePath()})
    QFile::setPermissions(folder, reachable);
  const TChildResult child = RunAsOrdinaryUser([&] {
    QStringList said;
    for (const QString& error : Open(*Form, DemoFile)) said << error;
    said << (vk::Control<QPushButton>(*Form, "Speichern")->isEnabled() ? "Speichern an" : "Speichern aus");
    return said.join(QLatin1Char('\n')).toStdString();
  });
  ASSERT_TRUE(WIFEXITED(child.Status) && WEXITSTATUS(child.Status) == 0) << child.Status;
  EXPECT_EQ(QString::fromStdString(child.Text),
            Head(QStringLiteral("die Datei kann nicht gelesen werden.\nSpeichern aus")));
}

}  // namespace
