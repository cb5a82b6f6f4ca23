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

QString TFolderNames::Match(const QString& folder, const QString& name) {
  auto listed = Folders.find(folder);
  if (listed == Folders.end()) {
    QHash<QString, QString> byFolded;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& file : names) {
      const QString folded = file.toCaseFolded();
      const auto known = byFolded.constFind(folded);
      byFolded.insert(folded, known == byFolded.constEnd() ? file : QString());  // two alike: ambiguous
    }
    listed = Folders.insert(folder, byFolded);
  }
  return listed->value(name.toCaseFolded());
}

QString ResolveBitmapPath(const QString& skinDir, const QString& value, TFolderNames& names) {
  QString relative = value;
  relative.replace(u'\\', u'/');
  const QString path = QDir::isAbsolutePath(relative) ? relative : skinDir + relative;
  if (value.isEmpty() || QFileInfo::exists(path)) return path;

  const QFileInfo info(path);
  const QDir folder = info.dir();
  // Ambiguous or absent: keep the exact name, which then fails as missing.
  const QString match = names.Match(folder.path(), info.fileName());
  return match.isEmpty() ? path : folder.filePath(match);
}

QString ResolveBitmapPath(const QString& skinDir, const QString& value) {
  TFolderNames names;
  return ResolveBitmapPath(skinDir, value, names);
}

}  // namespace skin
