#include "toolkit/MagnifiedBlocks.h"

#include <algorithm>
#include <cstring>

namespace vk {
namespace {

// One target row of `width` pixels from a source row: the first block is cut
// to what is left of it from `skip` on. The rows never overlap.
template <int Zoom>
void SpreadRow(const quint32* __restrict from, quint32* __restrict to, int width, int skip, int zoom) {
  const int n = Zoom > 0 ? Zoom : zoom;
  int x = std::min(width, n - skip);
  std::fill_n(to, x, *from);
  if (x > 0) ++from;
  for (; x + n <= width; x += n, ++from) {
    const quint32 pixel = *from;
    for (int k = 0; k < n; ++k) to[x + k] = pixel;
  }
  if (x < width) std::fill(to + x, to + width, *from);
}

using TSpread = void (*)(const quint32*, quint32*, int, int, int);

TSpread SpreadFor(int zoom) {
  switch (zoom) {
    case 2:
      return SpreadRow<2>;
    case 3:
      return SpreadRow<3>;
    case 4:
      return SpreadRow<4>;
    default:
      return SpreadRow<0>;
  }
}

}  // namespace

void MagnifyBlocks(const QImage& source, int zoom, QPoint offset, QImage& target, const QRect& into) {
  const TSpread spreadRow = SpreadFor(zoom);
  const int width = into.width();
  const int skip = offset.x() % zoom;
  const int firstColumn = offset.x() / zoom;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(quint32);
  const uchar* sourceBits = source.constBits();
  const qsizetype sourceLine = source.bytesPerLine();
  const qsizetype targetLine = target.bytesPerLine();
  uchar* targetBits = target.bits() + into.y() * targetLine + into.x() * static_cast<qsizetype>(sizeof(quint32));
  // The first target row of the block row spread last.
  const uchar* spread = nullptr;
  int spreadSource = -1;
  for (int y = 0; y < into.height(); ++y) {
    uchar* row = targetBits + y * targetLine;
    const int sourceRow = (offset.y() + y) / zoom;
    if (sourceRow == spreadSource) {
      std::memcpy(row, spread, rowBytes);
      continue;
    }
    const auto* from = reinterpret_cast<const quint32*>(sourceBits + sourceRow * sourceLine) + firstColumn;
    spreadRow(from, reinterpret_cast<quint32*>(row), width, skip, zoom);
    spreadSource = sourceRow;
    spread = row;
  }
}

}  // namespace vk
