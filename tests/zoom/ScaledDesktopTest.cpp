// On a desktop scaled to 150 % or 200 % (QT_SCALE_FACTOR, set for this program
// before the application starts), the zoom levels count device pixels: at
// 100 % each picture pixel is one device pixel, at 200 % a block of 2 x 2, the
// same colour as the picture's pixel, while the places stay page pixels.

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "editor/views/PageZoom.h"
#include "tests/zoom/ShownDemoSkin.h"
#include "toolkit/TZoomView.h"

namespace {

// Named before the application object is made, as the desktop would.
const bool Scaled = [] {
  qputenv("QT_SCALE_FACTOR", VELKAR_TEST_SCALE);
  return true;
}();

class ScaledDesktop : public TShownDemoSkin {
 protected:
  ScaledDesktop() : TShownDemoSkin({1100, 800}) {}
  editor::TPageZoom* PageZoom() const { return form->findChild<editor::TPageZoom*>(QStringLiteral("PageZoom")); }
};

TEST_F(ScaledDesktop, EachPicturePixelIsAWholeBlockOfDevicePixels) {
  ASSERT_TRUE(Scaled);
  const double ratio = QString::fromLatin1(VELKAR_TEST_SCALE).toDouble();
  ASSERT_DOUBLE_EQ(form->devicePixelRatioF(), ratio);
  QWidget* page = form->Pages()[0];
  QWidget* background = form->PageBackground(skin::SelPlayerBackground);
  const QImage picture = QImage(dir.filePath(QStringLiteral("bg_player.bmp"))).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());
  vk::TZoomView* view = form->Notebook()->PageView(0);
  for (int percent : {100, 200, 300, 400}) {
    SCOPED_TRACE(percent);
    PageZoom()->SetPercent(percent, {0, 0});
    // The magnified page is drawn anew once the events waiting now are done.
    QApplication::processEvents();
    QApplication::processEvents();
    const int block = percent / 100;
    const QImage shown = view->ShownViewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(shown.width(), 200 * block);
    ASSERT_GE(shown.height(), 120 * block);
    // Every device pixel of the blocks of the background's own pixels (where
    // no element covers it) is that picture pixel's colour.
    int compared = 0, differing = 0;
    QString first;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) {
        if (page->childAt(x, y) != background) continue;
        const QPoint corner = QPoint(x, y) * block;  // the view is not scrolled
        for (int dy = 0; dy < block; ++dy)
          for (int dx = 0; dx < block; ++dx) {
            ++compared;
            if (shown.pixel(corner.x() + dx, corner.y() + dy) != picture.pixel(x, y)) {
              if (first.isEmpty()) first = QStringLiteral("%1,%2").arg(x).arg(y);
              ++differing;
            }
          }
      }
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(differing, 0) << "first at page pixel " << first.toStdString();
  }
  // The places stay page pixels: the status bar names the page pixel under
  // the pointer, near where it was shown.
  PageZoom()->SetPercent(100, {0, 0});
  QApplication::processEvents();
  const QPoint pixel(150, 90);
  const QPoint port = view->FromSheet(pixel);
  QTest::mouseMove(Window(), view->viewport()->mapTo(form.get(), port));
  const QPoint told = view->ToSheet(port);
  EXPECT_LE((told - pixel).manhattanLength(), 2);
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("StatusPointer"))->text(),
            QStringLiteral("Maus bei %1, %2").arg(told.x()).arg(told.y()));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("StatusZoom"))->text(), QStringLiteral("Zoom 100 %"));
}

}  // namespace
