// Locked and hidden elements: a locked one is moved, resized, nudged, arranged
// or re-pictured by nothing, a press on it reaches what lies beneath, and
// "Elemente" marks it; a hidden one is not drawn in the edit view but is in the
// preview. Neither is an edit of the skin. The hand-made layout puts element n
// at HomeOf(n).

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "EditingFixture.h"
#include "editor/document/Arrange.h"
#include "editor/views/ElementList.h"
#include "editor/views/StatusBar.h"
#include "toolkit/FindControl.h"

namespace {

using skin::Page;

class LockAndHide : public PlacingTest {
 protected:
  QString StatusText() const {
    auto* label = form->findChild<QLabel*>(QStringLiteral("StatusLockedHidden"));
    return label && label->isVisible() ? label->text() : QString();
  }
  // A page as the window shows it now.
  QImage Shown(QWidget* page) const {
    return form->grab(QRect(page->mapTo(form.get(), QPoint(0, 0)), page->size())).toImage();
  }
  static bool Holds(const QImage& image, QRect where, QRgb colour) {
    for (int y = where.top(); y <= where.bottom(); ++y)
      for (int x = where.left(); x <= where.right(); ++x)
        if (image.pixel(x, y) == colour) return true;
    return false;
  }
};

TEST_F(LockAndHide, ALockedElementStaysUnderEveryGestureAndKeyAndAPressReachesWhatLiesBeneath) {
  // Element 7 laid over element 5, then locked.
  const QRect five = Rect(5);
  Select({7});
  form->Field(editor::TField::PositionX)->SetValue(five.x());
  form->Field(editor::TField::PositionY)->SetValue(five.y());
  const QRect seven = Rect(7);
  ASSERT_TRUE(seven.intersects(five));
  Image(7, Page::Player)->raise();
  Command("ActionLockSelection")->trigger();
  EXPECT_TRUE(form->Document().Working().IsLocked(7 - 5));
  EXPECT_EQ(Command("ActionLockSelection")->text().remove(u'&'), QStringLiteral("Entsperren"));
  const int steps = form->Document().UndoStack().count();

  // The keys and the fields leave it, though they show its values.
  QTest::keyClick(Window(), Qt::Key_Right);
  QTest::keyClick(Window(), Qt::Key_Right, Qt::AltModifier);
  form->Field(editor::TField::PositionY)->SetValue(seven.y() + 30);
  EXPECT_EQ(Rect(7), seven);
  EXPECT_EQ(Fields(), seven) << "the fields read the locked element's values";

  // A double-click on its preview asks for no picture.
  DoubleClick(form->Preview(skin::State::Do));
  EXPECT_EQ(dialogs.Pictures.Asked, 0);

  // A drag that starts on it drags what lies beneath: element 5.
  const QPoint onBoth = seven.intersected(five).topLeft() - seven.topLeft() + QPoint(1, 1);
  Drag(Image(7, Page::Player), onBoth, QPoint(30, 20));
  EXPECT_EQ(Rect(7), seven);
  EXPECT_EQ(Rect(5), five.translated(30, 20));
  EXPECT_EQ(form->Document().Selected(), 5 - 5);

  // Arranged with others, it stays and may still be the reference.
  Select({7, 8, 9});
  form->ArrangeActionList().front()->trigger();  // "Linke Kanten ausrichten"
  EXPECT_EQ(Rect(7), seven);
  EXPECT_EQ(Rect(8).x(), seven.x());
  EXPECT_EQ(Rect(9).x(), seven.x());
  // A drag of several that holds it moves only the others.
  const QRect eight = Rect(8);
  Drag(Image(8, Page::Player), {2, 2}, QPoint(0, 40));
  EXPECT_EQ(Rect(7), seven);
  EXPECT_EQ(Rect(8), eight.translated(0, 40));

  // Locking itself is no step of the history; unlocking frees it.
  EXPECT_EQ(form->Document().UndoStack().count(), steps + 3) << "the drag, the arrangement and the second drag";
  Select({7});
  Command("ActionLockSelection")->trigger();
  EXPECT_FALSE(form->Document().Working().IsLocked(7 - 5));
  QTest::keyClick(Window(), Qt::Key_Right);
  EXPECT_EQ(Rect(7), seven.translated(1, 0));
}

TEST_F(LockAndHide, AHiddenElementIsNotDrawnInTheEditViewButInThePreview) {
  QWidget* page = form->Pages()[0];
  const QRect five = Rect(5);
  const QRgb mark = QColor(MarkOf(5, 0)).rgb();
  ASSERT_TRUE(Holds(Shown(page), five, mark));
  Select({5});
  Command("ActionHideSelection")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Command("ActionHideSelection")->text().remove(u'&'), QStringLiteral("Einblenden"));
  EXPECT_FALSE(Image(5, Page::Player)->isVisible());
  EXPECT_FALSE(Holds(Shown(page), five, mark));
  // What it covered is reached by a press: the page background.
  Click(page, five.center());
  EXPECT_EQ(form->Document().Selected(), skin::SelPlayerBackground);

  vk::Control<QPushButton>(*form, "Vorschau")->click();
  QApplication::processEvents();
  EXPECT_TRUE(Image(5, Page::Player)->isVisible()) << "the preview shows the page as the host does";
  EXPECT_TRUE(Holds(Shown(page), five, mark));
  vk::Control<QPushButton>(*form, "Vorschau")->click();
  QApplication::processEvents();
  EXPECT_FALSE(Holds(Shown(page), five, mark));
}

TEST_F(LockAndHide, TheStatusBarCountsAndElementeMarksAndOffersTheCommands) {
  EXPECT_EQ(StatusText(), QString());
  Select({5, 7});
  Command("ActionLockSelection")->trigger();
  Select({8});
  Command("ActionHideSelection")->trigger();
  EXPECT_EQ(StatusText(), QStringLiteral("2 gesperrt, 1 ausgeblendet"));

  QListWidget* list = form->ElementList()->List();
  const auto item = [&](int number) -> QListWidgetItem* {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toInt() == number - 5) return list->item(i);
    return nullptr;
  };
  ASSERT_NE(item(5), nullptr);
  EXPECT_FALSE(item(5)->icon().isNull()) << "a lock marks it";
  EXPECT_TRUE(item(9)->icon().isNull());
  EXPECT_TRUE(item(5)->data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral(", gesperrt")));
  EXPECT_TRUE(item(8)->data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral(", ausgeblendet")));
  EXPECT_NE(item(8)->foreground().color(), item(9)->foreground().color()) << "greyed";

  // A locked element is still selected in "Elemente", to read its values;
  // its context menu there unlocks it.
  list->clearSelection();
  item(5)->setSelected(true);
  EXPECT_EQ(form->Document().Selected(), 5 - 5);
  EXPECT_EQ(Fields(), Rect(5));
  list->customContextMenuRequested(list->visualItemRect(item(5)).center());
  QMenu* menu = form->ContextMenu();
  ASSERT_NE(menu, nullptr);
  QAction* unlock = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().remove(u'&') == QStringLiteral("Entsperren")) unlock = action;
  ASSERT_NE(unlock, nullptr);
  menu->hide();
  unlock->trigger();
  EXPECT_EQ(StatusText(), QStringLiteral("1 gesperrt, 1 ausgeblendet"));

  // The page image's context menu names them too.
  Select({9});
  form->ShowContextMenu(Image(9, Page::Player), {2, 2}, std::nullopt);
  QStringList texts;
  for (QAction* action : form->ContextMenu()->actions()) texts << action->text().remove(u'&');
  form->ContextMenu()->hide();
  EXPECT_TRUE(texts.contains(QStringLiteral("Sperren")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Ausblenden")));
}

}  // namespace
