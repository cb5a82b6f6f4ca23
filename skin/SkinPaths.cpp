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

QString BitmapPathOf(const QString& skinDir, const QString& value) {
  QString relative = value;
  relative.replace(u'\\', u'/');
  // QDir::isAbsolutePath's answer ("/" begins a path, ":" a resource) without
  // the file information it makes to tell: a save asks for each of 183 slots.
  const bool absolute = relative.startsWith(u'/') || relative.startsWith(u':');
  return absolute ? relative : skinDir + relative;
}

QString ResolveBitmapPath(const QString& skinDir, const QString& value, TFolderNames& names) {
  const QString path = BitmapPathOf(skinDir, value);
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
