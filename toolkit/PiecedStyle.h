#pragma once
// The program's style with the frames of tall group boxes drawn in bands of
// a few rows. Qt's raster engine hands every fill that is not a plain opaque
// colour and comes to 96 spans or more to its thread pool and waits for it
// (about 20 µs a fill instead of 1 µs). A group box's frame is drawn from
// pictures stretched over its height, and each of their rows is a span for
// every rectangle of the painted region it crosses. Drawn band by band, each
// clipped to its rows, the frame gives the same pixels with most of the
// handoffs gone; the title and the check box are drawn once, as ever.
// A tall scroll bar cannot be banded by clips (the style sets clips of its own
// inside it, so each band would draw it whole): it is drawn band by band into
// pictures only a band (and a rim) high, whose edges bound every fill to fewer
// than 96 rows, over a copy of what lies below it, and the bands are copied
// into place. A wide one is left whole: drawn in columns, a few pixels where
// its lines meet came out otherwise. Everything else is the wrapped style's
// own.

#include <QProxyStyle>

namespace vk {

class TPiecedStyle : public QProxyStyle {
 public:
  // Wraps `base` and takes it over.
  explicit TPiecedStyle(QStyle* base);

  // The most device rows a band spans, and the most spans a fill of a band
  // may come to: where a row crosses more than three rectangles of the
  // painted region (a group box round the controls it holds), the bands are
  // fewer rows high.
  static constexpr int BandRows = 31;
  static constexpr int MaxBandSpans = 95;

  // The most device rows of a tall scroll bar drawn in one picture (the
  // style fills and strokes it a span a row), and the rim of pixels drawn
  // round them.
  static constexpr int ScrollBarRows = 64;
  static constexpr int Rim = 2;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

}  // namespace vk
