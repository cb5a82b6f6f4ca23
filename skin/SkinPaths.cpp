#include "skin/SkinPaths.h"

#include <QDir>
#include <QFileInfo>

namespace skin {

QString FileNamePart(const QString& path) {
  qsizetype cut = -1;
  for (qsizetype i = 0; i < path.size(); ++i)
    if (path[i] == u'/' || path[i] == u'\\' || path[i] == u':') cut = i;
  return path.mid(cut + 1);
}

QString FolderOf(const QString& skinFile) {
  QString folder = QFileInfo(skinFile).absolutePath();
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

QString ResolveBitmapPath(const QString& skinDir, const QString& value) {
  QString relative = value;
  relative.replace(u'\\', u'/');
  const QString path = QDir::isAbsolutePath(relative) ? relative : skinDir + relative;
  if (value.isEmpty() || QFileInfo::exists(path)) return path;

  const QFileInfo info(path);
  const QDir folder = info.dir();
  if (!folder.exists()) return path;
  QString match;
  const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (name.compare(info.fileName(), Qt::CaseInsensitive) != 0) continue;
    if (!match.isEmpty()) return path;  // ambiguous: keep the exact name
    match = name;
  }
  return match.isEmpty() ? path : folder.filePath(match);
}

}  // namespace skin
