#pragma once
// "Probleme": the live check's findings beside the pages, with the columns
// level, line, section and text, filtered by level. A double-click or Enter
// hands a finding to OnSelect (the window selects its element or shows its
// line in "Skin-Text"); "Beheben" (Ctrl+.) runs the finding's quick fix, which
// the window names and makes (editor/window/QuickFixes.*).

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <vector>

#include "check/Rules.h"
#include "editor/views/LazyPanel.h"

namespace editor {

class TLiveCheck;

class TProblemsPanel : public TLazyPanel {
  Q_OBJECT
 public:
  TProblemsPanel(const TLiveCheck& check, QWidget* parent);

  // Made the first time the panel is shown or one of them is asked for.
  QTreeWidget* List() const { return EnsureBuilt(), list_; }         // "Probleme"
  QComboBox* LevelFilter() const { return EnsureBuilt(), filter_; }  // "Alle Stufen", "Fehler", "Warnungen"
  QLabel* Summary() const { return EnsureBuilt(), summary_; }
  QAction* FixAction() const { return fix_; }  // named as the current finding's fix
  // The findings as listed (the filter left aside), in file order.
  const std::vector<check::TFinding>& Findings() const { return findings_; }
  // The finding of the current row, or nullptr.
  const check::TFinding* Current() const;

  std::function<void(const check::TFinding&)> OnSelect;
  // The quick fix's name for a finding, empty for none, and the fix itself.
  std::function<QString(const check::TFinding&)> FixName;
  std::function<bool(const check::TFinding&)> OnFix;

 private:
  void Build() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Choose();
  void Fill();
  void Filter();
  void ShowFix();
  const TLiveCheck& check_;
  QTreeWidget* list_ = nullptr;
  QComboBox* filter_ = nullptr;
  QLabel* summary_ = nullptr;
  QAction* fix_;
  std::vector<check::TFinding> findings_;
};

}  // namespace editor
