#pragma once
// Runs both halves of a pair on one and the same processor. The processors of
// a machine need not be equally fast: of the two virtual ones of this
// workplace, one ran a third slower than the other for minutes on end, and a
// pair whose halves the system put on different ones measured the processors
// rather than the programs. Pinning the bench itself before a pair pins what
// it runs in itself and the programs it starts, which inherit its processor
// set. The rounds take the processors the bench may use in turn, two rounds
// each, so that every processor has its share of the pairs and, as the order
// of a pair's halves alternates from round to round, sees both orders.

#include <sched.h>

#include <vector>

namespace vkbench {

class TOneCpuPerPair {
 public:
  TOneCpuPerPair() {
    CPU_ZERO(&allowed_);
    if (::sched_getaffinity(0, sizeof allowed_, &allowed_) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &allowed_)) cpus_.push_back(cpu);
  }
  TOneCpuPerPair(const TOneCpuPerPair&) = delete;
  TOneCpuPerPair& operator=(const TOneCpuPerPair&) = delete;
  ~TOneCpuPerPair() {
    if (!cpus_.empty()) ::sched_setaffinity(0, sizeof allowed_, &allowed_);
  }

  // The processor of this round, for the bench and what it starts from now on.
  void Pin(int round) {
    if (cpus_.empty()) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpus_[static_cast<std::size_t>(round / 2) % cpus_.size()], &one);
    ::sched_setaffinity(0, sizeof one, &one);
  }

 private:
  cpu_set_t allowed_;
  std::vector<int> cpus_;
};

}  // namespace vkbench
