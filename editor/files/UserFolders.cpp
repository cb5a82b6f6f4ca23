#include "editor/files/UserFolders.h"

#include <QDir>
#include <QFile>

namespace editor {

QString UserStateFolder(const QString& sub) {
  const QString set = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
  const QString state = QDir::isAbsolutePath(set) ? set : QDir::homePath() + QStringLiteral("/.local/state");
  return QDir::cleanPath(state) + QStringLiteral("/velkar/") + sub + QLatin1Char('/');
}

}  // namespace editor
