#pragma once
// The program's style with the frames of tall group boxes drawn in bands of
// a few rows. Qt's raster engine hands every fill that is not a plain opaque
// colour and comes to 96 spans or more to its thread pool and waits for it
// (about 20 µs a fill instead of 1 µs). A group box's frame is drawn from
// pictures stretched over its height, and each of their rows is a span for
// every rectangle of the painted region it crosses. Drawn band by band, each
// clipped to its rows, the frame gives the same pixels with most of the
// handoffs gone; the title and the check box are drawn once, as ever.
// Everything else is the wrapped style's own (a scroll bar could not be
// banded: the style sets clips of its own inside it, so each band would draw
// it whole).

#include <QProxyStyle>

namespace vk {

class TPiecedStyle : public QProxyStyle {
 public:
  // Wraps `base` and takes it over.
  explicit TPiecedStyle(QStyle* base);

  // The most device rows a band spans: fewer than 96 spans even where each
  // row crosses three rectangles of the painted region.
  static constexpr int BandRows = 31;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace vk
