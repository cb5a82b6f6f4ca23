// The skin check of the demo skin against its opening: the check reads the
// text and every one of the 183 bitmaps' headers, the opening decodes the
// pictures it shows. With --ratios the program prints the figure
//   ratio check-over-open VALUE goal 1.5
// the median of the ratios of interleaved pairs (a check and an opening);
// without it, the Google Benchmark runs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "app/Unit1.h"
#include "bench/common/BenchWindow.h"
#include "bench/common/GoogleBenchmarkMain.h"
#include "bench/common/PairedRatio.h"
#include "check/SkinCheck.h"
#include "editor/CheckDialog.h"
#include "store/FileLoad.h"
#include "toolkit/FindControl.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

using vkbench::TBenchWindow;

struct Fixture {
  QTemporaryDir Temp;
  QString SkinFile;
  Fixture() {
    QString error;
    if (!demo::WriteDemoSkin(Temp.path(), {}, &error)) qFatal("%s", qPrintable(error));
    SkinFile = Temp.filePath(QString::fromUtf8(demo::DemoSkinFileName));
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

std::size_t CheckOnce() {
  QString problem;
  const auto findings = check::CheckSkinFile(Shared().SkinFile, QStringLiteral("demo.zrk"), problem);
  if (!findings || !findings->empty()) qFatal("the demo skin does not check clean");
  return findings->size();
}

void BM_OpenDemoSkin(benchmark::State& state) {
  TBenchWindow window(Shared().SkinFile);
  for (auto _ : state) window.Open();
}
BENCHMARK(BM_OpenDemoSkin)->Unit(benchmark::kMillisecond);

void BM_CheckDemoSkin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CheckOnce());
}
BENCHMARK(BM_CheckDemoSkin)->Unit(benchmark::kMillisecond);

// "Prüfen" in the window with the demo skin open: the check and the list.
void BM_PruefenInEditor(benchmark::State& state) {
  TBenchWindow window(Shared().SkinFile);
  window.Open();
  QPushButton* const check = vk::Control<QPushButton>(window.Form, "Pruefen");
  for (auto _ : state) {
    window.Form.PruefenClick(check);
    window.Form.CheckDialog()->WaitForCheck(60000);
  }
}
BENCHMARK(BM_PruefenInEditor)->Unit(benchmark::kMillisecond);

// A skin whose [dlg_main] holds 80,000 keys of its own, written at run time.
struct ManyKeys {
  QTemporaryDir Temp;
  QString SkinFile;
  ManyKeys() {
    SkinFile = Temp.filePath(QStringLiteral("keys.zrk"));
    std::string text = "[dlg_main]\r\n";
    for (int i = 0; i < 80000; ++i) text += "key" + std::to_string(i) + "=1\r\n";
    QFile file(SkinFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
      qFatal("cannot write %s", qPrintable(SkinFile));
  }
};

// The check against an opening of the same skin, in interleaved pairs; and the
// check of 80,000 keys against one linear pass over them (loading the lines), a
// figure that grows with the count if the check is not linear.
int Ratios() {
  TBenchWindow window(Shared().SkinFile);
  vkbench::PairedRatio(
      "check-over-open", "1.5", [] { benchmark::DoNotOptimize(CheckOnce()); }, [&] { window.Open(); }, {21, 0.2});
  const ManyKeys keys;
  const std::string name = QFile::encodeName(keys.SkinFile).toStdString();
  vkbench::PairedRatio(
      "check-80000-keys-over-loading", "-",
      [&] {
        QString problem;
        benchmark::DoNotOptimize(check::CheckSkinFile(keys.SkinFile, QStringLiteral("keys.zrk"), problem));
      },
      [&] { benchmark::DoNotOptimize(store::LoadLines(name)); }, {11, 0.2});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (vkbench::WantsRatios(argc, argv)) return Ratios();
  return vkbench::RunGoogleBenchmarks(argc, argv);
}
