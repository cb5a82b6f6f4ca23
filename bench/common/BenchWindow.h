#pragma once
// A benchmark's main window with its scripted dialogs: Open() is a click on
// "Öffnen" that opens the skin the benchmark named. The button is looked up once,
// so the lookup stays out of the timed loops. The skins it opens are listed as
// opened last, and its recovery copies kept, in the run's own user folders.

#include <QPushButton>

#include "app/Unit1.h"
#include "bench/common/BenchDialogs.h"
#include "bench/common/OwnUserFolders.h"
#include "toolkit/FindControl.h"

namespace vkbench {

struct TBenchWindow {
  const bool FoldersApart = (UseOwnUserFolders(), true);
  TBenchDialogs Dialogs;
  TForm1 Form{Dialogs};
  QPushButton* const OpenButton = vk::Control<QPushButton>(Form, "Open");

  explicit TBenchWindow(const QString& skinFile) { Dialogs.Skins.Always = skinFile; }
  void Open() { Form.OpenClick(OpenButton); }
};

}  // namespace vkbench
