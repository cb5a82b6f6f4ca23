// Several elements at once: selecting with Shift/Ctrl, a rubber band, Ctrl+A
// and Escape; dragging, nudging and stepping all of them as one undo step;
// aligning and distributing; snapping while dragging; the context menu. The
// hand-made layout puts element n at HomeOf(n) with its up bitmap's size.

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>

#include "EditingFixture.h"
#include "editor/document/Arrange.h"
#include "editor/views/ElementList.h"
#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "editor/window/Snapping.h"
#include "toolkit/FindControl.h"

namespace {

using skin::Page;

class SeveralSelected : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // A click on an element's Player copy with modifiers, straight to that control.
  void ClickWith(int number, Qt::KeyboardModifiers modifiers, Qt::MouseButton button = Qt::LeftButton) {
    ShowPage(0);
    QTest::mouseClick(Image(number, Page::Player), button, modifiers, {2, 2});
  }
  std::vector<int> Selection() const {
    std::vector<int> numbers;
    for (int thing : form->Document().Selection()) numbers.push_back(thing + 5);
    return numbers;
  }
  QRect Rect(int number) const { return form->Document().ElementRect(Element(number)); }
  QString SaveAndRead(int number, const char* key) {
    const QString file = dir.path() + "/gespeichert.zrk";
    dialogs.UnopenableOtherwise = true;
    EXPECT_TRUE(form->SaveOnto(file)) << dialogs.Errors.join("\n").toStdString();
    return SavedValue(file, QString::fromUtf8(Element(number).Section), QString::fromUtf8(key));
  }
  QUndoStack& Stack() { return form->Document().UndoStack(); }
};

TEST_F(SeveralSelected, ShiftAndCtrlClickRubberBandCtrlAAndEscapeSelect) {
  ClickWith(5, {});
  ClickWith(7, Qt::ControlModifier);
  ClickWith(8, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), (std::vector<int>{5, 7, 8}));
  const QRect bounds = Rect(5).united(Rect(7)).united(Rect(8));
  EXPECT_EQ(form->StatusBar()->SelectionLabel()->text(), QStringLiteral("3 Elemente ausgewählt — %1 × %2 bei %3, %4")
                                                             .arg(bounds.width())
                                                             .arg(bounds.height())
                                                             .arg(bounds.x())
                                                             .arg(bounds.y()));
  const std::vector<vk::TOutline*> framing = form->Outline()->Framing(0);
  ASSERT_EQ(framing.size(), 3u);
  EXPECT_TRUE(framing[0]->Solid()) << "the first selected is the reference";
  EXPECT_FALSE(framing[1]->Solid());
  // The previews and "Bildname" show the first selected.
  EXPECT_EQ(form->Preview(skin::State::Up)->PictureFile(), Slot(Element(5).FirstSlot));

  ClickWith(7, Qt::ControlModifier);  // out again
  EXPECT_EQ(Selection(), (std::vector<int>{5, 8}));
  ClickWith(9, {});  // a plain click selects one
  EXPECT_EQ(Selection(), (std::vector<int>{9}));

  // A rubber band from a free spot of the page over the first row's first three
  // (the second place of the row is free: the catalogue has no element 6).
  ShowPage(0);
  QWidget* background = vk::Control<vk::TImage>(*form, "ImageP");
  const QPoint from = At(background, {3, 3});
  const QPoint to = At(background, {HomeOf(8).x() + 2, HomeOf(8).y() + 2});
  QTest::mousePress(Window(), Qt::LeftButton, {}, from);
  QTest::mouseMove(Window(), (from + to) / 2);
  QTest::mouseMove(Window(), to);
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, to);
  EXPECT_EQ(Selection(), (std::vector<int>{5, 7, 8}));
  // A plain click there still selects the background.
  Click(background, {3, 3});
  EXPECT_EQ(form->Document().Selected(), skin::SelPlayerBackground);

  form->Pages()[0]->setFocus();
  QTest::keySequence(Window(), QKeySequence::SelectAll);
  std::vector<int> onPlayer;
  for (const skin::SkinElement& e : skin::Elements)
    if (e.HasPage(Page::Player)) onPlayer.push_back(e.Number);
  EXPECT_EQ(Selection(), onPlayer);
  QTest::keyClick(form->Pages()[0], Qt::Key_Escape);
  EXPECT_TRUE(Selection().empty());
}

TEST_F(SeveralSelected, DragNudgeAndFieldsActOnAllAsOneStepEach) {
  ClickWith(5, {});
  ClickWith(7, Qt::ControlModifier);
  ClickWith(15, Qt::ControlModifier);  // the same column as 5, one row down
  const QRect a = Rect(5), b = Rect(7), c = Rect(15);

  // Dragging one of them moves all; the click at its end keeps the selection.
  Drag(Image(7, Page::Player), {2, 2}, {7, 5});
  EXPECT_EQ(Selection(), (std::vector<int>{5, 7, 15}));
  EXPECT_EQ(Rect(5), a.translated(7, 5));
  EXPECT_EQ(Rect(7), b.translated(7, 5));
  EXPECT_EQ(Rect(15), c.translated(7, 5));
  for (const QRect& copy : Copies(7)) EXPECT_EQ(copy, b.translated(7, 5));
  EXPECT_EQ(Stack().count(), 1);
  EXPECT_EQ(Stack().undoText(), QStringLiteral("3 Elemente verschieben"));

  // The keys nudge all: one step for the run of presses.
  form->Pages()[0]->setFocus();
  QTest::keyClick(form->Pages()[0], Qt::Key_Right);
  QTest::keyClick(form->Pages()[0], Qt::Key_Right);
  EXPECT_EQ(Rect(15), c.translated(9, 5));
  EXPECT_EQ(Stack().count(), 2);

  // A field shows what all share, or nothing; a step applies to each from its own value.
  EXPECT_EQ(form->Field(editor::TField::PositionX)->Text(), QString());  // 5 and 7 differ
  QTest::mouseClick(form->Field(editor::TField::grossX)->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Rect(5).width(), a.width() + 1);
  EXPECT_EQ(Rect(7).width(), b.width() + 1);
  // A value typed there applies to all.
  QLineEdit* height = form->Field(editor::TField::grossY)->Edit();
  height->setFocus();
  height->selectAll();
  QTest::keyClicks(height, QStringLiteral("33"));
  for (int n : {5, 7, 15}) EXPECT_EQ(Rect(n).height(), 33);
  EXPECT_EQ(form->Field(editor::TField::grossY)->Value(), 33);
  EXPECT_EQ(SaveAndRead(15, "position"), QStringLiteral("%1,%2, 0, 0").arg(c.x() + 9).arg(c.y() + 5));
  EXPECT_EQ(SaveAndRead(7, "size"), QStringLiteral("%1,33").arg(b.width() + 1));

  // Each undo takes one step back for all.
  form->Undo();
  form->Undo();
  EXPECT_EQ(Rect(5).width(), a.width());
  form->Undo();
  EXPECT_EQ(Rect(15), c.translated(7, 5));
  form->Undo();
  EXPECT_EQ(Rect(15), c);
  EXPECT_EQ(Rect(7), b);
}

// The arithmetic of each arrangement on three rectangles, the first the reference.
struct ArrangeCase {
  const char* name;
  editor::TArrange what;
  std::vector<QRect> expected;
};
const std::vector<QRect> kInput{QRect(10, 10, 20, 10), QRect(50, 30, 10, 30), QRect(100, 5, 40, 4)};

class Arranging : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(Arranging, MovesOrSizesAsNamed) {
  const std::optional<std::vector<QRect>> out = editor::Arranged(GetParam().what, kInput);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Arranging,
    ::testing::Values(
        ArrangeCase{"Lefts", editor::TArrange::Lefts, {{10, 10, 20, 10}, {10, 30, 10, 30}, {10, 5, 40, 4}}},
        ArrangeCase{"Rights", editor::TArrange::Rights, {{10, 10, 20, 10}, {20, 30, 10, 30}, {-10, 5, 40, 4}}},
        ArrangeCase{
            "HCentres", editor::TArrange::HorizontalCentres, {{10, 10, 20, 10}, {15, 30, 10, 30}, {0, 5, 40, 4}}},
        ArrangeCase{"Tops", editor::TArrange::Tops, {{10, 10, 20, 10}, {50, 10, 10, 30}, {100, 10, 40, 4}}},
        ArrangeCase{"Bottoms", editor::TArrange::Bottoms, {{10, 10, 20, 10}, {50, -10, 10, 30}, {100, 16, 40, 4}}},
        ArrangeCase{
            "VCentres", editor::TArrange::VerticalCentres, {{10, 10, 20, 10}, {50, 0, 10, 30}, {100, 13, 40, 4}}},
        // Sorted by place: 10..30, 50..60, 100..140; 130 wide, 70 used: gaps of 30.
        ArrangeCase{"DistributeH",
                    editor::TArrange::DistributeHorizontally,
                    {{10, 10, 20, 10}, {60, 30, 10, 30}, {100, 5, 40, 4}}},
        // Sorted by top: 5..9 (third), 10..20 (first), 30..60 (second); 55 high, 44 used:
        // gaps of 6 and 5, the odd pixel to the first.
        ArrangeCase{"DistributeV",
                    editor::TArrange::DistributeVertically,
                    {{10, 15, 20, 10}, {50, 30, 10, 30}, {100, 5, 40, 4}}},
        ArrangeCase{"SameWidth", editor::TArrange::SameWidth, {{10, 10, 20, 10}, {50, 30, 20, 30}, {100, 5, 20, 4}}},
        ArrangeCase{
            "SameHeight", editor::TArrange::SameHeight, {{10, 10, 20, 10}, {50, 30, 10, 10}, {100, 5, 40, 10}}}),
    [](const ::testing::TestParamInfo<ArrangeCase>& info) { return std::string(info.param.name); });

TEST(ArrangingFew, DistributingNeedsThreeAndAligningTwo) {
  EXPECT_FALSE(editor::Arranged(editor::TArrange::DistributeHorizontally, {kInput[0], kInput[1]}));
  EXPECT_FALSE(editor::Arranged(editor::TArrange::Lefts, {kInput[0]}));
}

TEST_F(SeveralSelected, ContextMenuAlignsAsOneStepAndOffersTheEntries) {
  ClickWith(5, {});
  ClickWith(16, Qt::ControlModifier);
  ClickWith(29, Qt::ControlModifier);
  // A right press keeps the selection it belongs to and opens the menu.
  ShowPage(0);
  QTest::mousePress(Image(16, Page::Player), Qt::RightButton, {}, {2, 2});
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, {2, 2}, Image(16, Page::Player)->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(Image(16, Page::Player), &menuEvent);
  QTest::mouseRelease(Image(16, Page::Player), Qt::RightButton, {}, {2, 2});
  ASSERT_NE(form->ContextMenu(), nullptr);
  EXPECT_TRUE(form->ContextMenu()->isVisible());
  QStringList texts;
  for (QAction* action : form->ContextMenu()->actions())
    if (!action->isSeparator()) texts << action->text().remove(QLatin1Char('&'));
  EXPECT_EQ(texts.front(), QStringLiteral("Bild ersetzen …"));
  EXPECT_TRUE(texts.contains(QStringLiteral("Linke Kanten ausrichten")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Horizontal verteilen")));
  EXPECT_EQ(texts.back(), QStringLiteral("Alles auswählen"));
  EXPECT_EQ(Selection(), (std::vector<int>{5, 16, 29}));

  const int left = Rect(5).x();
  for (QAction* action : form->ContextMenu()->actions())
    if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Linke Kanten ausrichten")) action->trigger();
  form->ContextMenu()->hide();
  for (int n : {16, 29}) EXPECT_EQ(Rect(n).x(), left);
  EXPECT_EQ(Stack().count(), 1);
  EXPECT_EQ(SaveAndRead(29, "position"), QStringLiteral("%1,%2, 0, 0").arg(left).arg(Rect(29).y()));
  form->Undo();
  EXPECT_EQ(Rect(29).x(), HomeOf(29).x());

  // The shortcut does the same.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->Pages()[0]->setFocus();
  QTest::keyClick(form->Pages()[0], Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  for (int n : {16, 29}) EXPECT_EQ(Rect(n).y(), Rect(5).y());
}

// A drag snaps onto the nearest line of the page within reach: another
// element's edge or the page's own. The guide shows the line while the button
// is held and goes with the release.
TEST_F(SeveralSelected, ADragSnapsOntoTheNearestLineButNotWithAlt) {
  vk::Control<QCheckBox>(*form, "Einrasten")->setChecked(true);
  const QRect a = Rect(5);
  struct Row {
    const char* What;
    QPoint Way;
    int Line;
  };
  const Row rows[] = {
      // Element 7 stands 120 to the right: 5's left edge comes 2 pixels beyond
      // 7's (their centres and right edges stay farther apart), one row lower.
      {"another element's left edge", {Rect(7).x() + 2 - a.x(), 40}, Rect(7).x()},
      // Element 5 stands 10 from the page's left edge: 9 to the left brings it
      // 1 short, and nothing else of the page is as near.
      {"the page's left edge", {-9, 0}, 0},
  };
  const int wanted = rows[0].Way.x();
  ShowPage(0);
  const QPoint start = At(Image(5, Page::Player), {2, 2});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    ClickWith(5, {});
    QTest::mousePress(Window(), Qt::LeftButton, {}, start);
    QTest::mouseMove(Window(), start + row.Way / 2);
    QTest::mouseMove(Window(), start + row.Way);
    ASSERT_NE(form->SnapGuides(), nullptr);
    EXPECT_EQ(form->SnapGuides()->X(), std::optional<int>(row.Line)) << "the guide shows the line";
    EXPECT_TRUE(form->SnapGuides()->Vertical()->isVisible());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, start + row.Way);
    EXPECT_EQ(Rect(5).x(), row.Line) << "snapped onto the line";
    EXPECT_FALSE(form->SnapGuides()->IsShown());
    EXPECT_FALSE(form->SnapGuides()->Vertical()->isVisible());
    form->Undo();
    ASSERT_EQ(Rect(5), a);
  }

  // With Alt held, the same way lands where the pointer says.
  QTest::mousePress(Window(), Qt::LeftButton, Qt::AltModifier, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(wanted, 40)), QPointF(start + QPoint(wanted, 40)),
                   Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
  QApplication::sendEvent(Image(5, Page::Player), &move);
  QTest::mouseRelease(Window(), Qt::LeftButton, Qt::AltModifier, start + QPoint(wanted, 40));
  EXPECT_EQ(Rect(5).x(), a.x() + wanted);

  // The keys never snap.
  form->Pages()[0]->setFocus();
  QTest::keyClick(form->Pages()[0], Qt::Key_Right);
  EXPECT_EQ(Rect(5).x(), a.x() + wanted + 1);
}

}  // namespace

namespace {

TEST_F(SeveralSelected, TheElementListSelectsAndFollowsAndFilters) {
  QListWidget* list = form->ElementList()->List();
  ShowPage(1);  // Schedule
  std::vector<QString> listed;
  for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text());
  std::vector<QString> onSchedule;
  for (const skin::SkinElement& e : skin::Elements)
    if (e.HasPage(Page::Schedule))
      onSchedule.push_back(QString::fromUtf8(e.Section) + (e.IsLabel() ? QStringLiteral(" (Sender)") : QString()));
  EXPECT_EQ(listed, onSchedule);

  // An element covered by the schedule list is reached through the list.
  const skin::SkinElement& covered = Element(26);
  form->Document().SetThingRect(covered.Index, form->Document().ThingRect(skin::SelScheduleLists).adjusted(5, 5, 0, 0));
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == QString::fromUtf8(covered.Section))
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
  EXPECT_EQ(Selection(), (std::vector<int>{26}));
  EXPECT_EQ(form->Preview(skin::State::Up)->PictureFile(), Slot(covered.FirstSlot));
  // Ctrl adds; the page's selection shows in the list.
  QListWidgetItem* other = list->item(0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(other).center());
  EXPECT_EQ(Selection().size(), 2u);
  EXPECT_EQ(Selection().front(), 26) << "the first selected stays the reference";
  Click(Image(28, Page::Schedule));
  EXPECT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->selectedItems().front()->text(), QString::fromUtf8(Element(28).Section));

  // Typing filters by the section's name.
  QTest::keyClicks(form->ElementList()->Filter(), QStringLiteral("SCHEDULE_"));
  int shown = 0;
  for (int i = 0; i < list->count(); ++i)
    if (!list->item(i)->isHidden()) {
      ++shown;
      EXPECT_TRUE(list->item(i)->text().startsWith(QStringLiteral("btn_schedule_")));
    }
  EXPECT_EQ(shown, 3);
}

}  // namespace

namespace {

// What one axis snaps to: the nearest of left, centre and right to any line
// within 4 pixels.
struct SnapCase {
  const char* name;
  int start, length;
  std::vector<int> lines;
  std::optional<int> shift;
};

class Snapping : public ::testing::TestWithParam<SnapCase> {};

TEST_P(Snapping, TakesTheNearestLineWithinFourPixels) {
  const SnapCase& c = GetParam();
  const std::optional<editor::TSnap> snap = editor::SnapAxis(c.start, c.length, c.lines);
  ASSERT_EQ(snap.has_value(), c.shift.has_value());
  if (snap) {
    EXPECT_EQ(snap->Shift, *c.shift);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Snapping,
                         ::testing::Values(SnapCase{"LeftEdge", 103, 20, {100}, -3},
                                           SnapCase{"RightEdge", 77, 20, {100}, 3},
                                           SnapCase{"Centre", 88, 20, {100}, 2},
                                           SnapCase{"PageEdge", 3, 20, {0, 989}, -3},
                                           SnapCase{"NearestWins", 102, 20, {100, 121}, -1},
                                           SnapCase{"TooFar", 105, 20, {100}, std::nullopt}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

}  // namespace
