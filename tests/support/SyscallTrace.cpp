#include "SyscallTrace.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storetest {

namespace {
constexpr int NoTracing = 111;
}

TTraceOutcome TraceChild(const std::function<int()>& Body,
                         const std::function<TTraceStep(long Nr, const std::array<std::uint64_t, 6>& Args)>& OnEntry) {
  TTraceOutcome outcome;
  const pid_t child = ::fork();
  if (child < 0) {
    outcome.Why = "fork failed";
    return outcome;
  }
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(NoTracing);
    ::raise(SIGSTOP);
    ::_exit(Body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) {
    outcome.Why = "this system does not allow ptrace";
    outcome.Status = status;
    return outcome;
  }
  if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    outcome.Why = "ptrace options refused";
    return outcome;
  }
  outcome.Traced = true;
  int signal = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0) break;
    signal = 0;
    if (::waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY)
      continue;
    std::array<std::uint64_t, 6> args{};
    for (int i = 0; i < 6; ++i) args[static_cast<std::size_t>(i)] = info.entry.args[i];
    const TTraceStep step = OnEntry(static_cast<long>(info.entry.nr), args);
    if (step == TTraceStep::Detach) {
      ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
      ::waitpid(child, &status, 0);
      break;
    }
    if (step == TTraceStep::Kill) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
  }
  outcome.Status = status;
  return outcome;
}

}  // namespace storetest
