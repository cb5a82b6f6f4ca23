// A text copied from the picture it was drawn into once has the very pixels
// of the text drawn in place: at fractions of a pixel, in other fonts and
// colours, a second time from the cache, and after its look changed.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QPainter>
#include <QStaticText>
#include <QTest>
#include <QWidget>

#include "toolkit/DrawnTexts.h"

namespace {

struct TCase {
  const char* Text;
  int PixelSize;
  bool Bold;
  qreal X, Y;  // where the text begins in its cell
  QColor Pen, Ground;
};

class DrawnTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(120, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    ASSERT_NE(store, nullptr);
    format = store->format();
  }
  // The cell at (7, 5) of a picture of the window's format, drawn in place or
  // through `drawn`.
  QImage Drawn(const TCase& c, vk::TDrawnTexts* drawn) const {
    QImage picture(60, 30, format);
    picture.fill(Qt::magenta);
    QFont font = window.font();
    font.setPixelSize(c.PixelSize);
    font.setBold(c.Bold);
    QStaticText laid{QString::fromUtf8(c.Text)};
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(c.Pen);
    const QRect cell(7, 5, 40, 18);
    const QPointF at = QPointF(cell.topLeft()) + QPointF(c.X, c.Y);
    if (drawn) {
      drawn->Begin(painter, window);
      drawn->Draw(painter, cell, c.Ground, QString::fromUtf8(c.Text), laid, at);
    } else {
      painter.fillRect(cell, c.Ground);
      painter.drawStaticText(at, laid);
    }
    return picture;
  }

  QWidget window;
  QImage::Format format = QImage::Format_Invalid;
};

TEST_F(DrawnTexts, ACopyIsTheTextDrawnInPlace) {
  const TCase cases[] = {
      {"123,", 11, false, 1.0, 2.0, Qt::black, QColor(239, 239, 239)},
      {"-4567", 11, false, 1.4375, 2.0, Qt::black, QColor(239, 239, 239)},
      {"bei", 11, false, 0.7, 3.0, Qt::black, QColor(239, 239, 239)},
      {"= 24", 10, false, 2.0, 1.0, QColor(0, 160, 60).darker(130), Qt::white},
      {"24", 10, false, 2.25, 1.0, QColor(230, 90, 0).darker(130), Qt::white},
      {"play", 13, true, 0.5, 0.5, Qt::darkBlue, Qt::white},
  };
  vk::TDrawnTexts drawn;
  for (int round = 0; round < 2; ++round)  // drawn into the cache, then copied from it
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Text) + " at " + std::to_string(c.X) + ", round " + std::to_string(round));
      EXPECT_EQ(Drawn(c, &drawn), Drawn(c, nullptr));
    }
}

TEST_F(DrawnTexts, AGroundThatIsNotOpaqueIsDrawnInPlace) {
  const TCase c{"88", 11, false, 1.5, 2.0, Qt::black, QColor(255, 255, 255, 128)};
  vk::TDrawnTexts drawn;
  EXPECT_EQ(Drawn(c, &drawn), Drawn(c, nullptr));
}

}  // namespace
