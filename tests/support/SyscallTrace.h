#pragma once
// Runs code in a child process under ptrace and shows the test every system call
// the child enters, while the child waits: a test can stop a save at an exact
// moment (before its rename) or count the calls a store makes.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace storetest {

enum class TTraceStep { Continue, Detach, Kill };

struct TTraceOutcome {
  bool Traced = false;  // false when the system does not allow tracing; Why says so
  std::string Why;
  int Status = 0;  // the child's wait status
};

// Body's result is the child's exit code. OnEntry is called at every system call
// entry with its number (SYS_...) and arguments.
TTraceOutcome TraceChild(const std::function<int()>& Body,
                         const std::function<TTraceStep(long Nr, const std::array<std::uint64_t, 6>& Args)>& OnEntry);

}  // namespace storetest
