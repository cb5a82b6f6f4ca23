#include "editor/views/LiveCheck.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

namespace editor {

check::TCheckInput CheckInputOf(const TSkinDocument& document) {
  check::TCheckInput input;
  input.File = QFileInfo(document.SkinFile()).fileName();
  input.SkinDir = document.SkinDir();
  if (document.SkinIni()) input.Lines = document.SkinIni()->Lines;
  // The same snapshot a save writes.
  input.Now = document.Now();
  return input;
}

TLiveCheck::TLiveCheck(TSkinDocument& document, QObject* parent) : QObject(parent), document_(document) {
  delay_.setSingleShot(true);
  delay_.setInterval(Delay);
  connect(&delay_, &QTimer::timeout, this, &TLiveCheck::RunNow);
  connect(&document_, &TSkinDocument::Opened, this, &TLiveCheck::Schedule);
  connect(&document_, &TSkinDocument::GeometryChanged, this, &TLiveCheck::Schedule);
  connect(&document_, &TSkinDocument::SlotChanged, this, &TLiveCheck::Schedule);
  connect(&document_, &TSkinDocument::TextChanged, this, &TLiveCheck::Schedule);
  connect(&document_, &TSkinDocument::FileChanged, this, &TLiveCheck::Schedule);
  // A picture changed on disk changes what the check finds about it.
  connect(&document_, &TSkinDocument::PictureReloaded, this, &TLiveCheck::Schedule);
}

TLiveCheck::~TLiveCheck() {
  if (running_) running_->store(true);
  for (auto& entry : threads_) entry.second.join();
}

void TLiveCheck::Schedule() {
  if (document_.IsOpen()) delay_.start();
}

void TLiveCheck::RunNow() {
  delay_.stop();
  if (!document_.IsOpen()) return;
  if (running_) running_->store(true);
  auto run = std::make_shared<std::atomic<bool>>(false);
  running_ = run;
  threads_.emplace_back(run, [this, run, input = CheckInputOf(document_), file = document_.SkinFile()]() mutable {
    input.Hidden = check::HiddenInFile(file);
    std::optional<std::vector<check::TFinding>> findings = check::CheckSkin(input, *run);
    // Handed to the document's thread; the destructor joins this thread first.
    QMetaObject::invokeMethod(
        this, [this, run, findings = std::move(findings)]() mutable { Finished(run, std::move(findings)); },
        Qt::QueuedConnection);
  });
}

void TLiveCheck::Finished(const std::shared_ptr<std::atomic<bool>>& run,
                          std::optional<std::vector<check::TFinding>> findings) {
  for (auto it = threads_.begin(); it != threads_.end(); ++it) {
    if (it->first != run) continue;
    it->second.join();
    threads_.erase(it);
    break;
  }
  if (run != running_ || !findings) return;  // cancelled, or a newer check runs
  running_.reset();
  findings_ = std::move(*findings);
  emit FindingsChanged();
}

bool TLiveCheck::WaitForFindings(int ms) {
  const QDeadlineTimer deadline(ms);
  if (delay_.isActive()) RunNow();
  while (Pending() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return !Pending();
}

}  // namespace editor
