#pragma once
// The skin check as the author works: after every edit (a short wait first, so
// that a drag or typed digits check once), the skin as it now stands is checked
// on a thread of its own, as "Prüfen" does; a newer edit cancels a check that
// still runs. The panels that show findings ("Probleme", the marks of
// "Eigenschaften") follow FindingsChanged.

#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "check/SkinCheck.h"
#include "editor/document/SkinDocument.h"
#include "editor/views/CheckRuns.h"

namespace editor {

// The skin as the document now holds it: its geometry and slots over its text,
// as a save writes it. Without the part a NUL byte hides, which reads the file.
check::TCheckInput CheckInputOf(const TSkinDocument& document);

class TLiveCheck : public QObject {
  Q_OBJECT
 public:
  explicit TLiveCheck(TSkinDocument& document, QObject* parent = nullptr);
  // Cancels a running check and waits for its thread.
  ~TLiveCheck() override;

  // The findings of the last check that ran to its end, in file order.
  const std::vector<check::TFinding>& Findings() const { return findings_; }
  // Whether a check waits to start or runs.
  bool Pending() const { return delay_.isActive() || runs_.Running(); }
  // Starts the check at once, without the wait (tests force the timer so).
  void RunNow();
  // Processes events until no check is pending or `ms` have passed; whether none is.
  bool WaitForFindings(int ms);
  // The wait after an edit, in milliseconds.
  static constexpr int Delay = 400;

 signals:
  void FindingsChanged();

 private:
  void Schedule();
  TSkinDocument& document_;
  QTimer delay_;
  std::vector<check::TFinding> findings_;
  // Last: gone first, so its threads are joined before anything else goes.
  TCheckRuns runs_{[this](std::vector<check::TFinding> findings) {
    findings_ = std::move(findings);
    emit FindingsChanged();
  }};
};

}  // namespace editor
