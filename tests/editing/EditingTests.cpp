#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <ostream>

#include "EditingFixture.h"
#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "skin/Catalogue.h"
#include "tests/support/BitmapCorpus.h"
#include "toolkit/FindControl.h"

using skin::Page;
using skin::State;

namespace {

// One pixel is enough, as colour is what tells the fixture's bitmaps apart. A missing picture
// gives 0, whose alpha is 0 too, so it can't equal a colour made by qRgb.
QRgb PixelOf(const vk::TImage* image) { return image->Picture().isNull() ? 0 : image->Picture().pixel(0, 0); }

}  // namespace

// ---- Selection and preview ----

struct SelectCase {
  int number;
  Page page;  // which copy is clicked
};

// GoogleTest finds this overload by the argument's type and uses it to name the case when a test
// fails.
void PrintTo(const SelectCase& c, std::ostream* os) { *os << "Image" << c.number << skin::PageLetter(c.page); }

class SelectFromCopy : public EditingTest, public ::testing::WithParamInterface<SelectCase> {};

// The copy clicked may be on any page, yet the fields are compared with the lead image, so the
// selection belongs to the element and not to the copy.
TEST_P(SelectFromCopy, FillsPreviewsFieldsAndHintFromTheLeadImage) {
  const auto [number, page] = GetParam();
  const skin::SkinElement& e = Element(number);
  // A four-state element first, so that every preview has something to replace.
  Click(Image(24, Page::Player));

  Click(Image(number, page));

  EXPECT_EQ(form->Document().Selected(), e.Index);
  EXPECT_EQ(Fields(), form->LeadImage(e)->geometry());
  for (int s = 0; s < e.StateCount; ++s)
    EXPECT_EQ(PixelOf(form->Preview(State(s))), MarkOf(number, s)) << "state " << s;
  EXPECT_EQ(form->Preview(skin::State::Da)->isVisible(), e.StateCount == 4);
  // A three-state selection hides the fourth preview without clearing it. After the click on
  // element 24 it still holds that element's da, the colour (96, 190, 90).
  if (e.StateCount == 3) {
    EXPECT_EQ(PixelOf(form->Preview(skin::State::Da)), MarkOf(24, 3)) << "da keeps its picture";
  }
  EXPECT_EQ(form->BitmapName()->text(), e.StateCount == 4 ? QStringLiteral("Einen von 4 Bilder auswählen.")
                                                          : QStringLiteral("Einen von 3 Bilder auswählen."));
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

// Element 5 is clicked on all three pages, so the same result is required from each of its copies.
INSTANTIATE_TEST_SUITE_P(Copies, SelectFromCopy,
                         ::testing::Values(SelectCase{5, Page::Player}, SelectCase{5, Page::Schedule},
                                           SelectCase{5, Page::Description}, SelectCase{14, Page::Description},
                                           SelectCase{16, Page::Player}, SelectCase{26, Page::Schedule},
                                           SelectCase{51, Page::Description}, SelectCase{13, Page::Schedule}));

// Element 25 is a label and has no state bitmaps. Selecting it updates the fields and hides da,
// but the other previews and the hint stay as element 13 left them.
TEST_F(EditingTest, LabelSelectionKeepsPreviewsAndHint) {
  Click(Image(13, Page::Player));  // four states, da shown
  const QString hint = form->BitmapName()->text();
  Click(Image(25, Page::Schedule));

  // The document counts elements from 0 while the image numbers start at 5, so number 25 is index
  // 20.
  EXPECT_EQ(form->Document().Selected(), 20);
  EXPECT_EQ(Fields(), Geometry(25, Page::Player));
  EXPECT_FALSE(form->Preview(skin::State::Da)->isVisible());
  EXPECT_EQ(PixelOf(form->Preview(skin::State::Up)), MarkOf(13, 0));
  EXPECT_EQ(form->BitmapName()->text(), hint);

  // The label has no bitmaps: preview clicks and double-clicks do nothing.
  Click(form->Preview(skin::State::Up));
  EXPECT_EQ(form->BitmapName()->text(), hint);
  DoubleClick(form->Preview(skin::State::Do));
  // Asked counts how often the picture dialog was opened, so 0 shows that the double-click ended
  // before it.
  EXPECT_EQ(dialogs.Pictures.Asked, 0);
}

TEST_F(EditingTest, PreviewClickShowsTheStatesFileName) {
  Click(Image(16, Page::Player));
  Click(form->Preview(skin::State::Da));
  EXPECT_EQ(form->BitmapName()->text(), "e16_da.bmp");
  Click(form->Preview(skin::State::Mo));
  EXPECT_EQ(form->BitmapName()->text(), "e16_mo.bmp");

  Click(Image(15, Page::Player));  // three states: da is hidden and has no slot
  // A hidden preview gets no mouse events, so the handler is called directly. It must leave the
  // hint of the selection in place.
  form->PreviewClick(State::Da, form->Preview(skin::State::Da));
  EXPECT_EQ(form->BitmapName()->text(), "Einen von 3 Bilder auswählen.");
}

// Element 13 is selected first so that its pictures fill all four previews. One left over after
// the failed load would then show by its colour.
TEST_F(EditingTest, UnloadablePreviewShowsAsMissingTheOthersAsTheElements) {
  Click(Image(13, Page::Player));
  const skin::SkinElement& e = Element(16);
  // An element's states lie in consecutive slots from FirstSlot in the order up, do, mo, da, so an
  // offset of 2 is mo.
  QFile::remove(Slot(e.FirstSlot + 2));  // mo

  Click(Image(16, Page::Player));

  // An ASSERT, because the next line reads the first entry and would run past the end of an empty
  // list.
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors[0].contains("e16_mo.bmp")) << dialogs.Errors[0].toStdString();
  EXPECT_EQ(form->Document().Selected(), e.Index);
  EXPECT_EQ(PixelOf(form->Preview(skin::State::Do)), MarkOf(16, 1));
  EXPECT_TRUE(form->Preview(skin::State::Mo)->Picture().isNull());  // never element 13's
  EXPECT_EQ(PixelOf(form->Preview(skin::State::Da)), MarkOf(16, 3));
  // The fields show the element now selected, so that they move it from its own place.
  EXPECT_EQ(Fields(), Geometry(16, Page::Player));
  // After a failed load the label names the file that could not be shown, in place of the usual
  // hint to choose a picture.
  EXPECT_EQ(form->BitmapName()->text(), "e16_mo.bmp");
}

TEST_F(EditingTest, PreviewsShowTheStateBitmapsAsTheyAreOnDiskNow) {
  const skin::SkinElement& e = Element(16);
  Click(Image(16, Page::Player));
  EXPECT_EQ(PixelOf(form->Preview(skin::State::Do)), MarkOf(16, 1));

  // Edited beside the editor (another size, so the change shows whatever the clock).
  WriteBmp(Slot(e.FirstSlot + 1), {13, 11}, qRgb(1, 2, 3));
  // Going by way of element 13 makes the next click on 16 a change of selection, which has to look
  // at the file again. The new colour proves that no older decoded picture was used.
  Click(Image(13, Page::Player));
  Click(Image(16, Page::Player));
  EXPECT_EQ(PixelOf(form->Preview(skin::State::Do)), qRgb(1, 2, 3));
  // Checked before the next deletion, so that the single error expected further down can only come
  // from the deleted file.
  EXPECT_TRUE(dialogs.Errors.isEmpty());

  // Deleted beside the editor.
  QFile::remove(Slot(e.FirstSlot + 3));
  Click(Image(13, Page::Player));
  Click(Image(16, Page::Player));
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors[0].contains("e16_da.bmp")) << dialogs.Errors[0].toStdString();
}

TEST_F(EditingTest, DecodedPreviewsAreLetGoWhenNothingShowsThem) {
  // Clicks follow catalogue order, which decides what is left at the end: the last element is the
  // one selected, and element 48 is the last that filled the da preview.
  for (const skin::SkinElement& e : skin::Elements)
    if (!e.IsLabel()) Click(form->LeadImage(e));
  // Only what the pages and previews show stays decoded: every fixed bitmap and
  // every element's up bitmap on the pages, the last element's other states, and
  // the da that the hidden fourth preview keeps from the last four-state element.
  const skin::SkinElement& last = skin::Elements.back();
  const skin::SkinElement& lastWithDa = Element(48);
  const int onPages = skin::FixedSlotCount + skin::ElementCount - 1;  // the label has no bitmap
  // The last element's up bitmap is already counted among the pages, hence StateCount - 1. With
  // three states that adds 2, and the picture kept in the hidden da preview adds 1.
  EXPECT_EQ(form->PictureCache().Count(), onPages + (last.StateCount - 1) + 1);
  for (int s = 0; s < last.StateCount; ++s) EXPECT_NE(form->PictureCache().Find(Slot(last.FirstSlot + s)), nullptr);
  EXPECT_NE(form->PictureCache().Find(Slot(lastWithDa.FirstSlot + 3)), nullptr);
  // Element 5's do bitmap was decoded for a preview at the start of the loop. Nothing shows it any
  // more, so the cache must have dropped it.
  EXPECT_EQ(form->PictureCache().Find(Slot(Element(5).FirstSlot + 1)), nullptr);
}

// ---- Size and position fields ----

TEST_F(EditingTest, FieldsMoveNothingWithoutSelection) {
  // Element 5 has index 0. If "nothing selected" were mistaken for index 0, its copies would be
  // the ones to move.
  const auto before = Copies(5);
  form->Field(editor::TField::grossX)->SetValue(300);
  form->Field(editor::TField::PositionY)->SetValue(-20);
  QTest::mouseClick(form->Field(editor::TField::grossY)->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Copies(5), before);
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->geometry(), QRect(96, 250, 400, 120));
}

TEST_F(EditingTest, TypingIntoWidthResizesKeystrokeByKeystrokeAndClampsOnLeaving) {
  Click(Image(5, Page::Player));
  form->activateWindow();
  // Keyboard focus only changes hands properly in an active window, and the clamping checked below
  // depends on the field losing focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QLineEdit* edit = form->Field(editor::TField::grossX)->Edit();
  edit->setFocus();
  // With the old text selected, the first key replaces it instead of adding to it.
  edit->selectAll();
  // The keys 1, 5, 0, 0 give widths 1, 15, 150 and 1500. The last is over the limit and is still
  // applied while the field has the focus.
  for (auto [key, width] : {std::pair{Qt::Key_1, 1}, {Qt::Key_5, 15}, {Qt::Key_0, 150}, {Qt::Key_0, 1500}}) {
    QTest::keyClick(edit, key);
    for (const QRect& copy : Copies(5)) EXPECT_EQ(copy.width(), width);
  }
  // Moving the focus to another field ends the typing. Only now is 1500 cut to 1000, in the field
  // and in the copies alike.
  form->Field(editor::TField::grossY)->Edit()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(form->Field(editor::TField::grossX)->Value(), 1000);
  for (const QRect& copy : Copies(5)) EXPECT_EQ(copy.width(), 1000);
}

TEST_F(EditingTest, PositionArrowsGoBelowZeroAndTypingAppliesOnEnter) {
  Click(Image(38, Page::Player));  // Player page only
  // Three steps down follow, two by the arrow button and one by the Down key: 1 becomes 0, -1 and
  // then -2.
  form->Field(editor::TField::PositionX)->SetValue(1);
  QTest::mouseClick(form->Field(editor::TField::PositionX)->DownButton(), Qt::LeftButton);
  QTest::mouseClick(form->Field(editor::TField::PositionX)->DownButton(), Qt::LeftButton);
  QTest::keyClick(form->Field(editor::TField::PositionX)->Edit(), Qt::Key_Down);
  EXPECT_EQ(form->Field(editor::TField::PositionX)->Value(), -2);
  EXPECT_EQ(Image(38, Page::Player)->x(), -2);

  // A typed place waits for Enter, then applies as one step; Page Up steps by 10.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QLineEdit* edit = form->Field(editor::TField::PositionX)->Edit();
  edit->setFocus();
  edit->selectAll();
  // Taken after the arrow steps and before typing, so that the later comparison shows whether
  // Enter added a step of its own.
  const int steps = form->Document().UndoStack().count();
  QTest::keyClicks(edit, QStringLiteral("100"));
  // Unlike the width, a place is not applied while it is being typed: the image stays at -2
  // although the field reads 100.
  EXPECT_EQ(Image(38, Page::Player)->x(), -2);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Image(38, Page::Player)->x(), 100);
  // One step (joined with the arrow steps of the same field before it), not one per keystroke.
  EXPECT_EQ(form->Document().UndoStack().count(), steps);
  QTest::keyClick(edit, Qt::Key_PageUp);
  EXPECT_EQ(Image(38, Page::Player)->x(), 110);
  // Leaving the field applies what was typed too.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("-40"));
  form->Field(editor::TField::PositionY)->Edit()->setFocus();
  EXPECT_EQ(Image(38, Page::Player)->x(), -40);
}

TEST_F(EditingTest, ListFieldsReachThePanelsTheSelectionNames) {
  // A drag by (0, 0) is a press and release on one spot. The point is given because the centre of
  // the panel may be covered by its contents.
  Drag(form->ListPanel(skin::Page::Schedule), {4, 200}, {0, 0});  // a press selects the schedule lists
  ASSERT_EQ(form->Document().Selected(), skin::SelScheduleLists);
  form->Field(editor::TField::PositionX)->SetValue(70);
  form->Field(editor::TField::grossX)->SetValue(300);
  // The schedule selection shares its place with the player list but not its size. All three
  // panels go from x 96 to 70, while only the schedule and description lists widen from 233 to
  // 300.
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->geometry(), QRect(70, 250, 400, 120));
  EXPECT_EQ(form->ListPanel(skin::Page::Schedule)->geometry(), QRect(70, 250, 300, 209));
  EXPECT_EQ(form->ListPanel(skin::Page::Description)->geometry(), QRect(70, 250, 300, 209));

  Drag(form->ListPanel(skin::Page::Player), {200, 0}, {0, 0});  // its bevel: the bar covers the rest
  ASSERT_EQ(form->Document().Selected(), skin::SelPlayerList);
  form->Field(editor::TField::PositionY)->SetValue(260);
  form->Field(editor::TField::grossY)->SetValue(90);
  // With the player list selected, the change stays with it. Its x of 70 and width of 400 are left
  // from before; y and height take the new 260 and 90.
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->geometry(), QRect(70, 260, 400, 90));
  EXPECT_EQ(form->ListPanel(skin::Page::Schedule)->geometry(), QRect(70, 250, 300, 209));
}

// ---- Dragging ----

struct DragCase {
  int number;
  Page page;
  Qt::MouseButton button;
};

// Spells out the button as well as the copy, since cases may differ in the button alone.
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << "Image" << c.number << skin::PageLetter(c.page)
      << (c.button == Qt::LeftButton    ? " left"
          : c.button == Qt::RightButton ? " right"
                                        : " middle");
}

class DragElement : public EditingTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragElement, AllCopiesFollowAndFieldsShowThePlace) {
  const auto [number, page, button] = GetParam();
  const skin::SkinElement& e = Element(number);
  // The click on the lead copy comes first so that the drag starts from a selected element,
  // whichever page it then happens on.
  Click(Image(number, Page(e.LeadPage)));  // selected, fields showing its place
  const QRect before = Geometry(number, e.LeadPage);

  // For element 5, at (10, 10), the left button gives (47, -12): a drag may carry an element over
  // the top edge of its page.
  Drag(Image(number, page), {3, 4}, {37, -22}, button);

  // Only the left button drags; the others select and leave the place.
  const QRect after = button == Qt::LeftButton ? before.translated(37, -22) : before;
  for (const QRect& copy : Copies(number)) EXPECT_EQ(copy, after);
  EXPECT_EQ(Fields(), after);
  EXPECT_EQ(form->Document().Selected(), e.Index);
  EXPECT_FALSE(form->IsDragging());
}

// The cases mix lead and other copies, an element with a single copy (38) and the label (25),
// which drags like the rest though it has no bitmaps.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DragElement,
    ::testing::Values(DragCase{5, Page::Schedule, Qt::LeftButton}, DragCase{5, Page::Schedule, Qt::RightButton},
                      DragCase{29, Page::Description, Qt::LeftButton}, DragCase{38, Page::Player, Qt::MiddleButton},
                      DragCase{49, Page::Schedule, Qt::LeftButton}, DragCase{25, Page::Description, Qt::LeftButton}));

TEST_F(EditingTest, DragBeyondThePageEdgeGivesNegativePlaces) {
  Click(Image(5, Page::Player));
  const QRect before = Geometry(5, Page::Player);
  // Element 5 lies at (10, 10), so the drag goes by (-25, -16) and ends at (-15, -6). The pointer
  // leaves the image, and the moves must still reach the drag.
  Drag(Image(5, Page::Player), {2, 2}, {-before.x() - 15, -before.y() - 6});
  EXPECT_EQ(Fields().topLeft(), QPoint(-15, -6));
  for (const QRect& copy : Copies(5)) EXPECT_EQ(copy.topLeft(), QPoint(-15, -6));
}

TEST_F(EditingTest, PressAndReleaseWithoutMoveOnlySelects) {
  const auto before = Copies(9);
  QTest::mousePress(Window(), Qt::LeftButton, {}, Centre(Image(9, Page::Player)));
  // The drag counts as begun with the press, before the pointer has moved, and ends with the
  // release even if nothing changed place.
  EXPECT_TRUE(form->IsDragging());
  EXPECT_EQ(form->Document().Selected(), 4);
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, Centre(Image(9, Page::Player)));
  EXPECT_FALSE(form->IsDragging());
  EXPECT_EQ(Copies(9), before);
  EXPECT_EQ(Fields(), before[0]);
}

// A press with any button shows the pressed element everywhere the window
// shows the selection, before the release; then an arrow click on a field
// moves that element from its own place.
class PressShows : public EditingTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(PressShows, TheFieldsPreviewsNameOutlineAndStatusBar) {
  const Qt::MouseButton button = GetParam();
  // Without this click the checks below could pass on values that were there before the press.
  Click(Image(16, Page::Player));  // everything shows another element
  const QRect home = Geometry(7, Page::Player);
  const QPoint at = Centre(Image(7, Page::Player));

  QTest::mousePress(Window(), button, {}, at);
  EXPECT_EQ(form->IsDragging(), button == Qt::LeftButton);
  EXPECT_EQ(form->Document().Selected(), Element(7).Index);
  EXPECT_EQ(Fields(), home);
  // Da is left out because its preview may be hidden and hold another element's picture.
  for (skin::State state : {skin::State::Up, skin::State::Do, skin::State::Mo})
    EXPECT_EQ(form->Preview(state)->Picture().pixel(0, 0), MarkOf(7, static_cast<int>(state)));
  EXPECT_EQ(form->BitmapName()->text(),
            Element(7).StateCount == 4 ? "Einen von 4 Bilder auswählen." : "Einen von 3 Bilder auswählen.");
  // Each page has an outline of its own, which must frame that page's copy, also on the pages not
  // in view.
  for (Page page : skin::AllPages) EXPECT_EQ(form->Outline()->OnPage(static_cast<int>(page))->Target(), Image(7, page));
  // For element 7, at (130, 10) with 24 by 18 pixels, the text after the section name reads "24 ×
  // 18 bei 130, 10".
  EXPECT_EQ(form->StatusBar()->SelectionLabel()->text(), QStringLiteral("%1 — %2 × %3 bei %4, %5")
                                                             .arg(QString::fromUtf8(Element(7).Section))
                                                             .arg(home.width())
                                                             .arg(home.height())
                                                             .arg(home.x())
                                                             .arg(home.y()));
  // The move and the release use the same point. For the left button element 7 goes from (130, 10)
  // to (139, 14); for the others it stays.
  QTest::mouseMove(Window(), at + QPoint(9, 4));
  QTest::mouseRelease(Window(), button, {}, at + QPoint(9, 4));
  const QRect placed = button == Qt::LeftButton ? home.translated(9, 4) : home;
  for (const QRect& copy : Copies(7)) EXPECT_EQ(copy, placed);

  QTest::mouseClick(form->Field(editor::TField::PositionX)->UpButton(), Qt::LeftButton);
  QTest::mouseClick(form->Field(editor::TField::grossX)->UpButton(), Qt::LeftButton);
  // One arrow click moves by 1 and the other widens by 1, so the left edge shifts by 1 and the
  // right edge by 2. After a left drag, x goes from 139 to 140 and the width from 24 to 25.
  for (const QRect& copy : Copies(7)) EXPECT_EQ(copy, placed.adjusted(1, 0, 2, 0));
  // Element 16 was selected before the press. Had the arrows still worked on it, it would have
  // left (70, 55) or its 26 by 17 pixels.
  EXPECT_EQ(Copies(16)[0], QRect(HomeOf(16), UpSizeOf(16)));
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

// GoogleTest allows only letters, digits and underscores in a test's name, so the buttons get
// plain words.
INSTANTIATE_TEST_SUITE_P(Buttons, PressShows, ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
                         [](const ::testing::TestParamInfo<Qt::MouseButton>& info) {
                           return std::string(info.param == Qt::LeftButton    ? "Left"
                                              : info.param == Qt::RightButton ? "Right"
                                                                              : "Middle");
                         });

TEST_F(EditingTest, SecondPressOfADoubleClickStartsADrag) {
  // Press, release and a second press quick enough to be a double-click, then
  // a move: the second press starts a drag like any press. Qt's clock for
  // these events is separate from the test library's.
  ShowPageOf(Image(5, Page::Player));
  // Counts the double-click events that reach the image. It returns false so that the image still
  // handles each event itself.
  struct DoubleClicks : QObject {
    int Seen = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      Seen += event->type() == QEvent::MouseButtonDblClick;
      return false;
    }
  } doubleClicks;
  Image(5, Page::Player)->installEventFilter(&doubleClicks);
  const QRect before = Geometry(5, Page::Player);
  const QPoint start = Centre(Image(5, Page::Player));
  const QPoint global = form->mapToGlobal(start);
  // Static, so the time keeps rising when the test is repeated in one process. The jump of 100000
  // milliseconds keeps the first press from pairing with an earlier one, while the events
  // themselves come 1 millisecond apart.
  static int clock = 1 << 30;
  clock += 100000;
  // The held argument gives the buttons down after the event, button the one that changed. A
  // release therefore has NoButton held, and a move has NoButton changed.
  const auto send = [&](QPoint at, Qt::MouseButtons held, Qt::MouseButton button, QEvent::Type type) {
    qt_handleMouseEvent(Window(), at, global + (at - start), held, button, type, {}, ++clock);
    QApplication::processEvents();
  };
  send(start, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
  send(start, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
  send(start, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
  // Makes sure that Qt turned the second press into a double-click. Otherwise the rest would only
  // test an ordinary press.
  ASSERT_EQ(doubleClicks.Seen, 1);
  EXPECT_TRUE(form->IsDragging());
  send(start + QPoint(12, 7), Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
  send(start + QPoint(12, 7), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
  for (const QRect& copy : Copies(5)) EXPECT_EQ(copy, before.translated(12, 7));
  EXPECT_FALSE(form->IsDragging());
}

TEST_F(EditingTest, FirstStepOfAnUnselectedCopyMovesByThePointersStep) {
  // The fields now show element 16 at (70, 55). A drag that began from the fields' values would
  // make element 5 jump there on its first step.
  Click(Image(16, Page::Player));  // the fields show another element's place
  const QRect home = Geometry(5, Page::Player);
  ShowPage(1);
  const QPoint start = Centre(Image(5, Page::Schedule));

  QTest::mousePress(Window(), Qt::LeftButton, {}, start);
  // Element 5 goes from (10, 10) to (20, 17), exactly the pointer's step, although it was not
  // selected before the press.
  QTest::mouseMove(Window(), start + QPoint(10, 7));
  for (const QRect& copy : Copies(5)) EXPECT_EQ(copy, home.translated(10, 7));
  EXPECT_EQ(Fields(), home.translated(10, 7));

  // The second step ends at (30, 24), measured from the start. Adding the whole way to the place
  // reached before would give (40, 31).
  QTest::mouseMove(Window(), start + QPoint(20, 14));
  for (const QRect& copy : Copies(5)) EXPECT_EQ(copy, home.translated(20, 14));
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, start + QPoint(20, 14));
}

TEST_F(EditingTest, DraggingCutsTheSizeToTheFieldsLimit) {
  Click(Image(5, Page::Player));
  // Set through the document, which takes the 1200 that the width field would cut to 1000. The
  // short drag then has to bring the size within the field's limit.
  form->Document().SetThingRect(Element(5).Index, QRect(Geometry(5, Page::Player).topLeft(), QSize(1200, 20)));
  Drag(Image(5, Page::Player), {2, 2}, {5, 0});
  for (const QRect& copy : Copies(5)) EXPECT_EQ(copy.width(), 1000);
}

TEST_F(EditingTest, HoverRaisesEveryCopyAndMovesNothing) {
  // Puts element 5 behind element 7 on every page, so that being in front later can only come from
  // the hover.
  for (Page page : skin::AllPages) Image(5, page)->stackUnder(Image(7, page));
  const auto before = Copies(5);
  ShowPage(1);
  // Only the schedule copy is hovered, but the loop below expects the copies on the other two
  // pages to be raised as well.
  QTest::mouseMove(Window(), Centre(Image(5, Page::Schedule)));

  EXPECT_EQ(Copies(5), before);
  EXPECT_FALSE(form->IsDragging());
  EXPECT_FALSE(form->Document().HasSelection());
  // Indexed by the page's number, so the order must be Player, Schedule, Description.
  const QWidget* lists[] = {form->ListPanel(skin::Page::Player), form->ListPanel(skin::Page::Schedule),
                            form->ListPanel(skin::Page::Description)};
  for (Page page : skin::AllPages) {
    QWidget* copy = Image(5, page);
    // Qt keeps sibling widgets in stacking order, the last child in front. A higher index
    // therefore means nearer to the user.
    const QObjectList& order = copy->parentWidget()->children();
    const qsizetype at = order.indexOf(copy);
    // In front of every other element, and still behind the page's list panel.
    for (const skin::SkinElement& other : skin::Elements)
      if (QWidget* w = form->PageImage(other, page); w && w != copy) {
        EXPECT_LT(order.indexOf(w), at);
      }
    EXPECT_LT(at, order.indexOf(lists[static_cast<int>(page)]));
  }
}

struct ListDragCase {
  const char* panel;
  Qt::MouseButton button;
};

void PrintTo(const ListDragCase& c, std::ostream* os) {
  *os << c.panel << (c.button == Qt::LeftButton ? " left" : " right");
}

class DragList : public EditingTest, public ::testing::WithParamInterface<ListDragCase> {};

TEST_P(DragList, ScheduleListsCarryAllThreePlayerListItselfOnly) {
  const auto [name, button] = GetParam();
  // Wrapped in a QByteArray so that the texts are compared; two char pointers would compare
  // addresses.
  const bool player = QByteArray(name) == "ListPlayer";
  QWidget* panel = player ? static_cast<QWidget*>(form->ListPanel(skin::Page::Player))
                   : QByteArray(name) == "ListSchedule"
                       ? static_cast<QWidget*>(form->ListPanel(skin::Page::Schedule))
                       : static_cast<QWidget*>(form->ListPanel(skin::Page::Description));
  // Read before the drag, for the case where the schedule lists must stay put while the player
  // list moves.
  const QRect others = form->ListPanel(skin::Page::Schedule)->geometry();
  // The panels' own uncovered area: the player list's bar leaves none but its bevel.
  const QPoint grip = player ? QPoint(panel->width() / 2, 0) : QPoint(200, 100);

  Drag(panel, grip, {25, 30}, button);

  EXPECT_EQ(form->Document().Selected(), player ? skin::SelPlayerList : skin::SelScheduleLists);
  // Only the left button drags; the others select and leave the place.
  const QRect moved =
      QRect(96, 250, panel->width(), panel->height()).translated(button == Qt::LeftButton ? QPoint(25, 30) : QPoint());
  EXPECT_EQ(panel->geometry(), moved);
  EXPECT_EQ(Fields(), moved);
  // Holds in both cases: the player list is either dragged itself or carried along by the schedule
  // lists, whose corner it shares.
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->pos(), moved.topLeft());
  if (player) {
    EXPECT_EQ(form->ListPanel(skin::Page::Schedule)->geometry(), others);
    EXPECT_EQ(form->ListPanel(skin::Page::Description)->geometry(), others);
  } else {
    EXPECT_EQ(form->ListPanel(skin::Page::Schedule)->geometry(), moved);
    EXPECT_EQ(form->ListPanel(skin::Page::Description)->geometry(), moved);
    // Carried along, the player list takes over the new place only and keeps its own size.
    EXPECT_EQ(form->ListPanel(skin::Page::Player)->size(), QSize(400, 120));
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, DragList,
                         ::testing::Values(ListDragCase{"ListPlayer", Qt::LeftButton},
                                           ListDragCase{"ListPlayer", Qt::RightButton},
                                           ListDragCase{"ListSchedule", Qt::LeftButton},
                                           ListDragCase{"ListDescription", Qt::RightButton}));

TEST_F(EditingTest, PressesInsideTheListsStartNoDrag) {
  Click(Image(5, Page::Player));
  QWidget* insides[] = {vk::Control<vk::TImage>(*form, "Image1"), vk::Control<vk::TImage>(*form, "Image2"),
                        vk::Control<vk::TImage>(*form, "Image3"), vk::Control<QGroupBox>(*form, "GroupBox3"),
                        vk::Control<QGroupBox>(*form, "GroupBox6")};
  for (QWidget* inside : insides) {
    // Read again for every control, so that a failure is reported for the one that caused it and
    // not for those after it.
    const QRect panels[] = {form->ListPanel(skin::Page::Player)->geometry(),
                            form->ListPanel(skin::Page::Schedule)->geometry(),
                            form->ListPanel(skin::Page::Description)->geometry()};
    Drag(inside, {3, 3}, {30, 20});
    EXPECT_FALSE(form->IsDragging()) << inside->objectName().toStdString();
    EXPECT_EQ(form->ListPanel(skin::Page::Player)->geometry(), panels[0]) << inside->objectName().toStdString();
    EXPECT_EQ(form->ListPanel(skin::Page::Schedule)->geometry(), panels[1]);
    EXPECT_EQ(form->ListPanel(skin::Page::Description)->geometry(), panels[2]);
  }
  // Index 0 is element 5, selected at the start: presses on the lists' contents leave the
  // selection alone too.
  EXPECT_EQ(form->Document().Selected(), 0);
  // A click on a picture inside the list shows where to change it instead of a file name, and
  // still selects nothing.
  Click(vk::Control<vk::TImage>(*form, "Image2"));
  EXPECT_EQ(form->BitmapName()->text(), "Änderungen unter Kategorie Player-Sicht");
  EXPECT_EQ(form->Document().Selected(), 0);
}

// ---- Replacing state bitmaps ----

struct ReplaceCase {
  int number;
  State state;
  // Whether the copies take the size of a new up bitmap. It matters for up alone; the other states
  // leave the copies as they are.
  bool sizeFollows;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
  *os << "element " << c.number << " " << skin::StateName(c.state);
}

class ReplaceState : public EditingTest, public ::testing::WithParamInterface<ReplaceCase> {};

// Compares every slot and every copy before and after, so a replacement that also touches a
// neighbouring state or another page is caught.
TEST_P(ReplaceState, StoresSlotShowsPictureAndUpReachesThePages) {
  const auto [number, state, sizeFollows] = GetParam();
  const skin::SkinElement& e = Element(number);
  QDir(dir.path()).mkdir("elsewhere");
  // The file lies outside the skin's own folder, and the slot is expected to hold its full path.
  // Its 61 by 33 pixels match no size the fixture uses.
  const QString chosen = WriteBmp(dir.path() + "/elsewhere/neu.bmp", {61, 33}, qRgb(1, 2, 3));
  Click(Image(number, Page::Player));
  const auto before = Copies(number);
  const std::vector<QString> slotsBefore(form->Document().BitmapPath().begin(), form->Document().BitmapPath().end());

  // The answer must be waiting before the double-click, which opens the dialog at once.
  dialogs.Pictures.push_back(chosen);
  DoubleClick(form->Preview(state));

  // SlotOf gives no slot for a state the element lacks, so the table may only pair an element with
  // states it has.
  const int slot = *e.SlotOf(state);
  EXPECT_EQ(Slot(slot), chosen);
  for (int other = 0; other < skin::SlotCount; ++other)
    if (other != slot) {
      EXPECT_EQ(Slot(other), slotsBefore[static_cast<std::size_t>(other)]);
    }
  EXPECT_EQ(PixelOf(form->Preview(state)), qRgb(1, 2, 3));
  EXPECT_EQ(form->BitmapName()->text(), "neu.bmp");
  const auto after = Copies(number);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    // PageImages runs in the same order as Copies, which is built from it, so index i means the
    // same copy in both.
    const auto* copy = static_cast<const vk::TImage*>(form->PageImages(e)[i]);
    if (state == State::Up) {
      EXPECT_EQ(PixelOf(copy), qRgb(1, 2, 3));
      EXPECT_EQ(after[i].topLeft(), before[i].topLeft());
      EXPECT_EQ(after[i].size(), sizeFollows ? QSize(61, 33) : before[i].size());
    } else {
      // A new do, mo or da bitmap shows in its preview only. The pages go on showing the up bitmap
      // at its old place and size.
      EXPECT_EQ(PixelOf(copy), MarkOf(number, 0));
      EXPECT_EQ(after[i], before[i]);
    }
  }
  EXPECT_EQ(Fields(), form->LeadImage(e)->geometry());
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(States, ReplaceState,
                         ::testing::Values(ReplaceCase{5, State::Up, true}, ReplaceCase{14, State::Up, true},
                                           ReplaceCase{50, State::Up, false}, ReplaceCase{5, State::Do, false},
                                           ReplaceCase{16, State::Mo, false}, ReplaceCase{16, State::Da, false}));

// The new bitmap of 70 by 40 is larger than the element's 26 by 17, so a copy that took on the
// picture's size would be noticed.
TEST_F(EditingTest, GowebDescriptionKeepsItsSizeOnANewUp) {
  const QString chosen = WriteBmp(dir.path() + "/big.bmp", {70, 40}, qRgb(9, 9, 9));
  Click(Image(51, Page::Description));
  const QRect before = Geometry(51, Page::Description);
  dialogs.Pictures.push_back(chosen);
  DoubleClick(form->Preview(skin::State::Up));
  EXPECT_EQ(Geometry(51, Page::Description), before);
  EXPECT_EQ(Fields(), before);
}

// Goes through the selections that have no state to replace: none, an element without da, a list
// and a page background. A single count at the end covers them all.
TEST_F(EditingTest, ReplacementOpensNoDialogWithoutAStateToReplace) {
  DoubleClick(form->Preview(skin::State::Up));  // nothing selected
  Click(Image(15, Page::Player));
  // Three states: da is hidden, and its handler refuses as well.
  form->PreviewDblClick(State::Da, form->Preview(skin::State::Da));
  Drag(form->ListPanel(skin::Page::Player), {200, 0}, {0, 0});
  DoubleClick(form->Preview(skin::State::Up));
  // The point lies in the lower right of the background, clear of the elements and of the list
  // panel, which would otherwise take the click.
  Click(vk::Control<vk::TImage>(*form, "ImageP"), {600, 440});
  DoubleClick(form->Preview(skin::State::Do));
  EXPECT_EQ(dialogs.Pictures.Asked, 0);
}

TEST_F(EditingTest, CancelledOrFailedReplacementChangesNothing) {
  Click(Image(5, Page::Player));
  const auto copies = Copies(5);
  const QString up = Slot(21);
  const QString badName = dir.path() + "/Bild_\u03a9.bmp";  // Ω has no Windows-1252 byte
  WriteBmp(badName, {50, 50}, qRgb(5, 5, 5));
  ASSERT_TRUE(QFile::copy(VELKAR_CORPUS_FOLDER("b").filePath("badbitcount.bmp"), dir.path() + "/kaputt.bmp"));
  // One answer for each double-click, in this order: cancelled, a file that doesn't exist, a
  // bitmap that can't be decoded, and a readable bitmap whose name can't be stored.
  dialogs.Pictures = {std::nullopt, dir.path() + "/fehlt.bmp", dir.path() + "/kaputt.bmp", badName};

  for (int i = 0; i < 4; ++i) DoubleClick(form->Preview(skin::State::Up));

  EXPECT_EQ(dialogs.Pictures.Asked, 4);
  // Four dialogs but three errors, since cancelling is not a failure and shows no message.
  ASSERT_EQ(dialogs.Errors.size(), 3);
  EXPECT_TRUE(dialogs.Errors[0].contains("fehlt.bmp"));
  EXPECT_TRUE(dialogs.Errors[1].contains("kaputt.bmp"));
  EXPECT_TRUE(dialogs.Errors[2].contains("Bild_\u03a9.bmp"));
  EXPECT_EQ(Slot(21), up);
  EXPECT_EQ(Copies(5), copies);
  EXPECT_EQ(PixelOf(form->Preview(skin::State::Up)), MarkOf(5, 0));
  // The copy on another page is checked as well, since a new up bitmap would have reached it.
  EXPECT_EQ(PixelOf(form->PageImageAsImage(Element(5), Page::Schedule)), MarkOf(5, 0));
  EXPECT_EQ(form->BitmapName()->text(), "e05_up.bmp");  // from the click before the double-click
}

// ---- Fixed bitmaps and page backgrounds ----

TEST_F(EditingTest, BarClickShowsItsNameAndClearsTheSelection) {
  // Gives the bar click a selection to clear and the fields a place to lose.
  Click(Image(5, Page::Player));
  const auto copies = Copies(5);
  Click(vk::Control<vk::TImage>(*form, "Imagevldmiddle"));
  EXPECT_EQ(form->BitmapName()->text(), "fixed04.bmp");
  EXPECT_FALSE(form->Document().HasSelection());
  // With nothing selected the four fields read 0, which equals a default QRect: corner (0, 0) with
  // no width or height.
  EXPECT_EQ(Fields(), QRect());
  EXPECT_EQ(Copies(5), copies);
  // Values set now must not reach element 5, which was selected until the bar was clicked.
  form->Field(editor::TField::grossX)->SetValue(77);
  form->Field(editor::TField::PositionX)->SetValue(5);
  EXPECT_EQ(Copies(5), copies);
}

TEST_F(EditingTest, FixedReplacementLoadsTheImageAndItsListCopy) {
  const QString chosen = WriteBmp(dir.path() + "/links.bmp", {33, 44}, qRgb(7, 7, 7));
  const QRect bar = vk::Control<vk::TImage>(*form, "ImageLeft")->geometry();
  dialogs.Pictures.push_back(chosen);
  DoubleClick(vk::Control<vk::TImage>(*form, "ImageLeft"));
  EXPECT_EQ(Slot(0), chosen);
  EXPECT_EQ(form->BitmapName()->text(), "links.bmp");
  // ImageLeft and Image1 both show slot 0, so one replacement must reach both. Image2 shows slot 1
  // and keeps its colour.
  EXPECT_EQ(PixelOf(vk::Control<vk::TImage>(*form, "ImageLeft")), qRgb(7, 7, 7));
  EXPECT_EQ(PixelOf(vk::Control<vk::TImage>(*form, "Image1")), qRgb(7, 7, 7));
  // The new bitmap is 33 by 44, but the bar keeps its place and size and only the picture inside
  // changes.
  EXPECT_EQ(vk::Control<vk::TImage>(*form, "ImageLeft")->geometry(), bar);
  EXPECT_EQ(PixelOf(vk::Control<vk::TImage>(*form, "Image2")), MarkOfFixed(1));
}

TEST_F(EditingTest, ListPicturesTakeTheNewSizeBackgroundsKeepTheirs) {
  const QString chosen = WriteBmp(dir.path() + "/kopf.bmp", {90, 21}, qRgb(8, 8, 8));
  // Two answers with the same file, one for the list header and one for the background, so the
  // difference in size can't come from the picture.
  dialogs.Pictures = {chosen, chosen};
  DoubleClick(vk::Control<vk::TImage>(*form, "Listheader3h"));
  EXPECT_EQ(vk::Control<vk::TImage>(*form, "Listheader3h")->size(), QSize(90, 21));
  EXPECT_EQ(Slot(14), chosen);
  // The handlers are called directly, in the order of a real double-click: first the click that
  // selects, then the replacement.
  form->PageBackgroundClick(skin::SelPlayerBackground, vk::Control<vk::TImage>(*form, "ImageP"));
  form->FixedBitmapDblClick(19, vk::Control<vk::TImage>(*form, "ImageP"));
  EXPECT_EQ(vk::Control<vk::TImage>(*form, "ImageP")->geometry(), QRect(0, 0, 640, 460));
  EXPECT_EQ(PixelOf(vk::Control<vk::TImage>(*form, "ImageP")), qRgb(8, 8, 8));
  EXPECT_EQ(Slot(19), chosen);
}

TEST_F(EditingTest, FixedReplacementThatFailsChangesNothing) {
  // The first attempt is cancelled and the second names a missing file, so only one error is
  // expected from two dialogs.
  dialogs.Pictures = {std::nullopt, dir.path() + "/fehlt.bmp"};
  DoubleClick(vk::Control<vk::TImage>(*form, "ImageCenter"));
  DoubleClick(vk::Control<vk::TImage>(*form, "ImageCenter"));
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors[0].contains("fehlt.bmp"));
  // The slot still holds the bare name the fixture gave it, not a path.
  EXPECT_EQ(Slot(1), "fixed01.bmp");
  EXPECT_EQ(PixelOf(vk::Control<vk::TImage>(*form, "ImageCenter")), MarkOfFixed(1));
  EXPECT_EQ(PixelOf(vk::Control<vk::TImage>(*form, "Image2")), MarkOfFixed(1));
  EXPECT_EQ(form->BitmapName()->text(), "fixed01.bmp");  // from the click that comes first
}

TEST_F(EditingTest, PageBackgroundSelectionAndResizing) {
  Drag(form->ListPanel(skin::Page::Player), {200, 0}, {0, 0});  // the player list selected
  // A four-state element in between makes the da preview visible, so that its absence at the end
  // means something.
  Click(Image(16, Page::Player));                               // da shown
  Drag(form->ListPanel(skin::Page::Player), {200, 0}, {0, 0});
  Click(vk::Control<vk::TImage>(*form, "ImageP"), {620, 450});

  EXPECT_EQ(form->Document().Selected(), skin::SelPlayerBackground);
  EXPECT_FALSE(form->Preview(skin::State::Da)->isVisible());
  EXPECT_EQ(form->Field(editor::TField::grossX)->Value(), 640);
  EXPECT_EQ(form->Field(editor::TField::grossY)->Value(), 460);
  form->Field(editor::TField::grossX)->SetValue(500);
  // A background stays at the page's corner: the arrow click on the position changes nothing,
  // while the width of 500 is applied.
  QTest::mouseClick(form->Field(editor::TField::PositionX)->UpButton(), Qt::LeftButton);
  EXPECT_EQ(vk::Control<vk::TImage>(*form, "ImageP")->geometry(), QRect(0, 0, 500, 460));
  // The player list was selected just before. A width that went to the former selection would have
  // changed its 400.
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->size(), QSize(400, 120));

  // Both sides exceed the fields' limit. Selecting the background by the click below is enough to
  // cut 1200 by 1300 down to 1000 by 1000.
  form->Document().SetThingRect(skin::SelScheduleBackground, QRect(0, 0, 1200, 1300));
  Click(vk::Control<vk::TImage>(*form, "ImageS"), {900, 450});
  EXPECT_EQ(form->Document().Selected(), skin::SelScheduleBackground);
  EXPECT_EQ(vk::Control<vk::TImage>(*form, "ImageS")->size(), QSize(1000, 1000));
}

TEST_F(EditingTest, TransparentToggleOnlyChangesTheDrawing) {
  // The check box is clicked directly and not through Click, so its page has to be brought up by
  // hand first.
  ShowPage(3);
  QTest::mouseClick(vk::Control<QCheckBox>(*form, "Transparent1"), Qt::LeftButton);
  EXPECT_TRUE(vk::Control<vk::TImage>(*form, "ImageCurpos")->Transparent());
  QTest::mouseClick(vk::Control<QCheckBox>(*form, "Transparent1"), Qt::LeftButton);
  EXPECT_FALSE(vk::Control<vk::TImage>(*form, "ImageCurpos")->Transparent());
  // The toggle leaves the document alone: the slot names the same file after switching on and off.
  EXPECT_EQ(Slot(17), "fixed17.bmp");
}
