#pragma once
// The window "Skin prüfen": the findings of a skin check in a list with the
// columns level, section and text. It is not modal, so the author can keep it
// open beside the pages while mending the skin; a double-click (or Enter) on a
// finding hands it to OnSelect, and the window stays open for the next one.
//
// The check runs off the window's thread: Start hands it to a thread of its
// own and the list is filled when it ends, so the window stays responsive on a
// large skin. After half a second a progress window appears, whose "Abbrechen"
// cancels the check; a new Start while one runs cancels that one and begins
// anew.

#include <QDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "check/Rules.h"
#include "check/SkinCheck.h"
#include "editor/views/CheckRuns.h"

namespace editor {

class TCheckDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TCheckDialog(QWidget* parent = nullptr);
  // Cancels a running check and waits for its thread.
  ~TCheckDialog() override;

  // Checks `input` on a thread of its own, cancelling a check that still runs;
  // the findings then replace the list and the dialog shows itself.
  void Start(check::TCheckInput input);
  // Cancels the running check, if any; the list stays as it was.
  void Cancel();
  bool Running() const { return runs_.Running(); }
  // Processes events until the running check has ended or `ms` have passed;
  // whether it has ended. For tests and benchmarks, which click and then look.
  bool WaitForCheck(int ms);
  // Whether every check started has handed back its end, the cancelled ones
  // too: what a test waits for before it looks for what a cancelled check left.
  bool Settled() const { return runs_.Settled(); }

  // Replaces the list by these findings, in their order.
  void ShowFindings(const std::vector<check::TFinding>& findings);
  const std::vector<check::TFinding>& Findings() const { return findings_; }

  // Called with the finding that was double-clicked or chosen with Enter.
  std::function<void(const check::TFinding&)> OnSelect;

  QTreeWidget* List = nullptr;          // "Befunde": Stufe, Abschnitt, Meldung
  QLabel* Summary = nullptr;            // "2 Fehler, 5 Warnungen"
  QPushButton* CloseButton = nullptr;   // "Schließen"
  QProgressDialog* Progress = nullptr;  // "Der Skin wird geprüft …", shown after half a second

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Finished(std::vector<check::TFinding> findings);
  void Select(QTreeWidgetItem* item);

  std::vector<check::TFinding> findings_;
  QTimer progressDelay_;
  // Last: gone first, so its threads are joined before anything else goes.
  TCheckRuns runs_{[this](std::vector<check::TFinding> findings) { Finished(std::move(findings)); }};
};

}  // namespace editor
