// The hand-made blocks must be the very pixels of Qt's nearest-neighbour
// scaling: at each whole zoom, from any offset into the magnified picture (a cut
// first block, a cut last one), into a rectangle of a larger target whose rest
// stays as it was.

#include <gtest/gtest.h>

#include <QImage>

#include "toolkit/MagnifiedBlocks.h"

namespace {

// Every pixel of its own colour, so that a block taken from the wrong pixel shows.
QImage Distinct(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, qRgb(x * 7, y * 11, (x * 13 + y * 17) % 256));
  return picture;
}

TEST(MagnifiedBlocks, AreTheBlocksOfQtsScaling) {
  const QImage source = Distinct({13, 9});
  struct TCase {
    int Zoom;
    QPoint Offset;
    QSize Size;
  };
  const TCase cases[] = {
      {2, {0, 0}, {26, 18}},  // the whole picture
      {2, {1, 1}, {24, 16}},  // a cut block at each edge
      {3, {4, 2}, {20, 13}},  //
      {4, {0, 0}, {52, 36}},  //
      {4, {3, 5}, {45, 26}},  // cut blocks, a target ending in a cut block
      {4, {9, 6}, {1, 1}},    // one pixel inside a block
      {5, {7, 0}, {50, 45}},  // a zoom without a spread of its own
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Zoom << " from " << c.Offset.x() << "," << c.Offset.y());
    const QImage expected = source.scaled(source.size() * c.Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .copy(QRect(c.Offset, c.Size));
    // A rectangle of a larger target: what lies round it is left alone.
    const QRect into(QPoint(2, 1), c.Size);
    QImage target(c.Size + QSize(5, 3), QImage::Format_RGB32);
    target.fill(Qt::magenta);
    QImage whole = target;
    for (int y = 0; y < c.Size.height(); ++y)
      for (int x = 0; x < c.Size.width(); ++x) whole.setPixel(into.topLeft() + QPoint(x, y), expected.pixel(x, y));
    vk::MagnifyBlocks(source, c.Zoom, c.Offset, target, into);
    EXPECT_TRUE(target == whole);
  }
}

}  // namespace
