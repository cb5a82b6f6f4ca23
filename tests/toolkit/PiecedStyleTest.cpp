// The style that draws the frames of tall group boxes and tall scroll bars in
// bands must give exactly the pixels of the style it wraps: every band joins
// its neighbours without a seam, nothing beyond the frame's rectangle is cut,
// a scroll bar away from the picture's corner and one repainted in part look
// as drawn in place, and the painter is left as it was, at one and two device
// pixels per pixel.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <functional>
#include <memory>

#include "toolkit/PiecedStyle.h"

namespace {

// `widget` (its `part`, all of it when empty) drawn through `style` into an
// image with `ratio` device pixels per pixel.
QImage Drawn(QWidget& widget, QStyle& style, qreal ratio, const QRegion& part) {
  widget.setStyle(&style);
  for (QWidget* child : widget.findChildren<QWidget*>()) child->setStyle(&style);
  QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);
  widget.render(&image, QPoint(), part);
  return image;
}

QScrollBar* ScrollBar(Qt::Orientation orientation, QRect place, QWidget* parent = nullptr) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setRange(0, 1000);
  bar->setPageStep(120);
  bar->setValue(333);
  bar->setGeometry(place);
  return bar;
}

// Tall scroll bars side by side, their sliders at many places, so that
// somewhere a slider's end meets the edge of a band.
QWidget* ScrollBarsAtManyValues() {
  auto* window = new QWidget;
  window->resize(20 * 18, 400);
  for (int i = 0; i < 20; ++i) ScrollBar(Qt::Vertical, {i * 18, 3, 17, 391}, window)->setValue(i * 53);
  return window;
}

// A window holding a tall and a wide scroll bar at odd places.
QWidget* WindowWithScrollBars() {
  auto* window = new QWidget;
  window->resize(260, 700);
  ScrollBar(Qt::Vertical, {37, 23, 17, 611}, window);
  ScrollBar(Qt::Horizontal, {3, 651, 241, 17}, window);
  return window;
}

TEST(PiecedStyle, DrawsWhatTheWrappedStyleDraws) {
  const QString fusion = QStringLiteral("Fusion");
  std::unique_ptr<QStyle> plain(QStyleFactory::create(fusion));
  vk::TPiecedStyle pieced(QStyleFactory::create(fusion));
  const struct {
    const char* Name;
    std::function<QWidget*()> Make;
    QRegion Part = {};
  } controls[] = {
      {"group box",
       [] {
         auto* box = new QGroupBox(QStringLiteral("Zusätzliche Bilder"));
         box->resize(473, 129);
         return box;
       }},
      {"group box a band and a few rows high",
       [] {
         auto* box = new QGroupBox(QStringLiteral("Obere Leiste"));
         box->resize(177, vk::TPiecedStyle::BandRows + 20);
         return box;
       }},
      {"group box repainted round what it holds",
       [] {
         auto* box = new QGroupBox(QStringLiteral("Zusätzliche Bilder "));
         box->resize(473, 129);
         return box;
       },
       QRegion(0, 0, 473, 129) - QRegion(12, 14, 109, 99) - QRegion(123, 14, 110, 99) - QRegion(235, 14, 110, 99) -
           QRegion(347, 14, 110, 99)},
      {"checkable group box",
       [] {
         auto* box = new QGroupBox(QStringLiteral("Gekachelter Hintergrund"));
         box->setCheckable(true);
         box->resize(300, 400);
         return box;
       }},
      {"tall scroll bar",
       [] {
         return ScrollBar(Qt::Vertical, {0, 0, 15, 500});
       }},
      {"scroll bar a band and a row high",
       [] {
         return ScrollBar(Qt::Vertical, {0, 0, 15, vk::TPiecedStyle::ScrollBarRows + 1});
       }},
      {"thick scroll bar",
       [] {
         return ScrollBar(Qt::Vertical, {0, 0, 70, 300});
       }},
      {"scroll bars away from the corner", WindowWithScrollBars},
      {"sliders at many places", ScrollBarsAtManyValues},
      {"scroll bars repainted in part", WindowWithScrollBars,
       QRegion(30, 0, 200, 100) + QRegion(44, 90, 5, 400) + QRegion(0, 500, 50, 20) + QRegion(100, 640, 30, 30)},
  };
  for (const auto& control : controls) {
    for (const qreal ratio : {1.0, 2.0}) {
      SCOPED_TRACE(std::string(control.Name) + " at " + std::to_string(ratio));
      std::unique_ptr<QWidget> widget(control.Make());
      const QImage expected = Drawn(*widget, *plain, ratio, control.Part);
      const QImage drawn = Drawn(*widget, pieced, ratio, control.Part);
      for (QWidget* child : widget->findChildren<QWidget*>()) child->setStyle(nullptr);
      widget->setStyle(nullptr);
      ASSERT_EQ(drawn.size(), expected.size());
      EXPECT_TRUE(drawn == expected);
    }
  }
}

}  // namespace
