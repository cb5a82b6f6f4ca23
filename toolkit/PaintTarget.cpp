#include "toolkit/PaintTarget.h"

#include <QPaintEngine>
#include <QTransform>
#include <cmath>

namespace vk {

QImage* ShiftedTarget(const QPainter& painter, QPoint* at) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  const QTransform& toDevice = painter.deviceTransform();
  if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::floor(toDevice.dx()) ||
      toDevice.dy() != std::floor(toDevice.dy()))
    return nullptr;
  if (at) *at = QPoint(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
  return static_cast<QImage*>(device);
}

}  // namespace vk
