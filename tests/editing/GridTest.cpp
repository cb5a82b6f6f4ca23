// "Raster": shown when on, drags snap their corner to it, the keys still move
// by one pixel, its step holds 1 to 64, and the preview does not show it. The
// hand-made layout puts element n at HomeOf(n); "Einrasten" is off.

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "EditingFixture.h"
#include "toolkit/FindControl.h"

namespace {

using skin::Page;

class Grid : public PlacingTest {
 protected:
  QCheckBox* Switch() const { return vk::Control<QCheckBox>(*form, "Raster"); }
  QSpinBox* Step() const { return vk::Control<QSpinBox>(*form, "Rasterweite"); }
  QWidget* Drawn() const { return form->findChild<QWidget*>(QStringLiteral("GridPlayer")); }
};

TEST_F(Grid, DragsSnapToTheGridWhenItIsOnAndTheKeysStillMoveByOne) {
  ASSERT_FALSE(Switch()->isChecked());
  EXPECT_EQ(Step()->value(), 8);
  EXPECT_FALSE(Drawn()->isVisible());
  const QPoint home = Rect(5).topLeft();
  ASSERT_EQ(home, QPoint(10, 10));

  // Off: the pointer's way exactly.
  Drag(Image(5, Page::Player), {3, 3}, {13, 5});
  EXPECT_EQ(Rect(5).topLeft(), home + QPoint(13, 5));
  form->Undo();

  Switch()->click();
  EXPECT_TRUE(form->Document().Working().GridOn());
  EXPECT_TRUE(Drawn()->isVisible());
  EXPECT_TRUE(form->findChild<QAction*>(QStringLiteral("ActionShowGrid"))->isChecked());
  // 10 + 13 = 23 goes to 24, 10 + 5 = 15 to 16.
  Drag(Image(5, Page::Player), {3, 3}, {13, 5});
  EXPECT_EQ(Rect(5).topLeft(), QPoint(24, 16));
  EXPECT_EQ(Fields().topLeft(), QPoint(24, 16));
  QTest::keyClick(Window(), Qt::Key_Right);
  EXPECT_EQ(Rect(5).topLeft(), QPoint(25, 16)) << "the keys do not snap";

  // A wider step; the step holds 1 to 64.
  Step()->setValue(20);
  EXPECT_EQ(form->Document().Working().GridStep(), 20);
  Drag(Image(5, Page::Player), {3, 3}, {12, 30});
  EXPECT_EQ(Rect(5).topLeft(), QPoint(40, 40));
  Step()->setValue(100);
  EXPECT_EQ(form->Document().Working().GridStep(), 64);
  Step()->setValue(0);
  EXPECT_EQ(form->Document().Working().GridStep(), 1);

  // The preview shows the page as the host does.
  vk::Control<QPushButton>(*form, "Vorschau")->click();
  EXPECT_FALSE(Drawn()->isVisible());
  vk::Control<QPushButton>(*form, "Vorschau")->click();
  EXPECT_TRUE(Drawn()->isVisible());
  // Ctrl+G switches it off again.
  QTest::keyClick(Window(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_FALSE(Switch()->isChecked());
  EXPECT_FALSE(Drawn()->isVisible());
}

}  // namespace
