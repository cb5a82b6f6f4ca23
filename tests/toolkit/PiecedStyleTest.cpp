// The style that draws the frames of tall group boxes in bands must give
// exactly the pixels of the style it wraps: every band joins its neighbours
// without a seam, nothing beyond the frame's rectangle is cut, and the painter
// is left as it was, at one and two device pixels per pixel.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <functional>
#include <memory>

#include "toolkit/PiecedStyle.h"

namespace {

// `widget` drawn through `style` into an image with `ratio` device pixels per pixel.
QImage Drawn(QWidget& widget, QStyle& style, qreal ratio) {
  widget.setStyle(&style);
  QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

TEST(PiecedStyle, DrawsWhatTheWrappedStyleDraws) {
  const QString fusion = QStringLiteral("Fusion");
  std::unique_ptr<QStyle> plain(QStyleFactory::create(fusion));
  vk::TPiecedStyle pieced(QStyleFactory::create(fusion));
  const struct {
    const char* Name;
    std::function<QWidget*()> Make;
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
      {"checkable group box",
       [] {
         auto* box = new QGroupBox(QStringLiteral("Gekachelter Hintergrund"));
         box->setCheckable(true);
         box->resize(300, 400);
         return box;
       }},
  };
  for (const auto& control : controls) {
    for (const qreal ratio : {1.0, 2.0}) {
      SCOPED_TRACE(std::string(control.Name) + " at " + std::to_string(ratio));
      std::unique_ptr<QWidget> widget(control.Make());
      const QImage expected = Drawn(*widget, *plain, ratio);
      const QImage drawn = Drawn(*widget, pieced, ratio);
      widget->setStyle(nullptr);
      ASSERT_EQ(drawn.size(), expected.size());
      EXPECT_TRUE(drawn == expected);
    }
  }
}

}  // namespace
