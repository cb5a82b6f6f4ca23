// Copy and paste of an element's size, place and pictures: Ctrl+C takes the
// first selected element's (and puts a line for a text editor on the
// clipboard), Ctrl+V gives every selected element that size, the context menu
// pastes the place and the state pictures; each paste is one undo step, and the
// save holds it. Nothing is created or deleted. The hand-made layout puts
// element n at HomeOf(n), every state picture a file of its own.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "EditingFixture.h"

namespace {

class CopyPaste : public PlacingTest {
 protected:
  // Presses the keys on the page in front, as a user with the page's keyboard.
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    form->Pages()[0]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  QString Saved(int number, const char* key) {
    const QString file = dir.path() + "/gespeichert.zrk";
    dialogs.UnopenableOtherwise = true;
    EXPECT_TRUE(form->SaveOnto(file)) << dialogs.Errors.join("\n").toStdString();
    return SavedValue(file, QString::fromUtf8(Element(number).Section), QString::fromUtf8(key));
  }
  QUndoStack& Stack() { return form->Document().UndoStack(); }
};

TEST_F(CopyPaste, CtrlCAndCtrlVGiveEverySelectedElementTheSizeAsOneStep) {
  const QRect five = Rect(5);
  Select({5, 9});
  Keys(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("btn_schedule %1,%2 %3×%4").arg(five.x()).arg(five.y()).arg(five.width()).arg(five.height()))
      << "the first selected element's";

  const QRect seven = Rect(7), eight = Rect(8);
  Select({7, 8});
  const int steps = Stack().count();
  Keys(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Rect(7), QRect(seven.topLeft(), five.size()));
  EXPECT_EQ(Rect(8), QRect(eight.topLeft(), five.size()));
  EXPECT_EQ(Stack().count(), steps + 1);
  EXPECT_EQ(Stack().undoText(), QStringLiteral("Größe einfügen"));
  form->Undo();
  EXPECT_EQ(Rect(7), seven);
  EXPECT_EQ(Rect(8), eight);
  form->Redo();
  EXPECT_EQ(Saved(8, "size"), QStringLiteral("%1,%2").arg(five.width()).arg(five.height()));

  // Cutting and deleting make and remove nothing.
  const int before = Stack().count();
  Keys(Qt::Key_X, Qt::ControlModifier);
  Keys(Qt::Key_Delete, {});
  EXPECT_EQ(Stack().count(), before);
  EXPECT_EQ(Rect(7), QRect(seven.topLeft(), five.size()));
}

TEST_F(CopyPaste, PlaceAndPicturesArePastedFromTheContextMenusCommands) {
  // Element 13 has four states, element 5 three: the pictures go where the
  // target has the state.
  const QRect thirteen = Rect(13);
  Select({13});
  Command("ActionCopyElement")->trigger();
  const skin::SkinElement& five = Element(5);
  const QString da = Slot(five.FirstSlot + 3);  // the next element's first: not five's own
  Select({5});
  const QRect before = Rect(5);
  Command("ActionPastePlace")->trigger();
  EXPECT_EQ(Rect(5), QRect(thirteen.topLeft(), before.size()));
  EXPECT_EQ(Stack().undoText(), QStringLiteral("Position einfügen"));

  Command("ActionPastePictures")->trigger();
  EXPECT_EQ(Stack().undoText(), QStringLiteral("Bilder einfügen"));
  for (int s = 0; s < 3; ++s) EXPECT_EQ(Slot(five.FirstSlot + s), Slot(Element(13).FirstSlot + s)) << s;
  EXPECT_EQ(Slot(five.FirstSlot + 3), da) << "no fourth state to take";
  EXPECT_EQ(Saved(5, "bitmap_do"), QStringLiteral("e13_do.bmp"));
  form->Undo();
  EXPECT_EQ(Slot(five.FirstSlot + 1), dir.path() + "/e05_do.bmp");
  EXPECT_EQ(Rect(5), QRect(thirteen.topLeft(), before.size())) << "one step each";
}

TEST_F(CopyPaste, ALockedElementTakesNothingAndPastingItsOwnSizeMakesNoStep) {
  Select({5});
  Command("ActionCopyElement")->trigger();
  const int steps = Stack().count();
  Command("ActionPasteSize")->trigger();
  EXPECT_EQ(Stack().count(), steps) << "the same size: nothing changed";
  Select({7});
  Command("ActionLockSelection")->trigger();
  const QRect seven = Rect(7);
  Command("ActionPasteSize")->trigger();
  Command("ActionPastePlace")->trigger();
  EXPECT_EQ(Rect(7), seven);
  EXPECT_EQ(Stack().count(), steps);
}

}  // namespace
