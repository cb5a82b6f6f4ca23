#include "Child.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

TChildResult RunInChild(const std::function<std::string()>& work, unsigned seconds) {
  int fds[2];
  if (::pipe(fds) != 0) return {"pipe failed"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (seconds > 0) ::alarm(seconds);
    // A child that throws ends here, never in the test program's own handler,
    // which would go on to run the other tests in the child.
    std::string text;
    try {
      text = work();
    } catch (...) {
      ::_exit(2);
    }
    (void)!::write(fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  TChildResult result;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    result.Text.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  ::waitpid(child, &result.Status, 0);
  return result;
}

TChildResult RunAsOrdinaryUser(const std::function<std::string()>& work, unsigned seconds) {
  return RunInChild(
      [&work] {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
          ::_exit(3);
        return work();
      },
      seconds);
}

}  // namespace testing_support
