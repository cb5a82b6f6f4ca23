#include "editor/files/RecentSkins.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace editor {
namespace {

const QString Key = QStringLiteral("Zuletzt/Skins");

std::unique_ptr<QSettings> Settings(const QString& file) {
  if (file.isEmpty())
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("velkar"),
                                       QStringLiteral("velkar"));
  return std::make_unique<QSettings>(file, QSettings::NativeFormat);
}

}  // namespace

TRecentSkins::TRecentSkins(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

QStringList TRecentSkins::Files() const {
  const auto settings = Settings(settingsFile_);
  if (settings->status() != QSettings::NoError) return {};
  // Whatever another program or a damaged file left there: only absolute paths
  // count, each once.
  QStringList files;
  for (const QString& file : settings->value(Key).toStringList())
    if (QFileInfo(file).isAbsolute() && !files.contains(file) && files.size() < Limit) files << file;
  return files;
}

QStringList TRecentSkins::Add(const QString& file) {
  if (!keeping_) return {};
  QStringList files = Files();
  if (file.isEmpty()) return files;
  const QString absolute = QFileInfo(file).absoluteFilePath();
  // Opening the newest again writes nothing.
  if (!files.isEmpty() && files.constFirst() == absolute) return files;
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > Limit) files.removeLast();
  const auto settings = Settings(settingsFile_);
  settings->setValue(Key, files);
  settings->sync();
  // What a failed write left there is what the list holds.
  return settings->status() == QSettings::NoError ? files : Files();
}

}  // namespace editor
