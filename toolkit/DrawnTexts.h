#pragma once
// Short texts drawn once on a ground of one colour and copied from there.
// Drawing a text blends every pixel of each letter anew, which is most of what
// a status text or a gap's number costs to repaint; a drag shows the same few
// numbers again and again. A copy gives the very pixels the text drawn in
// place gives only where it is drawn the same way: on an opaque ground, into a
// picture of the format and resolution painted into, at the same fraction of a
// pixel, in the same font and colour. Where one of these does not hold, the
// text is drawn in place.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>

class QPainter;
class QWidget;

namespace vk {

class TDrawnTexts {
 public:
  // Readies the cache for one paint by `painter` of `widget`: whether its
  // copies are the very pixels there (else every text is drawn in place). A
  // change of the look the pictures were drawn with drops them all.
  bool Begin(const QPainter& painter, const QWidget& widget);
  // Fills `cell` with `ground` and draws `text`, laid out as `laid`, at `at`
  // in the painter's font and pen: copied from its picture where there is
  // one, else in place.
  void Draw(QPainter& painter, const QRect& cell, const QColor& ground, const QString& text, const QStaticText& laid,
            const QPointF& at);
  // The picture of that cell, drawn on first use, or a null picture where a
  // copy would not be the text drawn in place (also where the text reaches
  // the cell's edges, beyond which a copy would cut it off). It is shared,
  // not copied.
  QImage Picture(const QPainter& painter, const QRect& cell, const QColor& ground, const QString& text,
                 const QStaticText& laid, const QPointF& at);

 private:
  // What every picture of the cache was drawn with: a change of it drops them all.
  struct TLook {
    QFont Font;
    QImage::Format Format = QImage::Format_Invalid;
    int Ratio = 0, DpiX = 0, DpiY = 0;
    bool operator==(const TLook&) const = default;
  };
  // One text in one cell and colours: the same text elsewhere in the cell is drawn anew.
  struct TKey {
    QString Text;
    QSize Size;
    qreal Dx = 0, Dy = 0;
    QRgb Pen = 0, Ground = 0;
    bool operator==(const TKey&) const = default;
  };
  friend size_t qHash(const TKey& key, size_t seed) {
    return qHashMulti(seed, key.Text, key.Size.width(), key.Size.height(), key.Dx, key.Dy, key.Pen, key.Ground);
  }
  TLook look_;
  bool exact_ = false;  // for the paint begun last
  // A null picture: one that is drawn in place.
  QHash<TKey, QImage> drawn_;
};

}  // namespace vk
