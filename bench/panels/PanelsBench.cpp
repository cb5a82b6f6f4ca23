// The panels beside the pages on a large skin: the demo skin with a section
// of its own of a million key lines (some 20 MiB) that only the host knows.
// What each step costs with a panel in front: a value typed in
// "Eigenschaften" (new lines, a step, the table filled), a drag step that the
// table follows, "Skin-Text" brought up to an edit, and a key typed into it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "app/Unit1.h"
#include "bench/common/BenchWindow.h"
#include "bench/common/WidgetBenchMain.h"
#include "editor/views/PropertiesPanel.h"
#include "editor/views/SidePanels.h"
#include "editor/views/SkinTextPanel.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

constexpr int ExtraLines = 1000000;

struct TLargeSkinWindow {
  const bool FoldersApart = (vkbench::UseOwnUserFolders(), true);
  QTemporaryDir Folder;
  testing_support::TScriptedDialogs Dialogs;
  TForm1 Form{Dialogs};
  const skin::SkinElement& Moved = *skin::ElementByIndex(3);  // btn_description

  TLargeSkinWindow() {
    QString error;
    if (!demo::WriteDemoSkin(Folder.path(), {}, &error)) qFatal("%s", qPrintable(error));
    const QString file = Folder.filePath(QString::fromUtf8(demo::DemoSkinFileName));
    QFile skin(file);
    if (!skin.open(QIODevice::Append)) qFatal("cannot extend the demo skin");
    std::string extra = "[host_extra]\r\n";
    for (int i = 0; i < ExtraLines; ++i) extra += "wert_" + std::to_string(i) + "=0x00C0C0C0\r\n";
    skin.write(extra.data(), static_cast<qint64>(extra.size()));
    skin.close();
    Form.setGeometry(0, 0, 1300, 800);
    Form.show();
    (void)QTest::qWaitForWindowExposed(&Form);
    Dialogs.Skins.Always = file;
    Form.OpenClick(vk::Control<QPushButton>(Form, "Open"));
    if (!Dialogs.Errors.isEmpty()) qFatal("%s", qPrintable(Dialogs.Errors.front()));
    Form.Document().SelectOnly(Moved.Index);
  }
};

void BM_ValueTypedInProperties(benchmark::State& state) {
  TLargeSkinWindow window;
  editor::TPropertiesPanel* panel = window.Form.SidePanels()->Properties();
  window.Form.SidePanels()->ShowPanel(panel);
  int n = 0;
  for (auto _ : state) {
    if (!panel->SetValue(0, "font", QStringLiteral("Arial,%1,0").arg(8 + n++ % 2))) state.SkipWithError("no step");
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ValueTypedInProperties)->Unit(benchmark::kMillisecond);

void BM_DragStepWithPropertiesInFront(benchmark::State& state) {
  TLargeSkinWindow window;
  window.Form.SidePanels()->ShowPanel(window.Form.SidePanels()->Properties());
  const QRect rect = window.Form.Document().ElementRect(window.Moved);
  int n = 0;
  for (auto _ : state) {
    window.Form.Document().SetThingRect(window.Moved.Index, rect.translated(n++ % 2 ? 3 : 0, 0));
    QApplication::processEvents();
  }
}
BENCHMARK(BM_DragStepWithPropertiesInFront)->Unit(benchmark::kMicrosecond);

void BM_SkinTextFollowsAnEdit(benchmark::State& state) {
  TLargeSkinWindow window;
  editor::TSkinTextPanel* panel = window.Form.SidePanels()->SkinText();
  window.Form.SidePanels()->ShowPanel(panel);
  const QRect rect = window.Form.Document().ElementRect(window.Moved);
  int n = 0;
  for (auto _ : state) {
    window.Form.Document().SetThingRect(window.Moved.Index, rect.translated(n++ % 2 ? 3 : 0, 0));
    panel->Update();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_SkinTextFollowsAnEdit)->Unit(benchmark::kMillisecond);

void BM_KeyTypedInSkinText(benchmark::State& state) {
  TLargeSkinWindow window;
  editor::TSkinTextPanel* panel = window.Form.SidePanels()->SkinText();
  window.Form.SidePanels()->ShowPanel(panel);
  for (auto _ : state) {
    QTest::keyClick(panel->Editor(), Qt::Key_X);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_KeyTypedInSkinText)->Unit(benchmark::kMicrosecond);

}  // namespace

// With XDG folders of its own: the windows it builds keep a recent list and views.
int main(int argc, char** argv) { return vkbench::WidgetBenchMain(argc, argv, {}); }
