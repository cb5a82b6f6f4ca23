// Distances: while dragging, and with Alt held over an element while another
// is selected, the gaps round the moved (or selected) element to its nearest
// neighbours left, right, above and below on its page, or to the page's edges,
// each with its length; equal gaps are marked. The hand-made layout puts
// element n at HomeOf(n); "Einrasten" is off.

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "EditingFixture.h"
#include "editor/document/Distances.h"
#include "editor/views/DistanceLines.h"
#include "editor/views/PageZoom.h"
#include "tests/support/PagePictures.h"
#include "toolkit/FindControl.h"
#include "toolkit/TZoomView.h"

namespace {

using editor::TDistance;
using editor::TSide;
using skin::Page;

std::optional<TDistance> Gap(const std::vector<TDistance>& gaps, TSide side) {
  for (const TDistance& gap : gaps)
    if (gap.Side == side) return gap;
  return std::nullopt;
}

TEST(DistancesArithmetic, NeighboursSharingRowsOrColumnsElseThePageEdge) {
  const QRect page(0, 0, 400, 300);
  const QRect moving(100, 100, 50, 20);
  const std::vector<QRect> others{
      {20, 90, 30, 30},    // left, sharing rows: gap 50
      {60, 200, 30, 30},   // left but below its rows: not a left neighbour
      {170, 110, 10, 50},  // right: gap 20
      {300, 100, 10, 10},  // further right: not the nearest
      {110, 60, 30, 20},   // above: gap 20
  };
  const std::vector<TDistance> gaps = editor::Distances(moving, others, page);
  ASSERT_EQ(gaps.size(), 4u);
  EXPECT_EQ(Gap(gaps, TSide::Left)->Length, 50);
  EXPECT_EQ(Gap(gaps, TSide::Right)->Length, 20);
  EXPECT_EQ(Gap(gaps, TSide::Above)->Length, 20);
  EXPECT_EQ(Gap(gaps, TSide::Below)->Length, 300 - 120);
  EXPECT_TRUE(Gap(gaps, TSide::Below)->ToPage);
  EXPECT_FALSE(Gap(gaps, TSide::Left)->ToPage);
  // The two of 20 are equal, the others are not.
  EXPECT_TRUE(Gap(gaps, TSide::Right)->Equal);
  EXPECT_TRUE(Gap(gaps, TSide::Above)->Equal);
  EXPECT_FALSE(Gap(gaps, TSide::Left)->Equal);
  // The line runs from the edge to the neighbour, in what they share.
  EXPECT_EQ(Gap(gaps, TSide::Left)->From, QPoint(100, 110));
  EXPECT_EQ(Gap(gaps, TSide::Left)->To, QPoint(50, 110));
  // Touching or past the page's edge, a side has no gap.
  EXPECT_EQ(editor::Distances(QRect(0, -5, 10, 10), {}, page).size(), 2u);
}

TEST(DistanceLinesPicture, LinesAndBarsAreThePixelsAPenDraws) {
  // Away from the numbers at their middles, a gap's line and its end bars are
  // exactly what a pen of no width draws, whichever way the gap runs.
  QWidget page;
  page.resize(300, 300);
  page.setAutoFillBackground(true);
  auto* lines = new editor::TDistanceLines(&page);
  const std::vector<TDistance> gaps{
      {TSide::Left, {150, 40}, {20, 40}, 130, false, false},
      {TSide::Right, {160, 80}, {290, 80}, 130, true, false},
      {TSide::Above, {40, 150}, {40, 10}, 140, false, true},
      {TSide::Below, {80, 160}, {80, 290}, 130, false, true},
  };
  lines->Show(&page, gaps);
  const QImage shown = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage pen(shown.size(), QImage::Format_RGB32);
  pen.fill(page.palette().color(QPalette::Window));
  {
    QPainter painter(&pen);
    for (const TDistance& gap : gaps) {
      painter.setPen(gap.Equal ? QColor(0, 160, 60) : gap.ToPage ? QColor(240, 150, 90) : QColor(230, 90, 0));
      painter.drawLine(gap.From, gap.To);
      const QPoint bar = gap.From.y() == gap.To.y() ? QPoint(0, 3) : QPoint(3, 0);
      for (const QPoint& end : {gap.From, gap.To}) painter.drawLine(end - bar, end + bar);
    }
  }
  const auto nearANumber = [&gaps](QPoint at) {
    return std::any_of(gaps.begin(), gaps.end(),
                       [at](const TDistance& gap) { return (at - (gap.From + gap.To) / 2).manhattanLength() <= 40; });
  };
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (!nearANumber({x, y}) && shown.pixel(x, y) != pen.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

class Distances : public PlacingTest {
 protected:
  editor::TDistanceLines* Lines() const {
    return form->findChild<editor::TDistanceLines*>(QStringLiteral("DistanceLines"));
  }
};

TEST_F(Distances, ADragShowsTheGapsToItsNeighboursAndMarksEqualOnes) {
  // Element 7 between 5 and 8 in the first row; 8 one pixel nearer, so that
  // a place with equal gaps on both sides exists.
  form->Document().SetThingRect(8 - 5, Rect(8).translated(-1, 0));
  const QRect five = Rect(5), seven = Rect(7), eight = Rect(8);
  const int middle = (five.right() + 1 + eight.x() - seven.width()) / 2;
  ASSERT_EQ((five.right() + 1 + eight.x() - seven.width()) % 2, 0);

  const QPoint start = At(Image(7, Page::Player), {3, 3});
  QTest::mousePress(Window(), Qt::LeftButton, {}, start);
  QTest::mouseMove(Window(), start + QPoint(-5, 0));
  QTest::mouseMove(Window(), start + QPoint(middle - seven.x(), 0));
  ASSERT_NE(Lines(), nullptr);
  EXPECT_TRUE(Lines()->isVisible());
  const std::vector<TDistance>& gaps = Lines()->Gaps();
  const QRect now = Rect(7);
  ASSERT_EQ(now.x(), middle);
  EXPECT_EQ(Gap(gaps, TSide::Left)->Length, now.x() - (five.right() + 1));
  EXPECT_EQ(Gap(gaps, TSide::Right)->Length, eight.x() - (now.right() + 1));
  EXPECT_TRUE(Gap(gaps, TSide::Left)->Equal);
  EXPECT_TRUE(Gap(gaps, TSide::Right)->Equal);
  EXPECT_EQ(editor::TDistanceLines::Label(*Gap(gaps, TSide::Left)),
            QStringLiteral("= %1").arg(Gap(gaps, TSide::Left)->Length));
  // Nothing above it in the first row: the page's top edge.
  EXPECT_TRUE(Gap(gaps, TSide::Above)->ToPage);
  EXPECT_EQ(Gap(gaps, TSide::Above)->Length, now.y());

  // One pixel further, the two differ.
  QTest::mouseMove(Window(), start + QPoint(middle - seven.x() + 1, 0));
  EXPECT_FALSE(Gap(Lines()->Gaps(), TSide::Left)->Equal);
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, start + QPoint(middle - seven.x() + 1, 0));
  EXPECT_FALSE(Lines()->isVisible()) << "the release ends them";
}

TEST_F(Distances, AltOverAnElementShowsTheSelectedOnesGaps) {
  Click(Image(5, Page::Player), {2, 2});
  QWidget* over = Image(8, Page::Player);
  const auto moveWith = [&](Qt::KeyboardModifiers modifiers) {
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(over->mapToGlobal(QPoint(3, 3))), Qt::NoButton,
                     Qt::NoButton, modifiers);
    QApplication::sendEvent(over, &move);
  };
  moveWith(Qt::AltModifier);
  ASSERT_NE(Lines(), nullptr);
  EXPECT_TRUE(Lines()->isVisible());
  const QRect five = Rect(5);
  EXPECT_EQ(Gap(Lines()->Gaps(), TSide::Right)->Length, Rect(7).x() - (five.right() + 1));
  EXPECT_EQ(Gap(Lines()->Gaps(), TSide::Left)->Length, five.x()) << "to the page's left edge";
  moveWith({});
  EXPECT_FALSE(Lines()->isVisible());
}

// A step repaints only the gaps that changed, where they stood and where they
// stand, and the zoomed view only what was exposed: what the window shows after
// each step must be what drawing the page anew gives, with nothing of an old
// gap, number or outline left behind, in place and magnified alike.
TEST_F(Distances, EachStepLeavesThePageAsDrawnAnew) {
  using testing_support::Rgb;
  for (int zoom : {1, 4}) {
    vk::Control<editor::TPageZoom>(*form, "PageZoom")->SetZoom(zoom, {0, 0});
    QApplication::processEvents();
    vk::TZoomView* view = form->Notebook()->PageView(0);
    QWidget* port = view->ShownViewport();
    const QPoint corner = port->mapTo(form.get(), QPoint(0, 0));
    // The pointer on a page pixel, in the window's terms.
    const auto at = [&](QPoint onPage) { return corner + view->FromSheet(onPage); };
    const QPoint grip = Image(7, Page::Player)->pos() + QPoint(3, 3);
    QTest::mousePress(Window(), Qt::LeftButton, {}, at(grip));
    // Gaps that grow, shrink, move and stay; a step back to a place shown before.
    for (const QPoint way : {QPoint(-4, 0), QPoint(-4, 3), QPoint(9, 3), QPoint(9, 3), QPoint(2, -6), QPoint(-4, 0)}) {
      QTest::mouseMove(Window(), at(grip + way));
      QApplication::processEvents();
      ASSERT_TRUE(Lines()->isVisible());
      const QImage shown = Rgb(
          form->screen()->grabWindow(form->winId(), corner.x(), corner.y(), port->width(), port->height()).toImage());
      QImage anew;
      if (zoom == 1) {
        anew = Rgb(form->grab(QRect(corner, port->size())).toImage());
      } else {
        const QRect seen = view->SeenPart();
        anew = Rgb(view->Sheet()->grab(seen).toImage())
                   .scaled(seen.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                   .copy(QRect(QPoint(0, 0), shown.size()));
      }
      EXPECT_TRUE(shown == anew) << "at " << zoom * 100 << " %, after the way " << way.x() << ", " << way.y();
    }
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, at(grip + QPoint(-4, 0)));
  }
}

}  // namespace
