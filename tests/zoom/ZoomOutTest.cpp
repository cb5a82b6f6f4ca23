// The pages below 100 % and fitted into the window: everything that works
// zoomed in works there too - the pointer names the page pixel under it, a
// drag moves by the page pixels the pointer crosses, the keys nudge by one page
// pixel, the status bar's places are page pixels, and "Einpassen" (Ctrl+9)
// shows the whole page.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "editor/views/PageZoom.h"
#include "tests/zoom/ShownDemoSkin.h"
#include "toolkit/TSpinEdit.h"
#include "toolkit/TZoomView.h"

namespace {

class ZoomOut : public TShownDemoSkin {
 protected:
  ZoomOut() : TShownDemoSkin({1100, 800}) {}

  // The window point where page pixel `onPage` is shown.
  QPoint At(vk::TZoomView* view, QPoint onPage) const {
    return view->viewport()->mapTo(form.get(), view->FromSheet(onPage));
  }
  QPoint OnPage(vk::TZoomView* view, QPoint inWindow) const {
    return view->ToSheet(view->viewport()->mapFrom(form.get(), inWindow));
  }
  // Drags from page pixel `grip` by `screen` screen pixels in four steps.
  void DragOnScreen(vk::TZoomView* view, QPoint grip, QPoint screen) {
    const QPoint start = At(view, grip);
    QTest::mousePress(Window(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(Window(), start + screen * i / 4);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, start + screen);
  }
};

class ZoomOutLevel : public ZoomOut, public ::testing::WithParamInterface<int> {};

TEST_P(ZoomOutLevel, DragKeysAndPlacesWorkInPagePixels) {
  const int percent = GetParam();
  const int pagePixelsPerScreenPixel = 100 / percent;
  ShowPage(1);
  vk::TZoomView* view = View("Schedule");
  PageZoom()->SetPercent(percent, {0, 0});
  EXPECT_EQ(Named<QLabel>("StatusZoom")->text(), QStringLiteral("Zoom %1 %").arg(percent));
  QWidget* pressed = Named("Image09s");
  const QRect before = pressed->geometry();

  const QPoint grip = before.topLeft() + QPoint(8, 8);
  const QPoint start = At(view, grip);
  const QPoint pressedPixel = OnPage(view, start);
  ASSERT_EQ(pressed->parentWidget()->childAt(pressedPixel), pressed);
  const QPoint screen(5, -3);
  DragOnScreen(view, grip, screen);
  const QRect after = before.translated(screen * pagePixelsPerScreenPixel);
  EXPECT_EQ(pressed->geometry(), after);
  EXPECT_EQ(Named("Image09p")->geometry(), after);
  EXPECT_EQ(Named<vk::TSpinEdit>("PositionX")->Value(), after.x());
  EXPECT_EQ(Named<vk::TSpinEdit>("PositionY")->Value(), after.y());

  // The keys nudge by one page pixel, not by a screen pixel.
  QTest::keyClick(Window(), Qt::Key_Right);
  EXPECT_EQ(pressed->pos(), after.topLeft() + QPoint(1, 0));

  // The status bar names the page pixel under the pointer.
  const QPoint somewhere = At(view, QPoint(120, 80));
  QTest::mouseMove(Window(), somewhere);
  const QPoint named = OnPage(view, somewhere);
  EXPECT_EQ(Named<QLabel>("StatusPointer")->text().toStdString(),
            QStringLiteral("Maus bei %1, %2").arg(named.x()).arg(named.y()).toStdString());
  EXPECT_LE((named - QPoint(120, 80)).manhattanLength(), 2 * pagePixelsPerScreenPixel);
}

INSTANTIATE_TEST_SUITE_P(Levels, ZoomOutLevel, ::testing::Values(25, 50));

TEST_F(ZoomOut, FitShowsTheWholePageAndADragThereMovesByThePointersWay) {
  ShowPage(0);
  vk::TZoomView* view = View("Player");
  // An element far to the right makes the page larger than the window.
  QWidget* exit = Named("Image09p");
  QTest::mouseClick(Window(), Qt::LeftButton, {}, At(view, exit->geometry().topLeft() + QPoint(2, 2)));
  Named<vk::TSpinEdit>("PositionX")->SetValue(2400);
  QApplication::processEvents();
  ASSERT_EQ(exit->x(), 2400);

  QAction* fit = form->findChild<QAction*>(QStringLiteral("ActionFitPage"));
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->text().remove(u'&'), QStringLiteral("Einpassen"));
  EXPECT_EQ(fit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
  QTest::keyClick(Window(), Qt::Key_9, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_LT(PageZoom()->Percent(), 50);
  EXPECT_EQ(Named<QLabel>("StatusZoom")->text(), QStringLiteral("Zoom %1 %").arg(PageZoom()->Percent()));
  const QRect seen = view->SeenPart();
  EXPECT_TRUE(seen.contains(QRect(QPoint(0, 0), view->Extent()))) << "the whole page is seen";
  EXPECT_TRUE(seen.contains(exit->geometry()));

  // A drag there moves by the page pixels the pointer crosses (at a zoom of
  // no whole ratio a screen pixel's middle may round either way: to one).
  const QRect before = exit->geometry();
  const QPoint start = At(view, before.center());
  const QPoint from = OnPage(view, start);
  const QPoint screen(-10, 6);
  DragOnScreen(view, before.center(), screen);
  const QPoint to = OnPage(view, start + screen);
  EXPECT_LE((exit->pos() - (before.topLeft() + to - from)).manhattanLength(), 2);
  EXPECT_EQ(exit->size(), before.size());
  EXPECT_EQ(Named<vk::TSpinEdit>("PositionX")->Value(), exit->x());

  // A page that fits at 100 % or more is fitted at a whole level.
  Named<vk::TSpinEdit>("PositionX")->SetValue(40);
  form->resize(1600, 1000);
  QApplication::processEvents();
  fit->trigger();
  EXPECT_GE(PageZoom()->Percent(), 100);
  EXPECT_EQ(PageZoom()->Percent() % 100, 0);
  EXPECT_TRUE(view->SeenPart().contains(QRect(QPoint(0, 0), view->Extent())));
  // From there the keys step through the levels again.
  QTest::keyClick(Window(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(PageZoom()->Percent() % 100 == 0 || PageZoom()->Percent() == 50, true);
}

}  // namespace
