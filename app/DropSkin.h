#pragma once
// Dropping a skin file onto the main window opens it as "Öffnen" would.

#include <QString>
#include <optional>

class QMimeData;

namespace velkar {

// The skin file a drag carries: exactly one local file whose name ends in
// ".zrk" (in any case). Nothing for several files, a file of another kind, a
// remote address or plain text; the window then refuses the drop.
std::optional<QString> DroppedSkin(const QMimeData* data);

}  // namespace velkar
