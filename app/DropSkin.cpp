// The main window's drag and drop: one .zrk file is taken, everything else (a
// folder named .zrk too) is refused, so the cursor shows at once whether a drop
// would open anything.

#include "app/DropSkin.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "app/OpenSoon.h"
#include "app/Unit1.h"

namespace velkar {

std::optional<QString> DroppedSkin(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const QString file = urls.front().toLocalFile();
  if (!file.endsWith(QStringLiteral(".zrk"), Qt::CaseInsensitive)) return std::nullopt;
  // A folder of that name is refused while it is dragged, as its opening would refuse it.
  if (QFileInfo(file).isDir()) return std::nullopt;
  return file;
}

}  // namespace velkar

namespace {

// Accepts the drag where it carries one skin, else refuses it. A child that
// takes drops of its own (the edit fields take text) and refuses this one passes
// it on to the window, which decides here.
void AcceptOneSkin(QDropEvent* event) {
  if (velkar::DroppedSkin(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) { AcceptOneSkin(event); }

void TForm1::dragMoveEvent(QDragMoveEvent* event) { AcceptOneSkin(event); }

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = velkar::DroppedSkin(event->mimeData());
  if (!file) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  velkar::OpenSkinSoon(*this, *file);
}
