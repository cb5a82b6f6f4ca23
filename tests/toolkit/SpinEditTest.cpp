// The spin edit's five rules, on real widgets with real keys and clicks.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <climits>
#include <vector>

#include "toolkit/TSpinEdit.h"

namespace {

// A window with a size field (0 to 1000, typing allowed), a position field
// (no limits, typing refused) and a second field to move the focus to.
class SpinEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(200, 100);
    size = new vk::TSpinEdit(&host);
    size->setGeometry(10, 10, 41, 22);
    size->SetMinValue(0);
    size->SetMaxValue(1000);
    position = new vk::TSpinEdit(&host);
    position->setGeometry(60, 10, 41, 22);
    position->SetEditorEnabled(false);
    other = new QLineEdit(&host);
    other->setGeometry(10, 50, 80, 22);
    size->OnChange = [this](QWidget* s) { sizeSeen.push_back(static_cast<vk::TSpinEdit*>(s)->Value()); };
    position->OnChange = [this](QWidget* s) { posSeen.push_back(static_cast<vk::TSpinEdit*>(s)->Value()); };
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  void Focus(QWidget* w) {
    host.activateWindow();
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }

  QWidget host;
  vk::TSpinEdit* size = nullptr;
  vk::TSpinEdit* position = nullptr;
  QLineEdit* other = nullptr;
  std::vector<int> sizeSeen, posSeen;
};

using Values = std::vector<int>;

TEST_F(SpinEditTest, ProgramWritesClampAndRunOnChangeOnlyOnNewText) {
  struct Case {
    int min, max, write;
    const char* shown;
    bool changes;
  };
  // Applied in order to one field that starts at "0".
  const Case cases[] = {
      {0, 1000, 0, "0", false},  // same text: nothing runs
      {0, 1000, 500, "500", true},    {0, 1000, 500, "500", false},
      {0, 1000, 1500, "1000", true},   // clamped to the maximum
      {0, 1000, 2000, "1000", false},  // clamps to the text already shown
      {0, 1000, -7, "0", true},        // clamped to the minimum
      {0, 0, -7, "-7", true},          // equal limits are no limits
      {0, 0, 123456, "123456", true}, {5, 5, 1, "1", true},
      {10, 20, 1, "10", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    size->SetMinValue(c.min);
    size->SetMaxValue(c.max);
    sizeSeen.clear();
    size->SetValue(c.write);
    EXPECT_EQ(size->Text(), QString(c.shown));
    // The handler ran before SetValue returned, and saw the new value.
    EXPECT_EQ(sizeSeen, c.changes ? Values{QString(c.shown).toInt()} : Values{});
  }
}

TEST_F(SpinEditTest, TextThatDoesNotParseReadsAsTheMinimum) {
  struct Case {
    const char* text;
    int min;
    int value;
  };
  const Case cases[] = {
      {"42", 0, 42}, {"-42", 0, -42}, {"+7", 0, 7},          {"", 0, 0},   {"", 3, 3}, {"-", 3, 3},
      {"1-2", 3, 3}, {"abc", 9, 9},   {"99999999999", 1, 1}, {" 5", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    size->SetMinValue(c.min);
    size->Edit()->setText(c.text);
    EXPECT_EQ(size->Value(), c.value);
  }
}

TEST_F(SpinEditTest, TypingRunsOnChangePerKeystrokeAndLeavingClamps) {
  Focus(size);
  size->Edit()->selectAll();
  QTest::keyClicks(size->Edit(), "1500");
  // The first keystroke replaces the selected "0" by "1".
  EXPECT_EQ(sizeSeen, (Values{1, 15, 150, 1500}));
  Focus(other);
  EXPECT_EQ(size->Text(), "1000");
  EXPECT_EQ(sizeSeen, (Values{1, 15, 150, 1500, 1000}));
}

TEST_F(SpinEditTest, LeavingWithinLimitsOrUnparsableChangesNothing) {
  Focus(size);
  size->Edit()->selectAll();
  QTest::keyClicks(size->Edit(), "-");
  Focus(other);
  // "-" reads as the minimum, which lies within the limits: the text stays.
  EXPECT_EQ(size->Text(), "-");
  Focus(size);
  size->Edit()->selectAll();
  QTest::keyClicks(size->Edit(), "-5");
  Focus(other);
  EXPECT_EQ(size->Text(), "0");
}

TEST_F(SpinEditTest, OnlyDigitsAndSignsCanBeTyped) {
  Focus(size);
  size->Edit()->selectAll();
  QTest::keyClicks(size->Edit(), "1a2 .+x");
  EXPECT_EQ(size->Text(), "12+");
}

TEST_F(SpinEditTest, PositionFieldRefusesTypingPastingAndCutting) {
  Focus(position);
  QTest::keyClicks(position->Edit(), "12");
  EXPECT_EQ(position->Text(), "0");
  position->Edit()->selectAll();
  QTest::keyClick(position->Edit(), Qt::Key_X, Qt::ControlModifier);  // cut
  QTest::keyClick(position->Edit(), Qt::Key_Delete);
  QTest::keyClick(position->Edit(), Qt::Key_Backspace);
  QTest::keyClick(position->Edit(), Qt::Key_V, Qt::ControlModifier);  // paste
  EXPECT_EQ(position->Text(), "0");
  EXPECT_TRUE(posSeen.empty());
}

TEST_F(SpinEditTest, ArrowsAndKeysStepThroughTheSetter) {
  // Without limits the position goes below 0.
  Focus(position);
  QTest::keyClick(position->Edit(), Qt::Key_Down);
  QTest::keyClick(position->Edit(), Qt::Key_Down);
  QTest::mouseClick(position->DownButton(), Qt::LeftButton);
  EXPECT_EQ(posSeen, (Values{-1, -2, -3}));
  QTest::mouseClick(position->UpButton(), Qt::LeftButton);
  QTest::keyClick(position->Edit(), Qt::Key_Up);
  EXPECT_EQ(posSeen, (Values{-1, -2, -3, -2, -1}));

  // With limits a step stops at them and then changes nothing.
  size->SetValue(999);
  sizeSeen.clear();
  QTest::mouseClick(size->UpButton(), Qt::LeftButton);
  QTest::mouseClick(size->UpButton(), Qt::LeftButton);
  EXPECT_EQ(sizeSeen, (Values{1000}));
  // A typed value beyond the limit is pulled back by a step as well.
  size->Edit()->setText("5000");
  sizeSeen.clear();
  QTest::mouseClick(size->DownButton(), Qt::LeftButton);
  EXPECT_EQ(sizeSeen, (Values{1000}));
  // Unparsable text steps from the minimum.
  size->Edit()->setText("x");
  Focus(size);
  QTest::keyClick(size->Edit(), Qt::Key_Up);
  EXPECT_EQ(size->Text(), "1");

  position->SetValue(INT_MAX);
  QTest::mouseClick(position->UpButton(), Qt::LeftButton);
  EXPECT_EQ(position->Value(), INT_MAX);
}

// The first and last column holding a dark pixel, or {-1, -1}.
std::pair<int, int> InkColumns(const QImage& image) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

TEST_F(SpinEditTest, EveryValueShowsInFullInAFieldOf41By22) {
  // The main window's font; the fields keep its size while the text fits.
  QFont font("Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  host.setFont(font);
  struct Case {
    vk::TSpinEdit* field;
    int value;
  };
  const Case cases[] = {{size, 0},        {size, 1000},      {position, 0},
                        {position, 1000}, {position, -1000}, {position, -12345}};
  Focus(other);  // no text cursor in the pictures
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    c.field->SetValue(c.value);
    ASSERT_EQ(c.field->size(), QSize(41, 22));
    QLineEdit* edit = c.field->Edit();
    const QImage shown = edit->grab().toImage();
    // The same text drawn freely in the font the field chose, for its true width.
    QImage free(200, 40, QImage::Format_RGB32);
    free.fill(Qt::white);
    {
      QPainter painter(&free);
      painter.setFont(edit->font());
      painter.setPen(Qt::black);
      painter.drawText(QPoint(10, 30), edit->text());
    }
    const auto [left, right] = InkColumns(shown);
    const auto [freeLeft, freeRight] = InkColumns(free);
    ASSERT_GE(left, 0);
    EXPECT_GT(left, 0) << "cut off on the left";
    EXPECT_LT(right, shown.width() - 1) << "cut off on the right";
    EXPECT_NEAR(right - left, freeRight - freeLeft, 1) << "part of the text is missing";
    // Small values keep the field's font; the widest that fit the field stay readable.
    if (c.value == 0) {
      EXPECT_EQ(edit->font().pixelSize(), 11);
    } else if (std::abs(c.value) == 1000) {
      EXPECT_GE(edit->font().pixelSize(), 9);
    }
  }
}

TEST_F(SpinEditTest, ANewValueOnScreenIsTheFieldDrawnAnew) {
  // A ground of its own beneath the fields: whatever part of a field its new
  // value leaves undrawn would show the value before, or this red.
  QPalette ground = host.palette();
  ground.setColor(QPalette::Window, Qt::red);
  host.setPalette(ground);
  host.setAutoFillBackground(true);
  Focus(other);  // no text cursor in the pictures
  for (const int value : {1000, 7, -12345, 0, 88}) {
    SCOPED_TRACE(value);
    position->SetValue(value);
    size->SetValue(value);
    QCoreApplication::processEvents();
    const QRect both = position->geometry() | size->geometry();
    const QImage onScreen =
        host.screen()->grabWindow(host.winId(), both.x(), both.y(), both.width(), both.height()).toImage();
    const QImage anew = host.grab(both).toImage();
    EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32), anew.convertToFormat(QImage::Format_RGB32));
  }
}

TEST_F(SpinEditTest, AccessibleNamesReachTheInnerField) {
  size->SetAccessibleName("Größe X");
  EXPECT_EQ(size->Edit()->accessibleName(), "Größe X");
  vk::TSpinEdit later;
  later.setAccessibleName("Position Y");
  later.show();
  EXPECT_EQ(later.Edit()->accessibleName(), "Position Y");
  EXPECT_EQ(size->UpButton()->accessibleName(), "Erhöhen");
  EXPECT_EQ(size->DownButton()->accessibleName(), "Verringern");
}

}  // namespace
