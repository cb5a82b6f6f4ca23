// The skin check of the demo skin against its opening: the check reads the
// text and every one of the 183 bitmaps' headers, the opening decodes the
// pictures it shows. Ends with the figure
//   ratio check-over-open VALUE goal 1.5
// the median of the ratios of interleaved pairs (an opening, then a check).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Unit1.h"
#include "bench/common/BenchWindow.h"
#include "check/SkinCheck.h"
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
  for (auto _ : state) window.Form.PruefenClick(check);
}
BENCHMARK(BM_PruefenInEditor)->Unit(benchmark::kMillisecond);

double InterleavedRatio(int pairs) {
  TBenchWindow window(Shared().SkinFile);
  window.Open();  // warm both paths once
  CheckOnce();
  std::vector<double> ratios;
  QElapsedTimer timer;
  for (int i = 0; i < pairs; ++i) {
    timer.start();
    window.Open();
    const qint64 open = timer.nsecsElapsed();
    timer.start();
    CheckOnce();
    const qint64 check = timer.nsecsElapsed();
    ratios.push_back(static_cast<double>(check) / static_cast<double>(std::max<qint64>(open, 1)));
  }
  std::nth_element(ratios.begin(), ratios.begin() + pairs / 2, ratios.end());
  return ratios[static_cast<std::size_t>(pairs / 2)];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("ratio check-over-open %.2f goal 1.5\n", InterleavedRatio(41));
  return 0;
}
