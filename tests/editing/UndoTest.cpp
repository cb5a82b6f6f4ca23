// Undo and redo of every kind of edit on the demo skin: each edit is one step;
// after undo the window and the saved skin are as before the edit, to the
// byte; after redo they are as after it.

#ifdef VELKAR_HAVE_DEMO_SKIN

#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <ostream>
#include <utility>

#include "UndoFixture.h"
#include "toolkit/FindControl.h"

namespace {

// One row of the table. The lambdas receive the fixture as its base type and cast it to EditKinds
// to reach the protected helpers.
struct EditCase {
  const char* name;
  // Selects what the edit needs first; nothing here counts as the edit.
  std::function<void(DemoSkinTest&, TForm1&)> prepare;
  std::function<void(DemoSkinTest&, TForm1&)> edit;
  // Compared to the letter: the tooltip must be "Rückgängig: " or "Wiederholen: " followed by this
  // text.
  const char* step;     // the step's name in the undo button's tooltip
  bool changesTheSave;  // a page background's size is not saved
};

// googletest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditKinds : public DemoSkinTest, public ::testing::WithParamInterface<EditCase> {
 public:
  // Public helpers for the case table.
  using DemoSkinTest::DragBy;
  using DemoSkinTest::Lead;
  using DemoSkinTest::NewBitmap;
  ScriptedDialogs& Dialogs() { return dialogs; }
};

void Select(TForm1&, QWidget* image) { QTest::mouseClick(image, Qt::LeftButton, {}, {1, 1}); }

// The casts to EditKinds hold because the one test that runs this table is a TEST_P of that class.
// Each edit must leave exactly one step, however many clicks, keys or moves it is made of.
const EditCase kEdits[] = {
    {"DragOnAnotherPage", [](DemoSkinTest& t, TForm1& f) { Select(f, static_cast<EditKinds&>(t).Lead("btn_exit")); },
     [](DemoSkinTest& t, TForm1& f) {
       auto& self = static_cast<EditKinds&>(t);
       // Element 4 is btn_exit. The drag takes its copy on the Schedule page, and the step must
       // still carry the element's name.
       self.DragBy(f.PageImage(*skin::ElementByIndex(4), skin::Page::Schedule), {2, 2}, {20, 10});
     },
     "btn_exit verschieben", true},
    {"DragAfterARightPress",
     [](DemoSkinTest& t, TForm1&) {
       // A right press selects and drags nothing: no step.
       static_cast<EditKinds&>(t).DragBy(static_cast<EditKinds&>(t).Lead("btn_zoom_1h"), {2, 2}, {-7, 30},
                                         Qt::RightButton);
     },
     [](DemoSkinTest& t, TForm1&) {
       // The same way as in the preparation, now with the left button, so the button alone decides
       // whether a step is made.
       auto& self = static_cast<EditKinds&>(t);
       self.DragBy(self.Lead("btn_zoom_1h"), {2, 2}, {-7, 30});
     },
     "btn_zoom_1h verschieben", true},
    {"DragScheduleLists", [](DemoSkinTest&, TForm1&) {},
     [](DemoSkinTest&, TForm1& f) {
       f.ListScheduleMouseDown(f.ListPanel(skin::Page::Schedule), vk::TMouseButton::mbLeft, {}, 3, 3);
       // Two moves between one press and one release: the step is made for the whole drag, not for
       // each move.
       f.ListScheduleMouseMove(f.ListPanel(skin::Page::Schedule), {}, 18, 8);
       f.ListScheduleMouseMove(f.ListPanel(skin::Page::Schedule), {}, 25, 9);
       f.Image05pMouseUp(f.ListPanel(skin::Page::Schedule), vk::TMouseButton::mbLeft, {}, 25, 9);
     },
     "Liste Schedule verschieben", true},
    {"WidthByArrows", [](DemoSkinTest& t, TForm1& f) { Select(f, static_cast<EditKinds&>(t).Lead("btn_desc_start")); },
     [](DemoSkinTest&, TForm1& f) {
       // Three clicks that have to merge, because the test allows a single step.
       for (int i = 0; i < 3; ++i) QTest::mouseClick(f.Field(editor::TField::grossX)->UpButton(), Qt::LeftButton);
     },
     "Breite von btn_desc_start ändern", true},
    {"HeightTyped", [](DemoSkinTest& t, TForm1& f) { Select(f, static_cast<EditKinds&>(t).Lead("btn_play")); },
     [](DemoSkinTest&, TForm1& f) {
       f.Field(editor::TField::grossY)->Edit()->selectAll();
       // The typed text replaces the selected one and takes effect key by key, first 7 and then
       // 71; both keys must end up in one step.
       QTest::keyClicks(f.Field(editor::TField::grossY)->Edit(), "71");
     },
     "Höhe von btn_play ändern", true},
    {"PositionByArrowKeys",
     [](DemoSkinTest& t, TForm1& f) { Select(f, static_cast<EditKinds&>(t).Lead("btn_goweb_description")); },
     [](DemoSkinTest&, TForm1& f) {
       QTest::keyClick(f.Field(editor::TField::PositionY)->Edit(), Qt::Key_Down);
       QTest::keyClick(f.Field(editor::TField::PositionY)->Edit(), Qt::Key_Down);
     },
     "btn_goweb_description verschieben", true},
    {"PlayerListHeight",
     [](DemoSkinTest&, TForm1& f) {
       // A press and release at the same point selects the list without dragging it.
       f.ListPlayerMouseDown(f.ListPanel(skin::Page::Player), vk::TMouseButton::mbLeft, {}, 1, 1);
       f.Image05pMouseUp(f.ListPanel(skin::Page::Player), vk::TMouseButton::mbLeft, {}, 1, 1);
       // Sets the height the list already has. This must not count as an edit, or the test stops
       // at its check for an empty history.
       f.Field(editor::TField::grossY)->SetValue(f.ListPanel(skin::Page::Player)->height());
     },
     [](DemoSkinTest&, TForm1& f) {
       f.Field(editor::TField::grossY)->SetValue(f.ListPanel(skin::Page::Player)->height() - 40);
     },
     "Höhe von Liste Player ändern", true},
    {"UpBitmapWithItsSize",
     [](DemoSkinTest& t, TForm1& f) { Select(f, static_cast<EditKinds&>(t).Lead("btn_schedule")); },
     [](DemoSkinTest& t, TForm1& f) {
       auto& self = static_cast<EditKinds&>(t);
       // The answer is queued before the double click that asks for it. Picture() holds geometry
       // as well as images, so a size that changes along with the picture has to come back in the
       // same undo.
       self.Dialogs().Pictures.push_back(self.NewBitmap("neu_up.bmp", {31, 19}, qRgb(1, 2, 3)));
       QTest::mouseDClick(f.Preview(skin::State::Up), Qt::LeftButton);
     },
     "Bild up von btn_schedule ersetzen", true},
    {"DaBitmap", [](DemoSkinTest& t, TForm1& f) { Select(f, static_cast<EditKinds&>(t).Lead("btn_refresh")); },
     [](DemoSkinTest& t, TForm1& f) {
       auto& self = static_cast<EditKinds&>(t);
       self.Dialogs().Pictures.push_back(self.NewBitmap("neu_da.bmp", {9, 9}, qRgb(4, 5, 6)));
       // Picture() also notes whether the da preview is shown, so undo must restore that along
       // with the image.
       QTest::mouseDClick(f.Preview(skin::State::Da), Qt::LeftButton);
     },
     "Bild da von btn_refresh ersetzen", true},
    {"MenuBarPieceAndItsCopy", [](DemoSkinTest&, TForm1&) {},
     [](DemoSkinTest& t, TForm1& f) {
       auto& self = static_cast<EditKinds&>(t);
       // Picture() reads Image1 to Image3 besides the fixed slots, so a copy that undo left behind
       // would make the comparison fail.
       self.Dialogs().Pictures.push_back(self.NewBitmap("links.bmp", {12, 40}, qRgb(7, 8, 9)));
       QTest::mouseDClick(vk::Control<vk::TImage>(f, "ImageLeft"), Qt::LeftButton);
     },
     "Menü Sicht links ersetzen", true},
    {"ListTileWithItsSize", [](DemoSkinTest&, TForm1&) {},
     [](DemoSkinTest& t, TForm1& f) {
       auto& self = static_cast<EditKinds&>(t);
       self.Dialogs().Pictures.push_back(self.NewBitmap("kachel.bmp", {16, 16}, qRgb(10, 11, 12)));
       QTest::mouseDClick(vk::Control<vk::TImage>(f, "List2"), Qt::LeftButton);
     },
     "Kachel Schedule-Liste ersetzen", true},
    {"PageBackground", [](DemoSkinTest&, TForm1&) {},
     [](DemoSkinTest& t, TForm1& f) {
       auto& self = static_cast<EditKinds&>(t);
       self.Dialogs().Pictures.push_back(self.NewBitmap("grund.bmp", {300, 200}, qRgb(13, 14, 15)));
       QTest::mouseDClick(vk::Control<vk::TImage>(f, "ImageP"), Qt::LeftButton, {}, {2, 2});
     },
     "Hintergrund Player ersetzen", true},
    {"PageBackgroundSize",
     [](DemoSkinTest&, TForm1& f) {
       QTest::mouseClick(vk::Control<vk::TImage>(f, "ImageS"), Qt::LeftButton, {}, {2, 2});
     },
     [](DemoSkinTest&, TForm1& f) {
       // The window changes but the saved bytes stay equal, hence the false below; the change is
       // still a step that can be undone.
       f.Field(editor::TField::grossX)->SetValue(f.Field(editor::TField::grossX)->Value() - 100);
     },
     "Breite von Hintergrund Schedule ändern", false},
};

// Takes the window and the saved bytes before and after the edit, then requires undo to give back
// the first pair and redo the second. Undo and redo go through the buttons, so their state and
// tooltips are tested as well.
TEST_P(EditKinds, IsOneStepThatUndoAndRedoTakeBackAndDoAgain) {
  const EditCase& c = GetParam();
  c.prepare(*this, *form);
  ASSERT_EQ(Stack().count(), 0) << "the preparation is no edit";
  const WindowPicture beforeWindow = Picture();
  const std::string before = SavedNow();

  c.edit(*this, *form);
  ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
  const WindowPicture afterWindow = Picture();
  const std::string after = SavedNow();
  // An edit that changed nothing would make the comparisons after undo pass without proving
  // anything.
  ASSERT_NE(afterWindow, beforeWindow);
  // Checks both directions: a case marked true must change the bytes, and one marked false must
  // leave them alone.
  EXPECT_EQ(after != before, c.changesTheSave);
  EXPECT_EQ(Stack().count(), 1);
  EXPECT_EQ(vk::Control<QPushButton>(*form, "Rueckgaengig")->toolTip(),
            QStringLiteral("Rückgängig: ") + QString::fromUtf8(c.step));
  EXPECT_TRUE(vk::Control<QPushButton>(*form, "Rueckgaengig")->isEnabled());
  EXPECT_FALSE(vk::Control<QPushButton>(*form, "Wiederholen")->isEnabled());

  QTest::mouseClick(vk::Control<QPushButton>(*form, "Rueckgaengig"), Qt::LeftButton);
  EXPECT_EQ(SavedNow(), before);
  EXPECT_EQ(Picture(), beforeWindow);
  EXPECT_FALSE(vk::Control<QPushButton>(*form, "Rueckgaengig")->isEnabled());
  EXPECT_EQ(vk::Control<QPushButton>(*form, "Wiederholen")->toolTip(),
            QStringLiteral("Wiederholen: ") + QString::fromUtf8(c.step));

  QTest::mouseClick(vk::Control<QPushButton>(*form, "Wiederholen"), Qt::LeftButton);
  EXPECT_EQ(SavedNow(), after);
  EXPECT_EQ(Picture(), afterWindow);
  // Redo moves along the history and adds nothing to it.
  EXPECT_EQ(Stack().count(), 1);
}

// The case name becomes the last part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Undo, EditKinds, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

using Undo = DemoSkinTest;

// A merge needs the same field and the same element. Four clicks on X make step one, the click on
// Y step two, and the click on Y for btn_play step three.
TEST_F(Undo, ArrowsInOneFieldOnOneThingMergeOtherwiseNot) {
  QWidget* exit = Lead("btn_exit");
  QWidget* play = Lead("btn_play");
  QTest::mouseClick(exit, Qt::LeftButton, {}, {1, 1});
  const QRect home = exit->geometry();
  for (int i = 0; i < 4; ++i) QTest::mouseClick(form->Field(editor::TField::PositionX)->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Stack().count(), 1);
  QTest::mouseClick(form->Field(editor::TField::PositionY)->UpButton(), Qt::LeftButton);  // another field
  EXPECT_EQ(Stack().count(), 2);
  QTest::mouseClick(play, Qt::LeftButton, {}, {1, 1});
  QTest::mouseClick(form->Field(editor::TField::PositionY)->UpButton(),
                    Qt::LeftButton);  // the same field, another element
  EXPECT_EQ(Stack().count(), 3);

  // The first undo takes back the step on btn_play, the second the Y step on btn_exit. What
  // remains is the merged X step, 4 to the right; the third undo removes all four clicks at once.
  Stack().undo();
  Stack().undo();
  EXPECT_EQ(exit->geometry(), home.translated(4, 0));
  Stack().undo();
  EXPECT_EQ(exit->geometry(), home);
  EXPECT_EQ(form->Field(editor::TField::PositionX)->Value(), home.x());
  // btn_play was selected last, so undo has to bring back the selection together with the place.
  EXPECT_EQ(form->Document().SelectedElement()->Section, "btn_exit");
}

// The width goes by +1, +2, +1 and back to 0. The merged step then changes nothing and has to
// leave the history, or the undo button would stay enabled for a step without effect.
TEST_F(Undo, ArrowsThatEndWhereTheyBeganLeaveNoStep) {
  QTest::mouseClick(Lead("btn_exit"), Qt::LeftButton, {}, {1, 1});
  QTest::mouseClick(form->Field(editor::TField::grossX)->UpButton(), Qt::LeftButton);
  QTest::mouseClick(form->Field(editor::TField::grossX)->UpButton(), Qt::LeftButton);
  QTest::mouseClick(form->Field(editor::TField::grossX)->DownButton(), Qt::LeftButton);
  QTest::mouseClick(form->Field(editor::TField::grossX)->DownButton(), Qt::LeftButton);
  EXPECT_EQ(Stack().count(), 0);
  EXPECT_FALSE(vk::Control<QPushButton>(*form, "Rueckgaengig")->isEnabled());
}

// Runs through clicks, a press without a move, and arrows with a background or nothing selected.
TEST_F(Undo, SelectingAndFieldsThatMoveNothingAddNoStep) {
  QTest::mouseClick(Lead("btn_exit"), Qt::LeftButton, {}, {1, 1});
  DragBy(Lead("btn_play"), {2, 2}, {0, 0});  // a press and release without a move
  QTest::mouseClick(vk::Control<vk::TImage>(*form, "ImageP"), Qt::LeftButton, {},
                    {2, 2});  // a page background: positions move nothing
  QTest::mouseClick(form->Field(editor::TField::PositionX)->UpButton(), Qt::LeftButton);
  QTest::mouseClick(vk::Control<vk::TImage>(*form, "ImageLeft"),
                    Qt::LeftButton);  // clears the selection and the fields
  QTest::mouseClick(form->Field(editor::TField::grossX)->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Stack().count(), 0);
}

TEST_F(Undo, CancelledOrFailedReplacementAddsNoStep) {
  QTest::mouseClick(Lead("btn_exit"), Qt::LeftButton, {}, {1, 1});
  // No picture is queued yet, which stands for cancelling. It reports no error: the two counted
  // below come from the broken file.
  QTest::mouseDClick(form->Preview(skin::State::Do), Qt::LeftButton);  // the dialog is cancelled
  QFile broken(dir.path() + "/andere/kaputt.bmp");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The content starts like a bitmap but no valid header follows, so the file can be opened and
  // the decoding fails. It is closed first so that the bytes are on disk when it is read.
  broken.write("BM nothing");
  broken.close();
  dialogs.Pictures.push_back(broken.fileName());
  QTest::mouseDClick(form->Preview(skin::State::Up), Qt::LeftButton);
  // Each double click takes one answer from the queue, so the same file is queued again for the
  // menu bar piece.
  dialogs.Pictures.push_back(broken.fileName());
  QTest::mouseDClick(vk::Control<vk::TImage>(*form, "ImageStream"), Qt::LeftButton);
  EXPECT_EQ(dialogs.Errors.size(), 2);
  EXPECT_EQ(Stack().count(), 0);
  // The fields still record their own changes afterwards.
  QTest::mouseClick(Lead("btn_exit"), Qt::LeftButton, {}, {1, 1});
  // A replacement that failed must not leave recording switched off or in a half-finished step.
  QTest::mouseClick(form->Field(editor::TField::grossY)->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Stack().count(), 1);
}

// Choosing again the picture a slot holds changes nothing: no step, so the
// step undone before it can still be done again.
TEST_F(Undo, ChoosingThePictureTheSlotHoldsAddsNoStep) {
  const QString first = NewBitmap("erstes.bmp", {31, 19}, qRgb(1, 2, 3));
  const QString second = NewBitmap("zweites.bmp", {31, 19}, qRgb(4, 5, 6));
  const std::pair<const char*, std::function<QWidget*()>> replaced[] = {
      {"state up, with its size",
       [&] {
         QTest::mouseClick(Lead("btn_schedule"), Qt::LeftButton, {}, {1, 1});
         return form->Preview(skin::State::Up);
       }},
      {"state do",
       [&] {
         QTest::mouseClick(Lead("btn_exit"), Qt::LeftButton, {}, {1, 1});
         return form->Preview(skin::State::Do);
       }},
      {"fixed", [&] { return vk::Control<vk::TImage>(*form, "ImageLeft"); }},
  };
  for (const auto& [name, target] : replaced) {
    SCOPED_TRACE(name);
    QWidget* picture = target();
    const auto choose = [&](const QString& file) {
      dialogs.Pictures.push_back(file);
      QTest::mouseDClick(picture, Qt::LeftButton);
    };
    choose(first);
    choose(second);
    Stack().undo();
    const int count = Stack().count();
    const QString undoText = vk::Control<QPushButton>(*form, "Rueckgaengig")->toolTip();
    choose(first);
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
    EXPECT_EQ(Stack().count(), count);
    EXPECT_EQ(Stack().index(), count - 1);
    EXPECT_EQ(vk::Control<QPushButton>(*form, "Rueckgaengig")->toolTip(), undoText);
    EXPECT_TRUE(vk::Control<QPushButton>(*form, "Wiederholen")->isEnabled());
  }
}

// Drags of one element do not merge: two drags make two steps, undo leaves one done, and the new
// drag drops the undone one and adds its own. That gives 2; merged drags would leave 1.
TEST_F(Undo, StepsUndoneAreReplacedByANewEdit) {
  QWidget* exit = Lead("btn_exit");
  DragBy(exit, {2, 2}, {10, 0});
  DragBy(exit, {2, 2}, {10, 0});
  QTest::mouseClick(vk::Control<QPushButton>(*form, "Rueckgaengig"), Qt::LeftButton);
  EXPECT_TRUE(vk::Control<QPushButton>(*form, "Wiederholen")->isEnabled());
  DragBy(exit, {2, 2}, {0, 10});
  EXPECT_FALSE(vk::Control<QPushButton>(*form, "Wiederholen")->isEnabled());
  EXPECT_EQ(Stack().count(), 2);
}

TEST_F(Undo, OpeningStartsAnEmptyHistory) {
  DragBy(Lead("btn_exit"), {2, 2}, {10, 0});
  ASSERT_EQ(Stack().count(), 1);
  // The drag left unsaved changes, so opening asks about them before it loads; both answers are
  // queued ahead of the click.
  dialogs.ChangesAnswers.push_back(vk::TChangesAnswer::Discard);
  dialogs.Skins.push_back(SkinFile());
  form->OpenClick(vk::Control<QPushButton>(*form, "Open"));
  EXPECT_EQ(Stack().count(), 0);
  EXPECT_FALSE(vk::Control<QPushButton>(*form, "Rueckgaengig")->isEnabled());
}

// Ctrl+Z and Ctrl+Shift+Z or Ctrl+Y act wherever the focus is, except in a
// number field that has been typed into: there they undo the typing.
TEST_F(Undo, ShortcutsWorkFromAnyFocusButTypedTextUndoesItself) {
  // Key presses reach shortcuts and focused fields reliably only in the active window.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QWidget* exit = Lead("btn_exit");
  const QRect home = exit->geometry();
  DragBy(exit, {2, 2}, {10, 5});
  ASSERT_EQ(Stack().count(), 1);

  vk::Control<QPushButton>(*form, "About")->setFocus();
  QTest::keyClick(vk::Control<QPushButton>(*form, "About"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(exit->geometry(), home);
  form->Notebook()->Tabs()->setFocus();
  QTest::keyClick(form->Notebook()->Tabs(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(exit->geometry(), home.translated(10, 5));
  QTest::keyClick(form->Notebook()->Tabs(), Qt::Key_Z, Qt::ControlModifier);
  // Undo followed by redo with the other shortcut ends where it began, with the drag done.
  QTest::keyClick(form->Notebook()->Tabs(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(exit->geometry(), home.translated(10, 5));

  // Arrows in a field leave no typing behind: the window's undo acts there.
  QTest::mouseClick(form->Field(editor::TField::PositionX)->UpButton(), Qt::LeftButton);
  form->Field(editor::TField::PositionX)->Edit()->setFocus();
  QTest::keyClick(form->Field(editor::TField::PositionX)->Edit(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(exit->geometry(), home.translated(10, 5));
  // The index counts the steps that are done. The undone arrow step is still in the stack, so
  // count() would not tell this.
  EXPECT_EQ(Stack().index(), 1);

  // Typing, then Ctrl+Z in the field: the text comes back, and with it the
  // width; the drag before stays done.
  QLineEdit* width = form->Field(editor::TField::grossX)->Edit();
  width->setFocus();
  const QString shown = width->text();
  width->selectAll();
  // One digit replaces the whole selected text, and the element takes the new width at once.
  QTest::keyClicks(width, "9");
  EXPECT_EQ(exit->width(), 9);
  QTest::keyClick(width, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(width->text(), shown);
  EXPECT_EQ(exit->width(), home.width());
  EXPECT_EQ(exit->pos(), home.topLeft() + QPoint(10, 5));
  // The drag is again the one step done: typing and taking the typing back leave no width step
  // behind.
  EXPECT_EQ(Stack().index(), 1);
}

}  // namespace

// The history holds replaced pictures by file, not by their pixels: after
// several replacements of a large background only the one shown takes memory;
// undo and redo bring each back from its file, and one whose file is gone
// since shows as missing.
TEST_F(Undo, ReplacedPicturesAreKeptByFileNotByPixels) {
  vk::TImage* background = vk::Control<vk::TImage>(*form, "ImageP");
  const QImage original = background->Picture().copy();  // a copy of our own, shared with nothing
  const QSize big(1200, 900);
  // At 4 bytes a pixel this is 4,320,000 bytes. Six pictures kept by pixel would need 25,920,000,
  // while the limit below is 8,640,000, which two large pictures alone already reach.
  const qint64 bigBytes = qint64(big.width()) * big.height() * 4;
  std::vector<QString> files;
  for (int i = 0; i < 6; ++i) {
    // The red part tells the files apart: 0, 40, 80, 120, 160 and 200 for i from 0 to 5.
    files.push_back(NewBitmap(QStringLiteral("grund%1.bmp").arg(i), big, qRgb(40 * i, 7, 9)));
    dialogs.Pictures.push_back(files.back());
    QTest::mouseDClick(background, Qt::LeftButton, {}, {2, 2});
  }
  // Replacements of the same background do not merge, so each file has its own step.
  ASSERT_EQ(Stack().count(), 6);
  ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
  const qint64 held = form->PictureCache().Bytes();
  // The last replacement's picture, and no earlier one, beside the skin's own.
  EXPECT_LT(held, bigBytes * 2);

  // Undoing step i shows file i - 1: red 160 after the first round, red 0 after the last. The
  // cache must not grow on the way, so each picture has to give up its memory when the next is
  // shown.
  for (int i = 5; i >= 1; --i) {
    form->Undo();
    EXPECT_EQ(background->Picture().pixel(0, 0), qRgb(40 * (i - 1), 7, 9)) << i;
    EXPECT_LE(form->PictureCache().Bytes(), held);
  }
  form->Undo();
  // The sixth undo returns to the skin's own picture. QImage compares the format too, so the copy
  // is converted to the format of the picture loaded again.
  EXPECT_EQ(background->Picture(), original.convertToFormat(background->Picture().format()));

  // A file that is gone by the time it is asked for again shows as missing.
  ASSERT_TRUE(QFile::remove(files[2]));
  form->Redo();
  form->Redo();
  EXPECT_EQ(background->Picture().pixel(0, 0), qRgb(40, 7, 9));
  form->Redo();
  EXPECT_TRUE(background->Picture().isNull());
  // The missing picture must not block the history: the next redo shows file 3, red 120.
  form->Redo();
  EXPECT_EQ(background->Picture().pixel(0, 0), qRgb(120, 7, 9));
  // Undo and redo show a missing picture as empty and open no error dialog.
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

#endif
