#pragma once
// The Google Benchmark part of a benchmark program's main(): runs the
// registered benchmarks with the command line's options; 1 when an option is
// unknown, so that a mistyped filter never passes for an empty run.

#include <benchmark/benchmark.h>

namespace vkbench {

inline int RunGoogleBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vkbench
