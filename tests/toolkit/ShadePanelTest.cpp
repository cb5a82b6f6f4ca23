// The frame drawn as rectangles must be the very pixels of Qt's qDrawShadePanel:
// raised and sunken, thin and thick, small and large, in several places.

#include <gtest/gtest.h>

#include <qdrawutil.h>
#include <QImage>
#include <QPainter>

#include "toolkit/ShadePanel.h"

namespace {

TEST(ShadePanel, DrawsWhatQtDraws) {
  QPalette palette;
  palette.setColor(QPalette::Light, QColor(250, 250, 240));
  palette.setColor(QPalette::Dark, QColor(90, 80, 70));
  const QRect rects[] = {{0, 0, 997, 526}, {3, 5, 40, 21}, {1, 1, 4, 4}, {2, 0, 1, 9}, {0, 0, 3, 1}};
  for (const QRect& rect : rects)
    for (const bool sunken : {false, true})
      for (const int lineWidth : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height()
                                        << (sunken ? " sunken " : " raised ") << lineWidth);
        QImage expected(rect.right() + 4, rect.bottom() + 4, QImage::Format_RGB32);
        expected.fill(Qt::magenta);
        QImage drawn = expected;
        {
          QPainter painter(&expected);
          qDrawShadePanel(&painter, rect, palette, sunken, lineWidth);
        }
        {
          QPainter painter(&drawn);
          vk::DrawShadePanel(painter, rect, palette, sunken, lineWidth);
        }
        EXPECT_TRUE(drawn == expected);
      }
}

}  // namespace
