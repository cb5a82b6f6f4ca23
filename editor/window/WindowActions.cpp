#include "editor/window/WindowActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <utility>

#include "toolkit/ErrorBox.h"

namespace editor {

TWindowActions::TWindowActions(QWidget* window) : QObject(window), window_(window) {
  std::map<QString, QActionGroup*> choices;
  for (const TActionRow& row : ActionRows()) {
    auto* action = new QAction(QString::fromUtf8(row.Text), window_);
    action->setObjectName(QString::fromUtf8(row.Name));
    action->setShortcuts(KeysOf(row));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(PlainText(row.Tip));
    action->setStatusTip(action->toolTip());
    action->setCheckable(row.Checkable);
    if (row.Choice) {
      QActionGroup*& choice = choices[QString::fromUtf8(row.Choice)];
      if (!choice) choice = new QActionGroup(this);
      choice->addAction(action);
    }
    action->setEnabled(false);
    const TCommand command = row.Command;
    // A checkable action runs its command, which sets the control it shows;
    // the check mark then follows the control, not the click.
    connect(action, &QAction::triggered, this, [this, command] {
      const auto bound = bindings_.find(command);
      if (bound == bindings_.end()) return;
      if (!bound->second.CanAct || bound->second.CanAct()) vk::Guarded([&] { bound->second.Run(); });
      Refresh();
    });
    window_->addAction(action);
    actions_[command] = action;
  }
}

void TWindowActions::Bind(TCommand command, TBinding binding) {
  bindings_[command] = std::move(binding);
  Refresh();
}

QAction* TWindowActions::Action(TCommand command) const { return actions_.at(command); }

bool TWindowActions::IsBound(TCommand command) const {
  return bindings_.count(command) > 0 || Action(command)->menu() != nullptr;
}

void TWindowActions::Refresh() {
  for (const auto& [command, action] : actions_) {
    if (action->menu()) continue;  // a submenu is always there to open
    const auto bound = bindings_.find(command);
    const bool can = bound != bindings_.end() && (!bound->second.CanAct || bound->second.CanAct());
    if (action->isEnabled() != can) action->setEnabled(can);
    if (action->isCheckable() && bound != bindings_.end() && bound->second.Checked) {
      const bool on = bound->second.Checked();
      if (action->isChecked() != on) action->setChecked(on);
    }
  }
}

void TWindowActions::Follow(QAbstractButton* control) {
  control->installEventFilter(this);
  connect(control, &QAbstractButton::toggled, this, &TWindowActions::Refresh);
}

bool TWindowActions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::EnabledChange) Refresh();
  return QObject::eventFilter(watched, event);
}

QMenuBar* TWindowActions::MakeMenuBar(QWidget* parent, QMenu* recent) {
  auto* bar = new QMenuBar(parent);
  bar->setObjectName(QStringLiteral("MenuBar"));
  bar->setAccessibleName(QStringLiteral("Menüleiste"));
  for (TMenu place : MenuBarMenus) {
    QMenu* menu = bar->addMenu(MenuTitle(place));
    menu->setObjectName(QStringLiteral("Menu") + PlainText(MenuTitle(place).toUtf8().constData()));
    menu->setAccessibleName(PlainText(MenuTitle(place).toUtf8().constData()));
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, &TWindowActions::Refresh);
    menus_[place] = menu;
    for (const TActionRow& row : ActionRows()) {
      if (row.Menu != place) continue;
      if (row.StartsGroup && !menu->isEmpty()) menu->addSeparator();
      if (row.Command == TCommand::RecentSkins && recent) {
        // The submenu's own entry stands for the row; the list fills as it opens.
        QAction* sub = menu->addMenu(recent);
        sub->setText(QString::fromUtf8(row.Text));
        sub->setObjectName(QString::fromUtf8(row.Name));
        delete std::exchange(actions_[row.Command], sub);
        continue;
      }
      menu->addAction(Action(row.Command));
    }
  }
  // Qt's button for the menus a narrow bar cannot show.
  for (QWidget* more : bar->findChildren<QWidget*>(QStringLiteral("qt_menubar_ext_button")))
    more->setAccessibleName(QStringLiteral("Weitere Menüs"));
  return bar;
}

QMenu* TWindowActions::Menu(TMenu menu) const {
  const auto found = menus_.find(menu);
  return found == menus_.end() ? nullptr : found->second;
}

}  // namespace editor
