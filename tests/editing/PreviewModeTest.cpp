// The preview mode and "Im Bildprogramm öffnen" through the real widgets: the
// pictures an element shows under the pointer, pressed and disabled, nothing
// edited meanwhile, the edit view back pixel for pixel; and the picture file
// handed to the desktop from each place that offers it.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include "editor/views/PreviewMode.h"
#include "editor/views/StatusBar.h"
#include "tests/editing/EditingFixture.h"
#include "toolkit/FindControl.h"

namespace {

// The first element on the player page with `states` pictures.
const skin::SkinElement& WithStates(int states) {
  for (const skin::SkinElement& e : skin::Elements)
    if (e.StateCount == states && e.HasPage(skin::Page::Player)) return e;
  throw std::logic_error("no such element");
}

QRgb Shown(QWidget* image) { return static_cast<vk::TImage*>(image)->Picture().pixel(0, 0); }

}  // namespace

class PreviewMode : public EditingTest {
 protected:
  QPushButton* Button() const { return vk::Control<QPushButton>(*form, "Vorschau"); }
  QImage Grab() const { return form->Notebook()->grab().toImage(); }
};

TEST_F(PreviewMode, ShowsMoDoAndDaAndEditsNothingAndLeavesTheEditViewAsItWas) {
  const skin::SkinElement& four = WithStates(4);
  const skin::SkinElement& three = WithStates(3);
  QWidget* fourImage = Image(four.Number, skin::Page::Player);
  QWidget* threeImage = Image(three.Number, skin::Page::Player);
  Click(Image(three.Number, skin::Page::Player));
  ShowPage(0);
  const QImage before = Grab();
  const std::vector<int> selection = form->Document().Selection();
  const QRect fourAt = fourImage->geometry();

  QTest::keyClick(form.get(), Qt::Key_F5);
  ASSERT_TRUE(form->Previewing());
  EXPECT_TRUE(Button()->isChecked());
  EXPECT_FALSE(form->Field(editor::TField::grossX)->isEnabled());

  // Under the pointer: mo; pressed: do; released over it: mo again; away: up.
  QTest::mouseMove(Window(), Centre(fourImage));
  EXPECT_EQ(Shown(fourImage), MarkOf(four.Number, 2));
  EXPECT_EQ(form->StatusBar()->NoticeLabel()->text(),
            QStringLiteral("Vorschau: %1 (mo)").arg(QString::fromUtf8(four.Section)));
  QTest::mousePress(Window(), Qt::LeftButton, {}, Centre(fourImage));
  EXPECT_EQ(Shown(fourImage), MarkOf(four.Number, 1));
  QTest::mouseMove(Window(), Centre(fourImage) + QPoint(1, 0));
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, Centre(fourImage) + QPoint(1, 0));
  EXPECT_EQ(Shown(fourImage), MarkOf(four.Number, 2));
  QTest::mouseMove(Window(), Centre(threeImage));
  EXPECT_EQ(Shown(fourImage), MarkOf(four.Number, 0));
  EXPECT_EQ(Shown(threeImage), MarkOf(three.Number, 2));

  // Disabled: every four-state element shows da and reacts to nothing; one of three states stays up.
  vk::Control<QCheckBox>(*form, "DeaktiviertZeigen")->setChecked(true);
  EXPECT_EQ(Shown(fourImage), MarkOf(four.Number, 3));
  QTest::mouseMove(Window(), Centre(fourImage));
  EXPECT_EQ(Shown(fourImage), MarkOf(four.Number, 3));
  vk::Control<QCheckBox>(*form, "DeaktiviertZeigen")->setChecked(false);

  // Nothing is selected, moved, undone or replaced.
  Drag(fourImage, fourImage->rect().center(), QPoint(30, 20));
  DoubleClick(fourImage);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(form->Document().Selection(), selection);
  EXPECT_EQ(fourImage->geometry(), fourAt);
  EXPECT_EQ(form->Document().ElementRect(four), fourAt);
  EXPECT_EQ(dialogs.Pictures.Asked, 0);
  EXPECT_EQ(form->Document().UndoStack().count(), 0);

  QTest::mouseMove(Window(), QPoint(2, 2));
  Button()->click();
  EXPECT_FALSE(form->Previewing());
  EXPECT_TRUE(form->Field(editor::TField::grossX)->isEnabled());
  EXPECT_TRUE(form->StatusBar()->NoticeLabel()->text().isEmpty());
  EXPECT_EQ(Grab(), before);
}

TEST_F(PreviewMode, OpenInImageProgramHandsTheRightFileToTheDesktop) {
  const skin::SkinElement& four = WithStates(4);
  QWidget* image = Image(four.Number, skin::Page::Player);
  auto chooseInMenu = [&](QWidget* at) {
    ShowPageOf(at);
    QTest::mouseClick(Window(), Qt::RightButton, {}, Centre(at));
    QMenu* menu = form->ContextMenu();
    if (!menu) return false;
    QAction* open = menu->findChild<QAction*>(QStringLiteral("OpenInImageProgram"));
    const bool enabled = open && open->isEnabled();
    if (enabled) open->trigger();
    menu->close();
    return enabled;
  };

  // A page image: its up picture; a preview: its own state's; a fixed picture: its file.
  ASSERT_TRUE(chooseInMenu(image));
  ASSERT_TRUE(chooseInMenu(form->Preview(skin::State::Mo)));
  ASSERT_TRUE(chooseInMenu(form->FixedImage(0)));
  ASSERT_EQ(dialogs.OpenedWithDesktop.size(), 3);
  EXPECT_EQ(dialogs.OpenedWithDesktop[0], Slot(four.FirstSlot));
  EXPECT_EQ(dialogs.OpenedWithDesktop[1], Slot(*four.SlotOf(skin::State::Mo)));
  EXPECT_EQ(dialogs.OpenedWithDesktop[2], form->Document().SlotFile(0));

  // Ctrl+E: the selected element's up picture.
  Click(image);
  QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(dialogs.OpenedWithDesktop.size(), 4);
  EXPECT_EQ(dialogs.OpenedWithDesktop[3], Slot(four.FirstSlot));
  EXPECT_TRUE(dialogs.Errors.isEmpty());

  // No program for bitmaps: a German message naming the file.
  dialogs.DesktopHasProgram = false;
  QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors[0].contains(QFileInfo(Slot(four.FirstSlot)).fileName()))
      << dialogs.Errors[0].toStdString();
  EXPECT_TRUE(dialogs.Errors[0].contains(QStringLiteral("kein Programm")));
}
