// The keyboard stays on the page, and what is selected can be seen: arrow keys
// after every change of zoom, after the preview mode and after another page is
// brought to the front, each walked through the save; a selection made
// elsewhere than on the page scrolled to, zoomed and at 100 %; a thing far to
// the right reachable by the scroll bar. The demo skin, driven through the
// window as a user drives it.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <ostream>

#include "app/Unit1.h"
#include "editor/views/CheckDialog.h"
#include "editor/views/PageZoom.h"
#include "skin/Catalogue.h"
#include "support/ScriptedDialogs.h"
#include "tests/zoom/ShownDemoSkin.h"
#include "toolkit/FindControl.h"
#include "toolkit/TZoomView.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

class OnThePage : public TShownDemoSkin {
 protected:
  OnThePage() : TShownDemoSkin({1300, 800}) {}

  template <typename T = QWidget>
  T* Named(const QString& name) const {
    return vk::Control<T>(*form, name.toUtf8().constData());
  }
  editor::TPageZoom* PageZoom() const { return form->findChild<editor::TPageZoom*>("PageZoom"); }
  vk::TZoomView* ShownView() const { return form->Notebook()->PageView(form->Notebook()->PageIndex()); }
  // As a user's key: to whatever has the keyboard in the window.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Window(), key, modifiers);
    QApplication::processEvents();
  }
  void ClickAt(QWidget* control, QPoint local) {
    QTest::mouseClick(Window(), Qt::LeftButton, {}, control->mapTo(form.get(), local));
    QApplication::processEvents();
  }
  void ClickTab(int index) {
    QTabBar* tabs = form->Notebook()->Tabs();
    ClickAt(tabs, tabs->tabRect(index).center());
  }
  // Ctrl+wheel one step in (+1) or out (-1) at a point of `target`.
  static void CtrlWheel(QWidget* target, QPoint at, int step) {
    QWheelEvent wheel(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, 120 * step), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    QApplication::processEvents();
  }
  // Picks the element's row in "Elemente" with the mouse.
  void PickInList(const char* section) {
    QListWidget* list = Named<QListWidget>("ElementItems");
    const QList<QListWidgetItem*> rows = list->findItems(QString::fromUtf8(section), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << section;
    list->scrollToItem(rows.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.front()).center());
    QApplication::processEvents();
  }
  // The copy of btn_exit on the page in front.
  QWidget* ExitShown() const {
    const skin::SkinElement& exit = *skin::ElementByIndex(4);
    for (QWidget* copy : form->PageImages(exit))
      if (copy->parentWidget() == form->Notebook()->Page(form->Notebook()->PageIndex())) return copy;
    return nullptr;
  }
  // Scrolls the page in front to its far end, away from the top-left corner.
  void ScrollAway() {
    vk::TZoomView* view = ShownView();
    view->ShownHorizontalBar()->setValue(view->ShownHorizontalBar()->maximum());
    view->ShownVerticalBar()->setValue(view->ShownVerticalBar()->maximum());
    QApplication::processEvents();
  }
};

// ---- The keyboard after a zoom, the preview mode and another page ----

struct KeyPath {
  const char* name;
  // Each step leaves the window where the arrow keys must act on the page.
  std::vector<std::function<void(OnThePage&)>> steps;
};

void PrintTo(const KeyPath& path, std::ostream* os) { *os << path.name; }

class KeysAfter : public OnThePage, public ::testing::WithParamInterface<KeyPath> {
 public:
  using OnThePage::ClickAt;
  using OnThePage::ClickTab;
  using OnThePage::CtrlWheel;
  using OnThePage::Key;
  using OnThePage::Named;
  using OnThePage::ShownView;
  TForm1& Form() { return *form; }
};

TEST_P(KeysAfter, ArrowKeysMoveTheSelectedElementAndTheSaveHoldsIt) {
  // btn_exit pressed on "Player" at 100 %: its page has the keyboard.
  QWidget* lead = form->LeadImage(*skin::ElementByIndex(4));
  ClickAt(lead, {2, 2});
  const QRect before = lead->geometry();
  int steps = 0;
  for (const auto& step : GetParam().steps) {
    step(static_cast<OnThePage&>(*this));
    Key(Qt::Key_Right);
    ++steps;
    ASSERT_EQ(lead->x(), before.x() + steps) << "after step " << steps << " the keys went elsewhere";
  }
  Key(Qt::Key_Down, Qt::ShiftModifier);
  const QRect moved = before.translated(steps, 10);
  EXPECT_EQ(lead->geometry(), moved);

  const QString saved = dir.filePath("moved.zrk");
  dialogs.Saves.push_back(saved);
  Named<QPushButton>("Speichern")->click();
  Open(saved);
  EXPECT_EQ(form->LeadImage(*skin::ElementByIndex(4))->geometry(), moved);
}

auto Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  return [key, modifiers](OnThePage& t) { static_cast<KeysAfter&>(t).Key(key, modifiers); };
}
// Ctrl+wheel over the page in front at its middle: on the page itself at
// 100 %, on its view's viewport when zoomed.
auto WheelOverThePage(int step) {
  return [step](OnThePage& t) {
    auto& test = static_cast<KeysAfter&>(t);
    vk::TZoomView* view = test.ShownView();
    if (view->Zoom() == 1)
      KeysAfter::CtrlWheel(view->Sheet(), view->SeenPart().center(), step);
    else
      KeysAfter::CtrlWheel(view->viewport(), view->viewport()->rect().center(), step);
  };
}
auto ClickVorschau() {
  return [](OnThePage& t) {
    auto& test = static_cast<KeysAfter&>(t);
    auto* button = test.Named<QPushButton>("Vorschau");
    test.ClickAt(button, button->rect().center());
  };
}
auto ClickField(editor::TField field) {
  return [field](OnThePage& t) {
    auto& test = static_cast<KeysAfter&>(t);
    QWidget* edit = test.Form().Field(field)->Edit();
    test.ClickAt(edit, edit->rect().center());
  };
}
auto Tab(int index) {
  return [index](OnThePage& t) { static_cast<KeysAfter&>(t).ClickTab(index); };
}
template <typename... Steps>
auto Both(Steps... steps) {
  return [=](OnThePage& t) { (steps(t), ...); };
}

INSTANTIATE_TEST_SUITE_P(
    Paths, KeysAfter,
    ::testing::Values(
        KeyPath{"ZoomKeys",
                {Keys(Qt::Key_Plus, Qt::ControlModifier), Keys(Qt::Key_Equal, Qt::ControlModifier),
                 Keys(Qt::Key_Minus, Qt::ControlModifier), Keys(Qt::Key_0, Qt::ControlModifier)}},
        KeyPath{"CtrlWheel", {WheelOverThePage(1), WheelOverThePage(1), WheelOverThePage(-1), WheelOverThePage(-1)}},
        // In and out of the preview (the keys do nothing meanwhile): left by
        // the button, or by F5 with the focus on the button or in a field
        // that the preview disabled.
        KeyPath{"PreviewByButton", {Both(ClickVorschau(), ClickVorschau())}},
        KeyPath{"PreviewByF5", {Both(ClickVorschau(), Keys(Qt::Key_F5))}},
        KeyPath{"PreviewFromAField", {Both(ClickField(editor::TField::PositionX), Keys(Qt::Key_F5), Keys(Qt::Key_F5))}},
        KeyPath{"PreviewZoomed",
                {Keys(Qt::Key_Plus, Qt::ControlModifier), Both(ClickVorschau(), ClickVorschau()),
                 Both(Keys(Qt::Key_F5), Keys(Qt::Key_F5))}},
        // btn_exit has a copy on each of the three pages; "Player-Sicht"
        // has no elements: the keys are tried on the way back.
        KeyPath{"Tabs", {Tab(1), Tab(2), Both(Tab(3), Tab(0))}},
        KeyPath{"TabsZoomed", {Keys(Qt::Key_Plus, Qt::ControlModifier), Tab(1), Tab(0)}}),
    [](const ::testing::TestParamInfo<KeyPath>& info) { return std::string(info.param.name); });

// Typing into a field is left alone by a zoom: the number stays where it is typed.
TEST_F(OnThePage, AZoomLeavesAFieldBeingTypedInto) {
  ClickAt(form->LeadImage(*skin::ElementByIndex(4)), {2, 2});
  QWidget* field = form->Field(editor::TField::PositionX)->Edit();
  ClickAt(field, field->rect().center());
  ASSERT_EQ(QApplication::focusWidget(), field);
  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(PageZoom()->Zoom(), 2);
  EXPECT_EQ(QApplication::focusWidget(), field);
}

// ---- What is selected is scrolled to ----

struct RevealCase {
  const char* name;
  int zoom;
  // Selects btn_exit by some other way than the pointer on the page.
  std::function<void(OnThePage&)> select;
};

void PrintTo(const RevealCase& c, std::ostream* os) { *os << c.name; }

class Reveal : public OnThePage, public ::testing::WithParamInterface<RevealCase> {
 public:
  using OnThePage::PickInList;
  using OnThePage::ScrollAway;
  testing_support::TScriptedDialogs& Dialogs() { return dialogs; }
  TForm1& Form() { return *form; }
};

TEST_P(Reveal, TheSelectedElementIsScrolledIntoView) {
  PageZoom()->SetZoom(GetParam().zoom, {0, 0});
  QApplication::processEvents();
  ScrollAway();
  QWidget* exit = ExitShown();
  ASSERT_NE(exit, nullptr);
  ASSERT_FALSE(ShownView()->SeenPart().contains(exit->geometry())) << "the fixture must start with btn_exit unseen";
  GetParam().select(*this);
  ASSERT_EQ(form->Document().Selected(), skin::ElementByIndex(4)->Index);
  EXPECT_TRUE(ShownView()->SeenPart().contains(exit->geometry()));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Reveal,
    ::testing::Values(RevealCase{"ListAt300", 3, [](OnThePage& t) { static_cast<Reveal&>(t).PickInList("btn_exit"); }},
                      RevealCase{"UndoAt300", 3,
                                 [](OnThePage& t) {
                                   auto& test = static_cast<Reveal&>(t);
                                   // A nudge of btn_exit, then another element picked and
                                   // the page scrolled away: the undo selects btn_exit again.
                                   test.Form().ElementClick(*skin::ElementByIndex(4), nullptr);
                                   test.Form().StepField(editor::TField::PositionX, 1);
                                   test.Form().ElementClick(*skin::ElementByIndex(0), nullptr);
                                   test.ScrollAway();
                                   QTest::mouseClick(vk::Control<QPushButton>(test.Form(), "Rueckgaengig"),
                                                     Qt::LeftButton);
                                 }},
                      RevealCase{"FindingAt300", 3,
                                 [](OnThePage& t) {
                                   auto& test = static_cast<Reveal&>(t);
                                   QTest::mouseClick(vk::Control<QPushButton>(test.Form(), "Pruefen"), Qt::LeftButton);
                                   ASSERT_NE(test.Form().CheckDialog(), nullptr);
                                   ASSERT_TRUE(test.Form().CheckDialog()->WaitForCheck(30000));
                                   test.Form().CheckDialog()->ShowFindings({check::TFinding{
                                       "demo.zrk", 3, check::Rule::DuplicateSection, "btn_exit", {}, "t", {}}});
                                   QTreeWidget* list = test.Form().CheckDialog()->List;
                                   const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
                                   QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                                   QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                                 }}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

TEST_F(OnThePage, CtrlASelectsAndShowsTheFirstOfThePage) {
  PageZoom()->SetZoom(4, {0, 0});
  ScrollAway();
  form->SelectAllAction()->trigger();  // Ctrl+A, or "Alles auswählen" in the context menu
  QWidget* first = nullptr;
  for (QWidget* copy : form->ThingControls(form->Document().Selected()))
    if (copy->parentWidget() == form->Notebook()->Page(0)) first = copy;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(ShownView()->SeenPart().contains(first->geometry()));
}

// How far the page reaches follows each move: out beyond everything, within
// it (nothing changes), and back, where the page shrinks to its things again.
TEST_F(OnThePage, ThePageReachesAsFarAsItsFarthestThingAfterEveryMove) {
  QWidget* exit = form->LeadImage(*skin::ElementByIndex(4));
  QWidget* other = form->LeadImage(*skin::ElementByIndex(0));
  const QSize before = ShownView()->Extent();
  ASSERT_GT(before.width(), 0);
  const auto place = [&](QWidget* image, int x) {
    PickInList(
        std::string(image == exit ? skin::ElementByIndex(4)->Section : skin::ElementByIndex(0)->Section).c_str());
    // Scrolled to its left edge: a page keeps what is seen while it is scrolled.
    ShownView()->ShownHorizontalBar()->setValue(0);
    form->Field(editor::TField::PositionX)->SetValue(x);
    QApplication::processEvents();
  };
  place(exit, 2000);
  // One pixel beyond the thing for its outline, and one more.
  EXPECT_EQ(ShownView()->Extent(), QSize(2000 + exit->width() + 2, before.height()));
  place(other, other->x() + 5);
  EXPECT_EQ(ShownView()->Extent(), QSize(2000 + exit->width() + 2, before.height()));
  place(other, 2100);
  EXPECT_EQ(ShownView()->Extent().width(), 2100 + other->width() + 2);
  place(other, 1900);
  EXPECT_EQ(ShownView()->Extent().width(), 2000 + exit->width() + 2) << "the farthest is the other one again";
  place(exit, 10);
  place(other, 10);
  EXPECT_EQ(ShownView()->Extent(), before);
}

// At 100 % as well: a thing placed far beyond the window's edge is reached by
// the page's scroll bar and by a selection in "Elemente", and then by the pointer.
TEST_F(OnThePage, AnElementFarToTheRightCanBeReachedAtAHundredPercent) {
  ASSERT_EQ(PageZoom()->Zoom(), 1);
  QWidget* exit = form->LeadImage(*skin::ElementByIndex(4));
  ClickAt(exit, {2, 2});
  form->Field(editor::TField::PositionX)->SetValue(2000);
  QApplication::processEvents();
  ASSERT_EQ(exit->x(), 2000);
  QScrollBar* across = ShownView()->ShownHorizontalBar();
  EXPECT_TRUE(across->isVisible());
  EXPECT_GE(across->maximum() + across->pageStep(), exit->geometry().right() + 1) << "the bar reaches past it";

  across->setValue(0);
  Key(Qt::Key_Escape);
  ASSERT_FALSE(ShownView()->SeenPart().intersects(exit->geometry()));
  PickInList("btn_exit");
  EXPECT_TRUE(ShownView()->SeenPart().contains(exit->geometry()));

  // Where it is shown now, a press takes it, and a drag moves it by the pointer's way.
  Key(Qt::Key_Escape);
  ClickAt(exit, {2, 2});
  EXPECT_EQ(form->Document().Selected(), skin::ElementByIndex(4)->Index);
  const QPoint was = exit->pos();
  const QPoint start = exit->mapTo(form.get(), QPoint(2, 2));
  QTest::mousePress(Window(), Qt::LeftButton, {}, start);
  QTest::mouseMove(Window(), start + QPoint(-5, 3));
  QTest::mouseMove(Window(), start + QPoint(-10, 6));
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, start + QPoint(-10, 6));
  EXPECT_EQ(exit->pos(), was + QPoint(-10, 6));
}

}  // namespace
