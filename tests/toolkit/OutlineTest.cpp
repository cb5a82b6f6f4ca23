// The outline copies its edges from pictures drawn once for a size; what it
// shows must stay the frame stroked in full round the target as it stands now:
// after a move, a resize, a change between dashed and solid, and cut off at
// the edge of the target's parent.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "toolkit/TOutline.h"

namespace {

// The frame round `outer` (in the layer), stroked in full as one rectangle,
// as much of it as the outline's own rectangle `shown` lets be seen.
QImage Stroked(QRect outer, QRect shown, bool solid) {
  QImage image(outer.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QRect line = QRect(QPoint(0, 0), outer.size()).adjusted(0, 0, -1, -1);
  painter.setPen(QPen(Qt::white, 0));
  painter.drawRect(line);
  if (solid) {
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(line.adjusted(1, 1, -1, -1));
  } else {
    QPen dashes(Qt::black, 0, Qt::CustomDashLine);
    dashes.setDashPattern({3, 3});
    painter.setPen(dashes);
    painter.drawRect(line);
  }
  painter.end();
  return image.copy(shown.translated(-outer.topLeft()));
}

TEST(Outline, ShowsTheWholeFrameAfterEveryChangeOfTheTarget) {
  QWidget layer;
  layer.resize(240, 160);
  auto* page = new QWidget(&layer);
  page->setGeometry(10, 10, 200, 120);
  auto* target = new QWidget(page);
  target->setGeometry(20, 20, 40, 30);
  auto* outline = new vk::TOutline(&layer);
  outline->Follow(target);
  layer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&layer));

  const struct {
    QRect geometry;
    bool solid;
  } cases[] = {
      {{20, 20, 40, 30}, false},  {{23, 17, 40, 30}, false},  // moved: the drawn edges are reused
      {{23, 17, 57, 9}, false},   {{23, 17, 57, 9}, true},    // resized, then solid
      {{30, 40, 0, 0}, true},     {{30, 40, 3, 1}, false},    // as small as a frame gets
      {{-7, 100, 50, 40}, false}, {{170, -5, 50, 40}, true},  // cut off at the page's edges
      {{20, 20, 40, 30}, false},
  };
  for (const auto& c : cases) {
    target->setGeometry(c.geometry);
    outline->SetSolid(c.solid);
    QApplication::processEvents();
    const QRect outer = c.geometry.adjusted(-1, -1, 1, 1).translated(page->pos());
    ASSERT_TRUE(outline->isVisible());
    ASSERT_EQ(outline->geometry(), outer.intersected(page->geometry()));
    const QImage shown = outline->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, Stroked(outer, outline->geometry(), c.solid))
        << c.geometry.x() << "," << c.geometry.y() << " " << c.geometry.width() << "x" << c.geometry.height()
        << (c.solid ? " solid" : " dashed");
  }
}

}  // namespace
