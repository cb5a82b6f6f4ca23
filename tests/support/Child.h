#pragma once
// Work that must not touch the test process - a lowered limit, a dropped user,
// a call that may block - runs in a child process of its own.

#include <functional>
#include <string>

namespace testing_support {

struct TChildResult {
  std::string Text;  // what the work gave back
  int Status = 0;    // how the child ended, as waitpid() tells it
};

// Runs `work` in a forked child and returns the text it gives back through a
// pipe; after `seconds` (0: no limit) the child is ended by SIGALRM. A child
// whose work throws exits with status 2.
TChildResult RunInChild(const std::function<std::string()>& work, unsigned seconds = 0);

// The same for work that must meet the file permissions as an ordinary user
// does: run as root (as CI runs), the child first becomes the unprivileged
// user 65534, for whom no permission is waived. A child that cannot exits
// with status 3. What the work reads must be reachable for that user.
TChildResult RunAsOrdinaryUser(const std::function<std::string()>& work, unsigned seconds = 0);

}  // namespace testing_support
