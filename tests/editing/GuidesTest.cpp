// Rulers and guides: the rulers count page pixels and mark the pointer; a
// guide is drawn out of a ruler, snapped to, moved, chosen as the reference
// of an alignment and removed by dragging it back onto its ruler, the status
// bar telling its place meanwhile. The hand-made layout puts element n at
// HomeOf(n) at 100 %.

#include <QAction>
#include <QCheckBox>
#include <QScreen>
#include <QScrollBar>
#include <functional>

#include "EditingFixture.h"
#include "editor/views/GuideLines.h"
#include "editor/views/PageZoom.h"
#include "editor/views/Rulers.h"
#include "editor/views/StatusBar.h"
#include "editor/window/SelectionActions.h"
#include "toolkit/FindControl.h"
#include "toolkit/TZoomView.h"

namespace {

using skin::Page;

class Guides : public PlacingTest {
 protected:
  editor::TRulers* Rulers() const { return form->findChild<editor::TRulers*>(QStringLiteral("Rulers")); }
  editor::TGuideLine* Line(int index) const {
    return form->findChild<editor::TGuideLines*>(QStringLiteral("GuideLines"))->Line(index);
  }
  editor::TWorkingState& Working() const { return form->Document().Working(); }
  QString Notice() const { return form->StatusBar()->Notice(editor::TNotice::Message); }
  // The window point of page pixel `onPage` of the Player page.
  QPoint OnPage(QPoint onPage) const { return At(form->Pages()[0], onPage); }
  // A drag with the button held from `from` over `over` to `to`, window points.
  void Press(QPoint at) { QTest::mousePress(Window(), Qt::LeftButton, {}, at); }
  void MoveTo(QPoint at) { QTest::mouseMove(Window(), at); }
  void Release(QPoint at) { QTest::mouseRelease(Window(), Qt::LeftButton, {}, at); }
};

TEST_F(Guides, TheRulersCountPagePixelsAndMarkThePointer) {
  editor::TRuler* top = Rulers()->Top();
  editor::TRuler* left = Rulers()->Left();
  ASSERT_TRUE(top->isVisible());
  ASSERT_TRUE(left->isVisible());
  // The ruler's place of a page pixel is where the page shows it.
  const QPoint pixel(100, 50);
  EXPECT_EQ(top->mapTo(form.get(), QPoint(top->ToRuler(pixel.x()), 0)).x(), OnPage(pixel).x());
  EXPECT_EQ(left->mapTo(form.get(), QPoint(0, left->ToRuler(pixel.y()))).y(), OnPage(pixel).y());
  EXPECT_EQ(top->TickStep(), 5);
  MoveTo(OnPage(pixel));
  EXPECT_EQ(top->Pointer(), std::optional<int>(100));
  EXPECT_EQ(left->Pointer(), std::optional<int>(50));
  // They follow the scrolling.
  vk::TZoomView* view = form->Notebook()->PageView(0);
  form->Document().SetSelection({5 - 5});
  form->Field(editor::TField::PositionX)->SetValue(2000);  // the page reaches further
  QApplication::processEvents();
  view->ShownHorizontalBar()->setValue(40);
  ASSERT_EQ(view->ShownHorizontalBar()->value(), 40);
  QApplication::processEvents();
  EXPECT_EQ(top->mapTo(form.get(), QPoint(top->ToRuler(pixel.x()), 0)).x(), OnPage(pixel).x());
}

TEST_F(Guides, TheMovingMarkLeavesTheRulersAsDrawnAnew) {
  // A move of the mark repaints two thin strips, where it stood and where it
  // stands, drawing only the ticks and numbers that reach into them: the
  // rulers must show what drawing them anew gives, over numbers of one to four
  // digits and between them.
  for (const QPoint pixel : {QPoint(3, 4), QPoint(50, 50), QPoint(57, 58), QPoint(113, 112), QPoint(158, 161),
                             QPoint(209, 207), QPoint(99, 149), QPoint(812, 311), QPoint(51, 52)}) {
    MoveTo(OnPage(pixel));
    QApplication::processEvents();
    for (editor::TRuler* ruler : {Rulers()->Top(), Rulers()->Left()}) {
      const QPoint corner = ruler->mapTo(form.get(), QPoint(0, 0));
      const QImage shown =
          form->screen()->grabWindow(form->winId(), corner.x(), corner.y(), ruler->width(), ruler->height()).toImage();
      EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                  ruler->grab().toImage().convertToFormat(QImage::Format_RGB32))
          << ruler->objectName().toStdString() << " with the pointer at " << pixel.x() << ", " << pixel.y();
    }
  }
}

// A ruler copies its scale from a picture drawn once: after a scroll, a zoom
// and another page in front it shows what it would draw anew.
TEST_F(Guides, TheRulersShowTheScaleAsItStandsNow) {
  editor::TRuler* rulers[] = {Rulers()->Top(), Rulers()->Left()};
  // What `ruler` shows when it draws everything anew (a size it never had makes it).
  const auto fresh = [](editor::TRuler* ruler) {
    const QSize size = ruler->size();
    ruler->resize(size + QSize(1, 1));
    (void)ruler->grab();
    ruler->resize(size);
    return ruler->grab().toImage();
  };
  form->Document().SetSelection({5 - 5});
  form->Field(editor::TField::PositionX)->SetValue(2000);  // the page reaches further
  form->Field(editor::TField::PositionY)->SetValue(2000);
  QApplication::processEvents();
  vk::TZoomView* view = form->Notebook()->PageView(0);
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"scrolled",
       [&] {
         view->ShownHorizontalBar()->setValue(130);
         view->ShownVerticalBar()->setValue(130);
       }},
      {"zoomed",
       [&] {
         form->findChild<editor::TPageZoom*>(QStringLiteral("PageZoom"))->SetZoom(3, {0, 0});
       }},
      {"another page", [&] { form->Notebook()->SetPageIndex(1); }},
  };
  for (const auto& [change, make] : changes) {
    SCOPED_TRACE(change);
    std::vector<QImage> before;
    for (editor::TRuler* ruler : rulers) before.push_back(ruler->grab().toImage());
    make();
    QApplication::processEvents();
    for (std::size_t i = 0; i < std::size(rulers); ++i) {
      const QImage shown = rulers[i]->grab().toImage();
      EXPECT_NE(shown, before[i]) << "the change moves the scale";
      EXPECT_EQ(shown, fresh(rulers[i]));
    }
  }
}

TEST_F(Guides, AGuideIsDrawnOutSnappedToMovedAndPutBack) {
  vk::Control<QCheckBox>(*form, "Einrasten")->setChecked(true);
  editor::TRuler* top = Rulers()->Top();
  // Out of the top ruler: a horizontal guide, its place in the status bar while it moves.
  const QPoint onRuler = At(top, {200, top->height() / 2});
  Press(onRuler);
  MoveTo(onRuler + QPoint(0, 4));  // still on the ruler: no guide yet
  EXPECT_TRUE(Working().Guides().empty());
  // Below every element of the hand-made layout, so that only the guide is near.
  MoveTo(OnPage({200, 100}));
  MoveTo(OnPage({200, 400}));
  EXPECT_EQ(Notice(), QStringLiteral("Hilfslinie bei y = 400"));
  Release(OnPage({200, 400}));
  EXPECT_EQ(Working().Guides(), (std::vector<editor::TGuide>{{0, false, 400}}));
  EXPECT_TRUE(Notice().isEmpty());
  ASSERT_NE(Line(0), nullptr);
  EXPECT_TRUE(Line(0)->isVisible());
  EXPECT_EQ(Line(0)->parentWidget(), form->Pages()[0]);
  EXPECT_TRUE(Line(0)->geometry().contains(QPoint(300, 400)));

  // An element dragged near it snaps to it.
  const QRect five = Rect(5);
  Drag(Image(5, Page::Player), {3, 3}, {0, 400 - 3 - five.y()});
  EXPECT_EQ(Rect(5).y(), 400) << "snapped to the guide";
  form->Undo();

  // Moved by dragging it.
  const QPoint grip = At(Line(0), Line(0)->rect().center());
  Press(grip);
  MoveTo(grip + QPoint(0, 15));
  MoveTo(grip + QPoint(0, 30));
  EXPECT_EQ(Notice(), QStringLiteral("Hilfslinie bei y = 430"));
  Release(grip + QPoint(0, 30));
  EXPECT_EQ(Working().Guides(), (std::vector<editor::TGuide>{{0, false, 430}}));

  // Back onto its ruler: gone.
  const QPoint again = At(Line(0), Line(0)->rect().center());
  Press(again);
  MoveTo(again - QPoint(0, 200));
  MoveTo(At(top, {300, top->height() / 2}));
  Release(At(top, {300, top->height() / 2}));
  EXPECT_TRUE(Working().Guides().empty());
  QApplication::processEvents();
  EXPECT_EQ(Line(0), nullptr);
  EXPECT_TRUE(form->findChildren<editor::TGuideLine*>().isEmpty() ||
              !form->findChildren<editor::TGuideLine*>().front()->isVisible());
}

TEST_F(Guides, ASelectedGuideIsTheReferenceOfTheAlignmentsAlongIt) {
  Working().AddGuide({0, true, 300});
  ASSERT_NE(Line(0), nullptr);
  // A click on it selects it.
  Click(Line(0), Line(0)->rect().center());
  EXPECT_EQ(Working().SelectedGuide(), 0);
  std::vector<int> things{5 - 5, 7 - 5};
  form->Document().SetSelection(things);
  const auto arrange = [&](editor::TArrange what) {
    form->Action(editor::TSelectionActions::CommandOf(what))->trigger();
  };
  arrange(editor::TArrange::Lefts);
  EXPECT_EQ(Rect(5).x(), 300);
  EXPECT_EQ(Rect(7).x(), 300);
  arrange(editor::TArrange::Rights);
  EXPECT_EQ(Rect(5).right() + 1, 300);
  EXPECT_EQ(Rect(7).right() + 1, 300);
  // One element alone aligns to it too; a vertical guide does not align tops.
  form->Document().SetSelection({8 - 5});
  const QRect eight = Rect(8);
  arrange(editor::TArrange::HorizontalCentres);
  EXPECT_EQ(Rect(8).x() + Rect(8).width() / 2, 300);
  arrange(editor::TArrange::Tops);
  EXPECT_EQ(Rect(8).y(), eight.y());
  // Escape lets the guide go.
  QTest::keyClick(Window(), Qt::Key_Escape);
  EXPECT_EQ(Working().SelectedGuide(), -1);
}

}  // namespace
