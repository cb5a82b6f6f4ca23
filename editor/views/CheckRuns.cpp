#include "editor/views/CheckRuns.h"

namespace editor {

TCheckRuns::~TCheckRuns() {
  if (running_) running_->store(true);
  for (auto& entry : threads_) entry.second.join();
}

void TCheckRuns::Start(check::TCheckInput input, std::function<void(check::TCheckInput&)> onThread) {
  Cancel();
  auto run = std::make_shared<std::atomic<bool>>(false);
  running_ = run;
  threads_.emplace_back(run, [this, run, input = std::move(input), onThread = std::move(onThread)]() mutable {
    if (onThread) onThread(input);
    std::optional<std::vector<check::TFinding>> findings = check::CheckSkin(input, *run);
    // Handed to the owner's thread; the destructor joins this thread first, so
    // this object is there to take it.
    QMetaObject::invokeMethod(
        this, [this, run, findings = std::move(findings)]() mutable { Finished(run, std::move(findings)); },
        Qt::QueuedConnection);
  });
}

void TCheckRuns::Cancel() {
  if (!running_) return;
  running_->store(true);
  running_.reset();
}

void TCheckRuns::Finished(const std::shared_ptr<std::atomic<bool>>& run,
                          std::optional<std::vector<check::TFinding>> findings) {
  // The thread that posted this ends right after posting it.
  for (auto it = threads_.begin(); it != threads_.end(); ++it) {
    if (it->first != run) continue;
    it->second.join();
    threads_.erase(it);
    break;
  }
  if (run != running_ || !findings) return;  // cancelled, or a newer check runs
  running_.reset();
  done_(std::move(*findings));
}

}  // namespace editor
