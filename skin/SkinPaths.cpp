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

QString ValueFileNamePart(const QString& value) {
  qsizetype cut = -1;
  for (qsizetype i = 0; i < value.size(); ++i)
    if (value[i] == u'\\' || value[i] == u':') cut = i;
  return value.mid(cut + 1);
}

std::optional<QString> UnkeepableName(const QString& name) {
  for (QChar c : name)
    if (c == u'\\' || c == u':')
      return QStringLiteral("enthält „%1“, das eine Skin-Datei als Trennzeichen vor dem Dateinamen liest").arg(c);
  if (name.contains(u'\n') || name.contains(u'\r'))
    return QStringLiteral("enthält einen Zeilenumbruch, der die Zeile der Skin-Datei teilen würde");
  // A skin's reader strips every character up to the blank from both ends of a value.
  if (!name.isEmpty() && (name.front().unicode() <= 32 || name.back().unicode() <= 32))
    return QStringLiteral("beginnt oder endet mit einem Leerzeichen, das beim Lesen der Skin-Datei verloren ginge");
  return std::nullopt;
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
