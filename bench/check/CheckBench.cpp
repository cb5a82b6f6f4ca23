// The skin check of the demo skin against its opening: the check reads the
// text and every one of the 183 bitmaps' headers, the opening decodes the
// pictures it shows. With --ratios the program prints the figure
//   ratio check-over-open VALUE goal 1.5
// the median of the ratios of interleaved pairs (a check and an opening);
// without it, the Google Benchmark runs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/Unit1.h"
#include "bench/common/BenchWindow.h"
#include "bench/common/GoogleBenchmarkMain.h"
#include "bench/common/PairedRatio.h"
#include "check/SkinCheck.h"
#include "editor/CheckDialog.h"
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

// The check against an opening of the same skin, in interleaved pairs.
int Ratios() {
  TBenchWindow window(Shared().SkinFile);
  vkbench::PairedRatio(
      "check-over-open", "1.5", [] { benchmark::DoNotOptimize(CheckOnce()); }, [&] { window.Open(); }, {21, 0.2});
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
