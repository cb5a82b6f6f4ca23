#pragma once
// A main window with a small skin laid out by hand: every element at its own
// place on a grid, every bitmap a file of its own whose colour tells element
// and state apart, the list panels away from the elements. Mouse input goes
// through the window, so Qt routes presses, grabs and hovers as for a user.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/Unit1.h"
#include "support/ScriptedDialogs.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/FileBytes.h"

// Answers the dialogs from queues and records every error box and question;
// unscripted questions are cancelled.
using ScriptedDialogs = testing_support::TScriptedDialogs;
using testing_support::ReadBytes;
using testing_support::WriteBmp;

// The value of `key` in `section` of a saved skin (names in any case), or an
// empty text when it has none; the calling test fails when the file cannot be read.
QString SavedValue(const QString& file, const QString& section, const QString& key);

// The colour that marks the bitmap of an element's state (or of a fixed slot).
QRgb MarkOf(int number, int state);
QRgb MarkOfFixed(int slot);

class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Window coordinates of a point of a control.
  QPoint At(QWidget* control, QPoint local) const;
  QPoint Centre(QWidget* control) const { return At(control, control->rect().center()); }
  QWindow* Window() const { return form->windowHandle(); }
  void ShowPage(int page);  // 0 Player, 1 Schedule, 2 Description, 3 Player-Sicht
  void ShowPageOf(QWidget* control);

  void Click(QWidget* control, QPoint local = {});
  void DoubleClick(QWidget* control);
  // Press at `from` on the control, move in `steps` equal steps by `by`, release there.
  void Drag(QWidget* control, QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton, int steps = 3);

  const skin::SkinElement& Element(int number) const;
  QWidget* Image(int number, skin::Page page) const;
  QRect Geometry(int number, skin::Page page) const { return Image(number, page)->geometry(); }
  std::vector<QRect> Copies(int number) const;
  QRect Fields() const;  // PositionX, PositionY, grossX, grossY as a rectangle
  QString Slot(int slot) const { return form->Document().BitmapPath()[static_cast<std::size_t>(slot)]; }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  // The hand-made layout: an element's place on the grid and its up bitmap's size.
  static QPoint HomeOf(int number);
  static QSize UpSizeOf(int number);
};

// The placing tests' window: active, the Player page in front.
class PlacingTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ShowPage(0);
  }
  // A window action by its object name ("ActionLockSelection").
  QAction* Command(const char* name) const { return form->findChild<QAction*>(QString::fromUtf8(name)); }
  QRect Rect(int number) const { return form->Document().ElementRect(Element(number)); }
  // Selects elements by their numbers, in that order.
  void Select(std::vector<int> numbers) {
    std::vector<int> things;
    for (int n : numbers) things.push_back(n - 5);
    form->Document().SetSelection(things);
  }
};
