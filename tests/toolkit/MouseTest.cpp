// The mouse events of the image, label and panel controls, driven through the
// window like real input, so that Qt's grab and coordinate mapping take part.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QStyleHints>
#include <QTest>
#include <string>
#include <vector>

#include "toolkit/ErrorBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPanel.h"

namespace {

const char* Name(vk::TMouseButton b) {
  switch (b) {
    case vk::TMouseButton::mbLeft:
      return "L";
    case vk::TMouseButton::mbRight:
      return "R";
    case vk::TMouseButton::mbMiddle:
      return "M";
  }
  return "?";
}

// Records the events of one control as "Down L 5,6", "Click", "Up L 5,6", ...
struct Recorder {
  std::vector<std::string> log;
  bool withMoves = false;
  void Attach(vk::TMouseEvents& ev) {
    ev.OnClick = [this](QWidget*) { log.push_back("Click"); };
    ev.OnDblClick = [this](QWidget*) { log.push_back("DblClick"); };
    ev.OnMouseDown = [this](QWidget*, vk::TMouseButton b, Qt::KeyboardModifiers, int x, int y) {
      log.push_back(std::string("Down ") + Name(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    ev.OnMouseUp = [this](QWidget*, vk::TMouseButton b, Qt::KeyboardModifiers, int x, int y) {
      log.push_back(std::string("Up ") + Name(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    ev.OnMouseMove = [this](QWidget*, Qt::KeyboardModifiers, int x, int y) {
      if (withMoves) log.push_back("Move " + std::to_string(x) + "," + std::to_string(y));
    };
  }
};

using Log = std::vector<std::string>;

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(300, 200);
    image = new vk::TImage(&host);
    image->setGeometry(50, 40, 40, 30);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    rec.Attach(image->Events());
  }
  QWindow* Win() { return host.windowHandle(); }
  // A point given in the image's coordinates, as the window sees it.
  QPoint At(int x, int y) { return QPoint(image->x() + x, image->y() + y); }

  QWidget host;
  vk::TImage* image = nullptr;
  Recorder rec;
};

TEST_F(MouseTest, ClickAndReleaseOrder) {
  QTest::mouseClick(Win(), Qt::LeftButton, {}, At(5, 6));
  EXPECT_EQ(rec.log, (Log{"Down L 5,6", "Click", "Up L 5,6"}));
}

TEST_F(MouseTest, RightClickReportsNoClick) {
  QTest::mouseClick(Win(), Qt::RightButton, {}, At(5, 6));
  EXPECT_EQ(rec.log, (Log{"Down R 5,6", "Up R 5,6"}));
}

TEST_F(MouseTest, DoubleClickIsPressClickReleaseDblClickPressRelease) {
  QTest::mouseDClick(Win(), Qt::LeftButton, {}, At(3, 4));
  EXPECT_EQ(rec.log, (Log{"Down L 3,4", "Click", "Up L 3,4", "DblClick", "Down L 3,4", "Up L 3,4"}));
  // The click after a double-click is a click again.
  rec.log.clear();
  QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
  QTest::mouseClick(Win(), Qt::LeftButton, {}, At(3, 4));
  EXPECT_EQ(rec.log, (Log{"Down L 3,4", "Click", "Up L 3,4"}));
}

TEST_F(MouseTest, ReleaseOutsideKeepsTheGrabButIsNoClick) {
  QTest::mouseMove(Win(), At(5, 5));
  rec.withMoves = true;
  QTest::mousePress(Win(), Qt::LeftButton, {}, At(5, 5));
  QTest::mouseMove(Win(), At(100, 80));
  QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(100, 80));
  EXPECT_EQ(rec.log, (Log{"Down L 5,5", "Move 100,80", "Up L 100,80"}));
}

TEST_F(MouseTest, MovesWithoutButtonAreReported) {
  rec.withMoves = true;
  QTest::mouseMove(Win(), At(7, 8));
  QTest::mouseMove(Win(), At(9, 8));
  EXPECT_EQ(rec.log, (Log{"Move 7,8", "Move 9,8"}));
}

TEST_F(MouseTest, DragInHandlerSeesCoordinatesOfTheMovedControl) {
  // The handler moves the control by the offset from the press point, as the
  // editor's drag does; the pressed point must stay under the mouse.
  int startX = 0, startY = 0;
  bool dragging = false;
  image->Events().OnMouseDown = [&](QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int x, int y) {
    startX = x;
    startY = y;
    dragging = true;
  };
  std::vector<QPoint> seen;
  image->Events().OnMouseMove = [&](QWidget*, Qt::KeyboardModifiers, int x, int y) {
    seen.emplace_back(x, y);
    if (!dragging) return;
    image->SetLeft(image->Left() + x - startX);
    image->SetTop(image->Top() + y - startY);
  };
  image->Events().OnMouseUp = [&](QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) { dragging = false; };

  QPoint mouse(60, 50);  // 10,10 inside the image
  QTest::mouseMove(Win(), mouse);
  seen.clear();
  QTest::mousePress(Win(), Qt::RightButton, {}, mouse);
  for (int step = 0; step < 4; ++step) {
    mouse += QPoint(5, -3);
    QTest::mouseMove(Win(), mouse);
  }
  QTest::mouseRelease(Win(), Qt::RightButton, {}, mouse);
  EXPECT_EQ(image->pos(), QPoint(70, 28));
  ASSERT_EQ(seen.size(), 4u);
  for (const QPoint& p : seen) EXPECT_EQ(p, QPoint(15, 7));
}

TEST_F(MouseTest, ExceptionInHandlerGoesToTheErrorBox) {
  QStringList shown;
  vk::SetErrorHandler([&](const QString& m) { shown << m; });
  image->Events().OnClick = [](QWidget*) { throw std::runtime_error("kaputt"); };
  QTest::mouseClick(Win(), Qt::LeftButton, {}, At(1, 1));
  vk::SetErrorHandler(nullptr);
  EXPECT_EQ(shown, QStringList{"kaputt"});
  // The release after the failed click is still reported.
  EXPECT_EQ(rec.log, (Log{"Down L 1,1", "Up L 1,1"}));
}

TEST(LabelMouse, ReportsClickOrder) {
  QWidget host;
  host.resize(200, 100);
  auto* label = new vk::TLabel("Sender", &host);
  label->setGeometry(10, 10, 52, 17);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  Recorder rec;
  rec.Attach(label->Events());
  QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(12, 13));
  EXPECT_EQ(rec.log, (Log{"Down L 2,3", "Click", "Up L 2,3"}));
}

// A list panel holds images and group boxes; only its own uncovered area
// starts its events.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(400, 300);
    panel = new vk::TPanel(&host, vk::TBevel::bvLowered);
    panel->setGeometry(20, 20, 300, 200);
    image = new vk::TImage(panel);
    image->setGeometry(10, 10, 50, 50);
    box = new QGroupBox("Obere Leiste", panel);
    box->setGeometry(100, 10, 120, 90);
    inner = new vk::TImage(box);
    inner->setGeometry(8, 16, 60, 40);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    rec.Attach(panel->Events());
  }
  void ClickAt(QPoint inPanel) { QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, inPanel + panel->pos()); }

  QWidget host;
  vk::TPanel* panel = nullptr;
  vk::TImage* image = nullptr;
  QGroupBox* box = nullptr;
  vk::TImage* inner = nullptr;
  Recorder rec;
};

TEST_F(PanelTest, PressOnChildrenDoesNotReachThePanel) {
  ClickAt({20, 20});   // the bare image
  ClickAt({105, 80});  // the group box itself
  ClickAt({115, 40});  // the image inside the group box
  EXPECT_TRUE(rec.log.empty());
  ClickAt({250, 150});  // the panel's own area
  EXPECT_EQ(rec.log, (Log{"Down L 250,150", "Click", "Up L 250,150"}));
}

TEST_F(PanelTest, DragOverAChildStaysWithThePanel) {
  QWindow* w = host.windowHandle();
  QTest::mouseMove(w, panel->pos() + QPoint(80, 30));
  rec.withMoves = true;
  QTest::mousePress(w, Qt::LeftButton, {}, panel->pos() + QPoint(80, 30));
  QTest::mouseMove(w, panel->pos() + QPoint(30, 30));  // over the image
  QTest::mouseRelease(w, Qt::LeftButton, {}, panel->pos() + QPoint(30, 30));
  // Released within the panel's bounds, so it is a click of the panel.
  EXPECT_EQ(rec.log, (Log{"Down L 80,30", "Move 30,30", "Click", "Up L 30,30"}));
}

}  // namespace
