// The pages at 100 to 400 %: the pointer names the page pixel under it, a drag
// moves by whole page pixels, the pictures are the 100 % pictures with each
// pixel an n x n block, and the zoom steps by keys and by Ctrl+wheel. The
// window is driven through its screen as a user would, at zoomed places, with
// the demo skin open. Controls are found by name.

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <deque>
#include <memory>

#include "app/Unit1.h"
#include "editor/views/PageZoom.h"
#include "editor/views/Rulers.h"
#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "skin/Catalogue.h"
#include "support/ScriptedDialogs.h"
#include "tests/zoom/ShownDemoSkin.h"
#include "toolkit/FindControl.h"
#include "toolkit/TOutline.h"
#include "toolkit/TZoomView.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// Where two pictures of one size differ: the bounding box of the differing
// pixels, empty when they are the same.
QRect Differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}
std::string Text(QRect r) {
  return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class Zoom : public TShownDemoSkin {
 protected:
  Zoom() : TShownDemoSkin({1100, 800}) {}

  // The window point `within` screen pixels into the block of page pixel `onPage`.
  QPoint At(vk::TZoomView* view, QPoint onPage, QPoint within = {}) const {
    return view->viewport()->mapTo(form.get(), view->FromSheet(onPage) + within);
  }
  // Scrolls so that page pixel `onPage` is shown near the viewport's top-left corner.
  static void ScrollTo(vk::TZoomView* view, QPoint onPage) {
    view->horizontalScrollBar()->setValue(onPage.x() * view->Zoom() - 20);
    view->verticalScrollBar()->setValue(onPage.y() * view->Zoom() - 20);
    QApplication::processEvents();
  }
};

// ---- Dragging, selecting, double-clicking at a zoomed place ----

class ZoomLevel : public Zoom, public ::testing::WithParamInterface<int> {
 protected:
  // The Schedule page at the test's zoom, scrolled to btn_exit's copy there
  // (Image09s), and a click on it; returns the page's view.
  vk::TZoomView* ClickOnZoomedSchedule() {
    ShowPage(1);
    vk::TZoomView* view = View("Schedule");
    PageZoom()->SetZoom(GetParam(), {0, 0});
    const QPoint corner = Named("Image09s")->geometry().topLeft();
    ScrollTo(view, corner);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, At(view, corner + QPoint(2, 1)));
    return view;
  }
};

TEST_P(ZoomLevel, DragMovesByWholePagePixelsAndTheSaveHoldsIt) {
  const int zoom = GetParam();
  ShowPage(1);  // pressed on the Schedule copy: the other pages follow through the fields
  vk::TZoomView* view = View("Schedule");
  PageZoom()->SetZoom(zoom, {0, 0});
  QWidget* pressed = Named("Image09s");
  QWidget* lead = Named("Image09p");
  const QRect before = pressed->geometry();
  ScrollTo(view, before.topLeft());

  // Pressed on the last screen pixel of a page pixel's block; moved by whole
  // blocks in several steps.
  const QPoint grip = before.topLeft() + QPoint(2, 1);
  const QPoint blocks(5, -3);
  const QPoint start = At(view, grip, QPoint(zoom - 1, zoom - 1));
  QTest::mousePress(Window(), Qt::LeftButton, {}, start);
  for (int i = 1; i <= 4; ++i) QTest::mouseMove(Window(), start + blocks * zoom * i / 4);
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, start + blocks * zoom);

  const QRect after = before.translated(blocks);
  EXPECT_EQ(pressed->geometry(), after);
  EXPECT_EQ(lead->geometry(), after);
  EXPECT_EQ(Named("Image09d")->geometry(), after);
  EXPECT_EQ(Named<vk::TSpinEdit>("PositionX")->Value(), after.x());
  EXPECT_EQ(Named<vk::TSpinEdit>("PositionY")->Value(), after.y());
  // The pressed pixel is under the pointer again.
  EXPECT_EQ(view->ToSheet(view->viewport()->mapFrom(form.get(), start + blocks * zoom)), grip + blocks);

  const QString saved = dir.filePath("moved.zrk");
  dialogs.Saves.push_back(saved);
  Named<QPushButton>("Speichern")->click();
  Open(saved);
  EXPECT_EQ(Named("Image09p")->geometry(), after);
  EXPECT_EQ(PageZoom()->Zoom(), zoom) << "opening keeps the zoom";
}

TEST_P(ZoomLevel, PressAndDoubleClickHitThePixelPointedAt) {
  const int zoom = GetParam();
  ShowPage(2);
  vk::TZoomView* view = View("Description");
  PageZoom()->SetZoom(zoom, {0, 0});
  QWidget* page = Named("PageDescription");
  QWidget* label = Named("Image25d");  // c_combo_streams: a double-click selects it
  const skin::SkinElement* combo = skin::ElementByImageName("Image25p");
  // Its bottom-right page pixel, at the last screen pixel of that pixel's block.
  const QPoint corner = label->geometry().bottomRight();
  ASSERT_EQ(page->childAt(corner), label) << "the corner must be the label's own pixel";
  ScrollTo(view, corner);
  QTest::mouseDClick(Window(), Qt::LeftButton, {}, At(view, corner, QPoint(zoom - 1, zoom - 1)));
  EXPECT_EQ(form->Document().Selected(), combo->Index);

  // One screen pixel further, the pointer is on the next page pixel: whatever
  // lies there is selected by a press, not the label.
  const QPoint beside = corner + QPoint(1, 0);
  QWidget* there = page->childAt(beside);
  ASSERT_NE(there, label);
  QTest::mouseClick(Window(), Qt::LeftButton, {}, At(view, beside));
  if (const skin::SkinElement* element = skin::ElementByImageName(there ? there->objectName().toStdString() : ""))
    EXPECT_EQ(form->Document().Selected(), element->Index);
  else
    EXPECT_NE(form->Document().Selected(), combo->Index);

  // The status bar names the page pixel under the pointer.
  QTest::mouseMove(Window(), At(view, corner, QPoint(zoom - 1, 0)));
  EXPECT_EQ(Named<QLabel>("StatusPointer")->text(), QStringLiteral("Maus bei %1, %2").arg(corner.x()).arg(corner.y()));
}

// A click on an element gives its page the keys as at 100 %: the arrow keys
// nudge the element by whole page pixels, not by screen pixels.
TEST_P(ZoomLevel, ArrowKeysAfterAClickNudgeByPagePixels) {
  ClickOnZoomedSchedule();
  QWidget* pressed = Named("Image09s");
  const QRect before = pressed->geometry();
  ASSERT_EQ(pressed->geometry(), before);

  QTest::keyClick(Window(), Qt::Key_Right);
  EXPECT_EQ(pressed->pos(), before.topLeft() + QPoint(1, 0));
  QTest::keyClick(Window(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(pressed->pos(), before.topLeft() + QPoint(1, 10));
  EXPECT_EQ(Named("Image09p")->pos(), pressed->pos());
  EXPECT_EQ(Named<vk::TSpinEdit>("PositionX")->Value(), before.x() + 1);
  QTest::keyClick(Window(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(pressed->size(), before.size() + QSize(1, 0));
}

// The selection outline is magnified with the page: it frames the selected
// copy in page pixels, stays above it after hover raising, and follows a nudge.
TEST_P(ZoomLevel, TheOutlineFramesTheSelectionOnTheZoomedPage) {
  vk::TZoomView* view = ClickOnZoomedSchedule();
  QWidget* pressed = Named("Image09s");
  const QRect before = pressed->geometry();
  QTest::mouseMove(Window(), At(view, before.topLeft() + QPoint(3, 2)));  // hover raises the element

  vk::TOutline* outline = form->Outline()->OnPage(1);
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->Target(), pressed);
  EXPECT_EQ(outline->Framed(), before);
  EXPECT_TRUE(outline->isVisibleTo(pressed->parentWidget()));
  EXPECT_TRUE(outline->geometry().contains(before)) << "the frame lies around the element, in page pixels";
  const QObjectList& stack = pressed->parentWidget()->children();
  EXPECT_GT(stack.indexOf(outline), stack.indexOf(pressed)) << "the frame is drawn above the element";

  QTest::keyClick(Window(), Qt::Key_Right);
  EXPECT_EQ(outline->Framed(), before.translated(1, 0));
}

TEST_P(ZoomLevel, PageBackgroundDoubleClickAsksForAPicture) {
  const int zoom = GetParam();
  ShowPage(0);
  vk::TZoomView* view = View("Player");
  PageZoom()->SetZoom(zoom, {0, 0});
  QWidget* page = Named("PagePlayer");
  // A background pixel that no element covers.
  QPoint free(-1, -1);
  for (int y = 0; y < 400 && free.x() < 0; y += 7)
    for (int x = 0; x < 900 && free.x() < 0; x += 7)
      if (page->childAt(x, y) == Named("ImageP")) free = {x, y};
  ASSERT_GE(free.x(), 0);
  ScrollTo(view, free);
  QTest::mouseDClick(Window(), Qt::LeftButton, {}, At(view, free, QPoint(zoom / 2, zoom / 2)));
  EXPECT_EQ(dialogs.Pictures.Asked, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ZoomLevel, ::testing::Values(2, 4));

// ---- Pictures ----

// The page as the window shows it at 100 %, where it lies in place in the
// notebook without any view.
QImage InPlace(QWidget* page) {
  QWidget* window = page->window();
  return Rgb(window->grab(QRect(page->mapTo(window, QPoint(0, 0)), page->size())).toImage());
}

TEST_F(Zoom, EachZoomedPixelIsABlockOfTheHundredPercentPicture) {
  // A transparent picture on "Player-Sicht" as well.
  ShowPage(3);
  Named<QCheckBox>("Transparent1")->click();
  for (int index : {0, 1, 2, 3}) {
    ShowPage(index);
    const char* names[] = {"Player", "Schedule", "Description", "PlayerView"};
    vk::TZoomView* view = View(names[index]);
    QWidget* page = Named(("Page" + std::string(names[index])).c_str());
    ASSERT_NE(page, nullptr);
    PageZoom()->SetZoom(1, {0, 0});
    QApplication::processEvents();
    // At 100 % the page lies in the notebook as it always did; the view is not used.
    EXPECT_FALSE(view->isVisible()) << names[index];
    EXPECT_EQ(page->window(), form.get()) << names[index];
    const QImage hundred = InPlace(page);
    ASSERT_EQ(hundred.size(), page->size());

    for (int zoom : {2, 3, 4}) {
      PageZoom()->SetZoom(zoom, {0, 0});
      QApplication::processEvents();
      const QImage shown = Rgb(view->viewport()->grab().toImage());
      const QImage expected = hundred.scaled(hundred.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                  .copy(QRect(QPoint(0, 0), shown.size()));
      EXPECT_EQ(Text(Differing(shown, expected)), Text(QRect())) << names[index] << " at " << zoom * 100 << " %";
    }
  }
}

// What the screen shows through a zoomed page's view, and the page drawn anew
// at 100 % and magnified in whole blocks, seen from the same place.
QImage OnScreen(QWidget* window, vk::TZoomView* view) {
  QWidget* port = view->viewport();
  const QPoint corner = port->mapTo(window, QPoint(0, 0));
  return Rgb(
      window->screen()->grabWindow(window->winId(), corner.x(), corner.y(), port->width(), port->height()).toImage());
}
QImage DrawnAnew(vk::TZoomView* view) {
  const int zoom = view->Zoom();
  const QRect seen = view->SeenPart();
  const QPoint from =
      QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()) - seen.topLeft() * zoom;
  return Rgb(view->Sheet()->grab(seen).toImage())
      .scaled(seen.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .copy(QRect(from, view->viewport()->size()));
}

// The view draws the blocks of what each repaint exposes: scrolled so that the
// first blocks are cut, at the sheet's far ends, after drag steps and after
// scrolling by less than a block, the screen must be the page drawn anew.
TEST_F(Zoom, TheScreenIsThePageDrawnAnewInBlocksWhereverItIsScrolled) {
  ShowPage(1);
  vk::TZoomView* view = View("Schedule");
  QScrollBar* across = view->horizontalScrollBar();
  QScrollBar* down = view->verticalScrollBar();
  QWidget* dragged = Named("Image09s");
  const auto expectDrawnAnew = [&](const char* after) {
    QApplication::processEvents();
    EXPECT_TRUE(OnScreen(form.get(), view) == DrawnAnew(view))
        << "at " << view->Zoom() * 100 << " %, scrolled to " << across->value() << ", " << down->value() << " after "
        << after;
  };
  const auto scrollBy = [&](int dx, int dy) {
    across->setValue(across->value() + dx);
    down->setValue(down->value() + dy);
  };
  for (int zoom : {2, 3, 4}) {
    PageZoom()->SetZoom(zoom, {0, 0});
    const QPoint corner = dragged->pos() * zoom - QPoint(20 * zoom + 1, 5 * zoom + zoom - 1);
    across->setValue(corner.x());
    down->setValue(corner.y());
    expectDrawnAnew("the zoom");

    const QPoint grip = dragged->pos() + QPoint(2, 1);
    ASSERT_TRUE(view->viewport()->rect().contains(view->FromSheet(grip))) << zoom;
    const QPoint start = At(view, grip, QPoint(zoom - 1, 0));
    QTest::mousePress(Window(), Qt::LeftButton, {}, start);
    for (const QPoint blocks : {QPoint(3, 2), QPoint(-5, 1), QPoint(0, 0)}) {
      QTest::mouseMove(Window(), start + blocks * zoom);
      expectDrawnAnew("a drag step");
    }
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, start);

    scrollBy(1, 1);
    expectDrawnAnew("a scroll by one screen pixel");
    scrollBy(-zoom - 2, 0);
    expectDrawnAnew("a scroll back by more than a block");
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    expectDrawnAnew("a scroll to the far corner");
    scrollBy(-1, -3);
    expectDrawnAnew("a scroll from the far corner");
  }
}

// Drawn into something that is no picture of pixels (a recorded drawing), the
// view draws its blocks as a picture instead of writing them: the same pixels.
TEST_F(Zoom, TheBlocksDrawnIntoARecordingAreThePageDrawnAnew) {
  ShowPage(1);
  vk::TZoomView* view = View("Schedule");
  PageZoom()->SetZoom(3, {0, 0});
  view->horizontalScrollBar()->setValue(Named("Image09s")->x() * 3 - 31);
  QApplication::processEvents();
  QPicture recorded;
  view->viewport()->render(&recorded);
  QImage played(view->viewport()->size(), QImage::Format_RGB32);
  played.fill(Qt::magenta);
  {
    QPainter painter(&played);
    painter.drawPicture(0, 0, recorded);
  }
  EXPECT_TRUE(played == DrawnAnew(view));
}

// ---- Keys, wheel, scrolling ----

TEST_F(Zoom, KeysStepThroughTheLevels) {
  auto* label = Named<QLabel>("StatusZoom");
  EXPECT_EQ(label->text(), "Zoom 100 %");
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    int zoom;
  } steps[] = {
      {Qt::Key_Plus, Qt::ControlModifier, 2},
      {Qt::Key_Plus, Qt::ControlModifier, 3},
      {Qt::Key_Equal, Qt::ControlModifier, 4},
      {Qt::Key_Plus, Qt::ControlModifier, 4},
      {Qt::Key_Minus, Qt::ControlModifier, 3},
      {Qt::Key_0, Qt::ControlModifier, 1},
      // Below 100 %: 50 and 25, and no further.
      {Qt::Key_Minus, Qt::ControlModifier, 0},
      {Qt::Key_Minus, Qt::ControlModifier, 0},
      {Qt::Key_Minus, Qt::ControlModifier, 0},
      {Qt::Key_Plus, Qt::ControlModifier, 0},
      {Qt::Key_0, Qt::ControlModifier, 1},
  };
  const int below[] = {50, 25, 25, 50};
  int belowStep = 0;
  for (const auto& step : steps) {
    QTest::keyClick(form.get(), static_cast<Qt::Key>(step.key), step.modifiers);
    const int percent = step.zoom > 0 ? step.zoom * 100 : below[belowStep++];
    EXPECT_EQ(PageZoom()->Zoom(), step.zoom);
    EXPECT_EQ(PageZoom()->Percent(), percent);
    EXPECT_EQ(label->text(), QStringLiteral("Zoom %1 %").arg(percent));
    EXPECT_EQ(label->accessibleName(), label->text());
    EXPECT_EQ(View("Schedule")->Zoom(), step.zoom) << "one zoom for every page";
  }
}

void Wheel(QWidget* viewport, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
  QWheelEvent wheel(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  QApplication::processEvents();
}

TEST_F(Zoom, CtrlWheelZoomsAboutThePointerAndThePlainWheelScrolls) {
  vk::TZoomView* view = View("Player");
  const QPoint pointer(601, 333);
  const QPoint pixel = view->ToSheet(pointer);
  for (int zoom : {2, 3, 4, 4}) {
    Wheel(view->viewport(), pointer, 120, Qt::ControlModifier);
    EXPECT_EQ(PageZoom()->Zoom(), zoom);
    EXPECT_EQ(view->ToSheet(pointer), pixel) << "at " << zoom * 100 << " %";
  }
  EXPECT_TRUE(view->verticalScrollBar()->isVisible());
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible());

  const int top = view->verticalScrollBar()->value();
  Wheel(view->viewport(), pointer, -120, Qt::NoModifier);
  EXPECT_GT(view->verticalScrollBar()->value(), top);
  EXPECT_EQ(PageZoom()->Zoom(), 4);

  Wheel(view->viewport(), pointer, -120, Qt::ControlModifier);
  EXPECT_EQ(PageZoom()->Zoom(), 3);
  Wheel(view->viewport(), pointer, -120, Qt::ControlModifier);
  Wheel(view->viewport(), pointer, -120, Qt::ControlModifier);
  EXPECT_EQ(PageZoom()->Zoom(), 1);
  EXPECT_FALSE(view->verticalScrollBar()->isVisible()) << "at 100 % the page fits";
  Wheel(view->viewport(), pointer, -120, Qt::ControlModifier);
  EXPECT_EQ(PageZoom()->Percent(), 50) << "below 100 % too";
}

}  // namespace

// ---- Room to work ----

TEST_F(Zoom, CtrlWheelZoomsFromAHundredPercentAndTheKeyboardStaysOnThePage) {
  ShowPage(0);
  QWidget* page = form->Pages()[0];
  page->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), page);
  QWheelEvent in(QPointF(40, 30), QPointF(page->mapToGlobal(QPoint(40, 30))), {}, QPoint(0, 120), Qt::NoButton,
                 Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &in);
  EXPECT_EQ(PageZoom()->Zoom(), 2);
  // Zoomed, the page's view takes the keys and passes them to the page.
  EXPECT_EQ(QApplication::focusWidget(), View("Player")) << "crossing 100 % keeps the keyboard on the page";
  PageZoom()->SetZoom(1, {0, 0});
  EXPECT_EQ(QApplication::focusWidget(), page);
  // A plain wheel at 100 % zooms nothing.
  QWheelEvent plain(QPointF(40, 30), QPointF(page->mapToGlobal(QPoint(40, 30))), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &plain);
  EXPECT_EQ(PageZoom()->Zoom(), 1);
}

TEST_F(Zoom, ThePagesGrowWithTheWindowAndTheElementListStandsBeside) {
  for (const QSize size : {form->minimumSize(), QSize(1600, 1000)}) {
    SCOPED_TRACE(size.width());
    form->resize(size);
    QApplication::processEvents();
    const QRect notebook = form->Notebook()->geometry();
    EXPECT_EQ(notebook.width(), size.width() - 220);
    EXPECT_EQ(notebook.bottom() + 1, form->StatusBar()->y());
    const QRect list = Named("ElementList")->geometry();
    EXPECT_GT(list.left(), notebook.right());
    EXPECT_EQ(list.top(), notebook.top());
    EXPECT_LE(list.right(), form->width());
    // The page fills what its area shows, and reaches further where the skin
    // does (its area scrolls then).
    const QWidget* shown = View("Player")->InPlaceLayer();
    EXPECT_GE(form->Pages()[0]->width(), shown->width());
    EXPECT_GE(form->Pages()[0]->height(), shown->height());
    // Beside the left ruler.
    EXPECT_GE(shown->width(),
              notebook.width() - 8 - editor::TRulers::Thickness - View("Player")->ShownVerticalBar()->width());
  }
}
