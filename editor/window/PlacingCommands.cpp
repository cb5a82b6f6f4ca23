// The commands of placing precisely, made by the selection actions: each a
// QAction of the window with its German name and shortcut, so that a menu
// built from them and the shortcut always agree.

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "editor/window/SelectionActions.h"
#include "toolkit/ErrorBox.h"

namespace editor {

QAction* TSelectionActions::AddCommand(const char* objectName, const QString& text, const QKeySequence& keys,
                                       std::function<void()> run) {
  auto* action = new QAction(text, window_);
  action->setObjectName(QString::fromUtf8(objectName));
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcutVisibleInContextMenu(true);
  connect(action, &QAction::triggered, this, [run = std::move(run)] { vk::Guarded([&] { run(); }); });
  window_->addAction(action);
  placingCommands_.push_back(action);
  return action;
}

QAction* TSelectionActions::Command(const QString& objectName) const {
  for (QAction* action : placingCommands_)
    if (action->objectName() == objectName) return action;
  return nullptr;
}

namespace {

// The selected elements (not lists or backgrounds), in the order selected.
std::vector<int> SelectedElements(const TSkinDocument& document) {
  std::vector<int> elements;
  for (int thing : document.Selection())
    if (skin::ElementByIndex(thing)) elements.push_back(thing);
  return elements;
}

// Whether every one of `things` is marked (and there is one).
bool AllMarked(const std::vector<int>& things, const std::set<int>& marked) {
  return !things.empty() && std::all_of(things.begin(), things.end(), [&](int t) { return marked.count(t) > 0; });
}

}  // namespace

void TSelectionActions::MakePlacingCommands() {
  AddCommand("FitPage", QStringLiteral("Einpassen"), QKeySequence(Qt::CTRL | Qt::Key_9), [this] {
    if (side_.FitPage) side_.FitPage();
  });
  // Locking and hiding are the author's working state, not edits of the skin:
  // allowed in the middle of nothing but the preview, and never an undo step.
  TWorkingState& working = document_.Working();
  QAction* lock = AddCommand("LockSelection", QStringLiteral("Sperren"), QKeySequence(Qt::CTRL | Qt::Key_2), [this] {
    const std::vector<int> elements = SelectedElements(document_);
    if (side_.Busy() || elements.empty()) return;
    document_.Working().SetLocked(elements, !AllMarked(elements, document_.Working().Locked()));
  });
  QAction* hide = AddCommand("HideSelection", QStringLiteral("Ausblenden"), QKeySequence(Qt::CTRL | Qt::Key_3), [this] {
    const std::vector<int> elements = SelectedElements(document_);
    if (side_.Busy() || elements.empty()) return;
    document_.Working().SetHidden(elements, !AllMarked(elements, document_.Working().Hidden()));
  });
  // Named for what they do to the selection now.
  const auto name = [this, lock, hide] {
    const std::vector<int> elements = SelectedElements(document_);
    lock->setText(AllMarked(elements, document_.Working().Locked()) ? QStringLiteral("Entsperren")
                                                                    : QStringLiteral("Sperren"));
    hide->setText(AllMarked(elements, document_.Working().Hidden()) ? QStringLiteral("Einblenden")
                                                                    : QStringLiteral("Ausblenden"));
    lock->setEnabled(!elements.empty());
    hide->setEnabled(!elements.empty());
  };
  connect(&document_, &TSkinDocument::SelectionChanged, this, name);
  connect(&working, &TWorkingState::LocksChanged, this, name);
  connect(&working, &TWorkingState::HiddenChanged, this, name);
  name();
}

void TSelectionActions::ShowListContextMenu(QWidget* at, QPoint local) {
  EnsureContextMenu();
  contextMenu_->clear();
  AddPlacingEntries(contextMenu_);
  contextMenu_->popup(at->mapToGlobal(local));
}

void TSelectionActions::AddPlacingEntries(QMenu* menu) {
  menu->addSeparator();
  for (const char* name : {"LockSelection", "HideSelection"})
    if (QAction* action = Command(QString::fromUtf8(name))) menu->addAction(action);
}

}  // namespace editor
