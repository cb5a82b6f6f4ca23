#pragma once
// A shown window with the demo skin open and the Schedule page in front, as
// the drag and reload benchmarks start from.

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/Unit1.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"
#include "tools/demo-skin/DemoSkin.h"

namespace vkbench {

struct TOpenDemoWindow {
  QTemporaryDir Folder;
  testing_support::TScriptedDialogs Dialogs;  // answers "Öffnen" with the demo skin
  TForm1 Form{Dialogs};

  // `check` looks at the window before it is shown (e.g. how it starts).
  explicit TOpenDemoWindow(void (*check)(TForm1&) = nullptr) {
    Form.setGeometry(0, 0, 1100, 800);
    if (check) check(Form);
    Form.show();
    (void)QTest::qWaitForWindowExposed(&Form);
    QString error;
    if (!demo::WriteDemoSkin(Folder.path(), {}, &error)) qFatal("%s", qPrintable(error));
    Dialogs.Skins.Always = Folder.filePath(QString::fromUtf8(demo::DemoSkinFileName));
    Form.OpenClick(vk::Control<QPushButton>(Form, "Open"));
    Form.Notebook()->SetPageIndex(1);
  }
};

}  // namespace vkbench
