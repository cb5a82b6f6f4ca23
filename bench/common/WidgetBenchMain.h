#pragma once
// The main() of a benchmark program that builds windows: XDG folders of the
// run's own, the offscreen platform unless another one is asked for, then the
// figures (`--ratios`) or the registered Google benchmarks.

#include <QApplication>
#include <functional>

#include "bench/common/GoogleBenchmarkMain.h"
#include "bench/common/OwnUserFolders.h"
#include "bench/common/PairedRatio.h"

namespace vkbench {

// `ratios` empty: the program has no figures, only Google benchmarks.
inline int WidgetBenchMain(int argc, char** argv, const std::function<int()>& ratios) {
  PrepareWidgetBench();
  QApplication app(argc, argv);
  if (ratios && WantsRatios(argc, argv)) return ratios();
  return RunGoogleBenchmarks(argc, argv);
}

}  // namespace vkbench
