#pragma once
// The dialogs of a benchmark's main window: the scripted dialogs of the tests,
// with the open and save dialogs answering what the benchmark set
// (Skins.Always, Saves.Always) and the picture dialog cancelled; a file is
// replaced without asking, since a benchmark saves onto files it made itself,
// and any error box ends the run, since a figure measured past an error would
// measure nothing.

#include <QtGlobal>

#include "support/ScriptedDialogs.h"

namespace vkbench {

class TBenchDialogs : public testing_support::TScriptedDialogs {
 public:
  TBenchDialogs() {
    ReplaceOtherwise = true;
    OnError = [](const QString& message) { qFatal("%s", qPrintable(message)); };
  }
};

}  // namespace vkbench
