#pragma once
// A benchmark's main window with its scripted dialogs: Open() is a click on
// "Öffnen" that opens the skin the benchmark named. The button is looked up once,
// so the lookup stays out of the timed loops.

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "app/Unit1.h"
#include "bench/common/BenchDialogs.h"
#include "toolkit/FindControl.h"

namespace vkbench {

// The skins a benchmark opens are listed as opened last in a folder of the
// run, never in the configuration of whoever runs it.
inline bool KeepSettingsApart() {
  static QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  return true;
}

// The window's recovery copies go into a folder of the benchmark's own, never the user's.
struct TBenchStateFolder {
  QTemporaryDir Folder;
  TBenchStateFolder() { qputenv("XDG_STATE_HOME", QFile::encodeName(Folder.path())); }
};

struct TBenchWindow {
  const bool SettingsApart = KeepSettingsApart();
  TBenchStateFolder State;
  TBenchDialogs Dialogs;
  TForm1 Form{Dialogs};
  QPushButton* const OpenButton = vk::Control<QPushButton>(Form, "Open");

  explicit TBenchWindow(const QString& skinFile) { Dialogs.Skins.Always = skinFile; }
  void Open() { Form.OpenClick(OpenButton); }
};

}  // namespace vkbench
