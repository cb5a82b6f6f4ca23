#pragma once
// Every benchmark runs with user folders of its own: the skins opened last, the
// recovery copies and whatever else the program keeps per user go into folders
// of the run, never into those of whoever runs it. Called first in main(),
// before Qt or the editor reads them; the processes a benchmark starts inherit
// the folders through the environment and keep them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace vkbench {

inline void UseOwnUserFolders() {
  static constexpr char kMarker[] = "VKBENCH_USER_FOLDERS";
  if (!qEnvironmentVariableIsEmpty(kMarker)) return;  // a child of a benchmark: its parent's folders
  static QTemporaryDir folders;
  if (!folders.isValid()) qFatal("the benchmark's user folders cannot be made");
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    const QString folder = folders.filePath(QString::fromLatin1(name).toLower());
    if (!QDir().mkpath(folder)) qFatal("the benchmark's user folders cannot be made");
    qputenv(name, QFile::encodeName(folder));
  }
  qputenv(kMarker, QFile::encodeName(folders.path()));
}

// What a benchmark that builds windows does before its application object: XDG folders of its
// own (inherited by the processes it starts), offscreen unless asked otherwise.
inline void PrepareWidgetBench() {
  UseOwnUserFolders();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace vkbench
