#pragma once
// The picture a painter draws into, where what it draws lands on whole pixels
// of it: the window's own picture while a widget paints, a grab's, a view's
// picture of a page. Code that writes or copies pixels itself instead of
// drawing them (magnified blocks, texts drawn once) needs exactly that.

#include <QImage>
#include <QPainter>
#include <QPoint>

namespace vk {

// The image `painter` paints into when it only shifts what it draws by whole
// device pixels, else nullptr; `at` (where given) receives where the
// painter's origin lies in it.
QImage* ShiftedTarget(const QPainter& painter, QPoint* at = nullptr);

}  // namespace vk
