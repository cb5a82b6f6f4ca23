// The commands of placing precisely, made by the selection actions: each a
// QAction of the window with its German name and shortcut, so that a menu
// built from them and the shortcut always agree.

#include <QAction>
#include <QWidget>
#include <utility>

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

void TSelectionActions::MakePlacingCommands() {
  AddCommand("FitPage", QStringLiteral("Einpassen"), QKeySequence(Qt::CTRL | Qt::Key_9), [this] {
    if (side_.FitPage) side_.FitPage();
  });
}

}  // namespace editor
