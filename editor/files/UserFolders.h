#pragma once
// Where the editor keeps what it keeps per user, after the desktop's rules: a
// relative XDG_STATE_HOME counts as unset.

#include <QString>

namespace editor {

// `$XDG_STATE_HOME/velkar/<sub>/`, by default `~/.local/state/velkar/<sub>/`.
QString UserStateFolder(const QString& sub);

}  // namespace editor
