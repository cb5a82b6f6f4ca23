#pragma once
// A picture magnified by a whole number, nearest neighbour: each pixel becomes
// a block of zoom x zoom pixels of its own colour. Qt's raster engine does the
// same through its scaled blit, which looks up the source of every target pixel
// and tests its alpha; here each source row is spread once and the other rows
// of its blocks are copies of that row.

#include <QImage>
#include <QPoint>
#include <QRect>

namespace vk {

// Fills the rectangle `into` of `target` with the blocks of `source` at `zoom`
// (2 or more): the rectangle's first pixel is the pixel at `offset` of the
// magnified source, so it shows source pixel (offset.x() / zoom, offset.y() /
// zoom). `offset` is not negative, the blocks reached lie within `source`,
// `into` within `target`, and both pictures are of one 32-bit format.
void MagnifyBlocks(const QImage& source, int zoom, QPoint offset, QImage& target, const QRect& into);

}  // namespace vk
