#pragma once
// The program's style with its large group boxes drawn in pieces of fewer
// than 96 device pixels each way. Qt's raster engine hands every fill that is
// not a plain opaque colour and comes to 96 spans or more to its thread pool
// and waits for it (about 20 µs a fill instead of 1 µs): a picture stretched
// over 96 rows, a translucent line over 96 pixels (one span a pixel). A group
// box's frame is drawn from such stretched pictures. Drawn piece by piece,
// each clipped to its rectangle, it gives the same pixels without the
// handoffs. Everything else is the wrapped style's own (a scroll bar could
// not be pieced: the style sets clips of its own inside it, so each piece
// would draw it whole).

#include <QProxyStyle>

namespace vk {

class TPiecedStyle : public QProxyStyle {
 public:
  // Wraps `base` and takes it over.
  explicit TPiecedStyle(QStyle* base);

  // The most device pixels a piece spans either way.
  static constexpr int PieceSize = 95;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

}  // namespace vk
