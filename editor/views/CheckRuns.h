#pragma once
// The skin check on threads of its own, for "Skin prüfen" and the live check
// alike: a check starts on a thread, a newer one cancels it, and the findings
// of the one that runs to its end come back on the owner's thread. Every
// thread is joined: when its check hands back its end, and at the latest when
// this object goes (which cancels first).

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "check/SkinCheck.h"

namespace editor {

class TCheckRuns : public QObject {
  Q_OBJECT
 public:
  // `done` takes the findings of a check that ran to its end and was not
  // cancelled, on this object's thread.
  explicit TCheckRuns(std::function<void(std::vector<check::TFinding>)> done) : done_(std::move(done)) {}
  ~TCheckRuns() override;

  // Cancels the check that runs and checks `input` on a thread; `onThread`
  // readies the input there first (reading a file, say).
  void Start(check::TCheckInput input, std::function<void(check::TCheckInput&)> onThread = {});
  // Cancels the check that runs, if any; its findings are not handed on.
  void Cancel();
  bool Running() const { return running_ != nullptr; }
  // Whether every check started has handed back its end, the cancelled ones too.
  bool Settled() const { return !running_ && threads_.empty(); }

 private:
  void Finished(const std::shared_ptr<std::atomic<bool>>& run, std::optional<std::vector<check::TFinding>> findings);
  std::function<void(std::vector<check::TFinding>)> done_;
  // The running check's cancel flag, or none; and every thread not yet joined
  // (a cancelled check ends on its own, soon).
  std::shared_ptr<std::atomic<bool>> running_;
  std::vector<std::pair<std::shared_ptr<std::atomic<bool>>, std::thread>> threads_;
};

}  // namespace editor
