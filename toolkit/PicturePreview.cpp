#include "toolkit/PicturePreview.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include "disk/PictureLoader.h"

namespace vk {

void ShowPicturePreview(QLabel* preview, const QString& path, int side) {
  preview->clear();
  preview->setToolTip({});
  if (!QFileInfo(path).isFile()) return;
  QImage image;
  try {
    image = LoadPicture(path);
  } catch (const EPictureError& error) {
    preview->setWordWrap(true);
    preview->setText(error.Reason);
    preview->setToolTip(error.Message());
    return;
  }
  QImage shown = image;
  // With side 200, a 400 × 100 picture becomes 196 × 49; one that fits is not enlarged.
  if (image.width() > side || image.height() > side) shown = image.scaled(side - 4, side - 4, Qt::KeepAspectRatio);
  preview->setPixmap(QPixmap::fromImage(shown));
  // The loaded size, not the scaled one.
  preview->setToolTip(QStringLiteral("%1 × %2").arg(image.width()).arg(image.height()));
}

}  // namespace vk
