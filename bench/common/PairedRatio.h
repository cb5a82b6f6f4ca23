#pragma once
// Figures for `scripts/bench`: a subject and its baseline run alternately, the
// pair's ratio is taken per round, and the median of those ratios is the figure.
// On a machine shared with other work, a burst of load then falls on both halves
// of a pair alike, where two separate runs would each catch their own.
//
// Each figure ends in one line of the form
//   ratio NAME VALUE goal GOAL
// which scripts/bench gathers into its closing table. A figure is a report, not
// a test: nothing fails when a goal is missed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/common/OneCpuPerPair.h"

namespace vkbench {

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double SecondsOf(const std::function<void()>& run, int times) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Prints the figure's line; GOAL "-" for a figure that is only reported.
inline void PrintRatio(const std::string& name, double value, const std::string& goal) {
  std::printf("ratio %s %.2f goal %s\n", name.c_str(), value, goal.c_str());
  std::fflush(stdout);
}

struct TPairs {
  int Rounds = 11;             // pairs measured
  double RoundSeconds = 0.1;   // about this long for each half of a pair
  bool OneCpuPerPair = false;  // both halves of each pair on one processor (TOneCpuPerPair)
};

// Runs `subject` and `baseline` in interleaved pairs (which half goes first
// alternates), each half repeated so that it lasts about RoundSeconds, and
// prints the median of the per-pair ratios subject / baseline.
inline double PairedRatio(const std::string& name, const std::string& goal, const std::function<void()>& subject,
                          const std::function<void()>& baseline, TPairs pairs = {}) {
  // One warm-up run each, which also tells how many runs fill a half.
  const double once = std::max(SecondsOf(subject, 1), SecondsOf(baseline, 1));
  const int times = std::max(1, static_cast<int>(pairs.RoundSeconds / std::max(once, 1e-7)));
  std::vector<double> ratios, subjectTimes, baselineTimes;
  TOneCpuPerPair processors;
  for (int round = 0; round < pairs.Rounds; ++round) {
    if (pairs.OneCpuPerPair) processors.Pin(round);
    double s, b;
    if (round % 2 == 0) {
      s = SecondsOf(subject, times);
      b = SecondsOf(baseline, times);
    } else {
      b = SecondsOf(baseline, times);
      s = SecondsOf(subject, times);
    }
    subjectTimes.push_back(s / times);
    baselineTimes.push_back(b / times);
    ratios.push_back(s / b);
  }
  const double value = Median(ratios);
  std::printf("# %s: %.3f ms against %.3f ms (medians), %d pairs of %d runs, ratios %.2f to %.2f\n", name.c_str(),
              Median(subjectTimes) * 1e3, Median(baselineTimes) * 1e3, pairs.Rounds, times,
              *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
  PrintRatio(name, value, goal);
  return value;
}

// The times of `rounds` interleaved pairs, each half timing itself (seconds;
// what it does untimed around its run is its own), which half goes first
// alternating; with `onePerPair`, both halves of each pair on one processor.
struct TPairTimes {
  std::vector<double> Ratios, Subject, Baseline;
};
inline TPairTimes TimedPairs(int rounds, const std::function<double()>& subject,
                             const std::function<double()>& baseline, bool onePerPair = false) {
  TPairTimes times;
  TOneCpuPerPair processors;
  for (int round = 0; round < rounds; ++round) {
    if (onePerPair) processors.Pin(round);
    double s, b;
    if (round % 2 == 0) {
      s = subject();
      b = baseline();
    } else {
      b = baseline();
      s = subject();
    }
    times.Subject.push_back(s);
    times.Baseline.push_back(b);
    times.Ratios.push_back(s / b);
  }
  return times;
}

// The figure's two lines from such pairs: what each half took (medians), the
// spread of the ratios, and the median ratio.
inline void PrintPairs(const std::string& name, const std::string& goal, const TPairTimes& times,
                       const std::string& what) {
  std::printf("# %s: %.3f ms against %.3f ms (medians), %s, ratios %.2f to %.2f\n", name.c_str(),
              Median(times.Subject) * 1e3, Median(times.Baseline) * 1e3, what.c_str(),
              *std::min_element(times.Ratios.begin(), times.Ratios.end()),
              *std::max_element(times.Ratios.begin(), times.Ratios.end()));
  PrintRatio(name, Median(times.Ratios), goal);
}

// True when the program was asked for its figures rather than for Google
// Benchmark's own runs.
inline bool WantsRatios(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--ratios") return true;
  return false;
}

}  // namespace vkbench
