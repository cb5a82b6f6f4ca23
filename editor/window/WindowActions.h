#pragma once
// The window's actions, one QAction per row of the action table
// (editor/window/ActionTable.h), and the menu bar made from them. What a
// command runs and when it can act is bound where its code lives; an action
// is enabled exactly when its command can act (and checked as its control
// is), asked again whenever what it depends on may have changed and before a
// menu opens. The shortcuts act wherever the focus is in the window; a key
// belongs to one action only.

#include <QObject>
#include <functional>
#include <map>
#include <vector>

#include "editor/window/ActionTable.h"

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace editor {

class TWindowActions : public QObject {
  Q_OBJECT
 public:
  struct TBinding {
    std::function<void()> Run;
    // Whether the command can act now; unset: always.
    std::function<bool()> CanAct;
    // For a checkable command: whether it is on now.
    std::function<bool()> Checked;
  };

  // The actions belong to `window`, whose shortcuts they are. Each stays
  // disabled until its command is bound.
  explicit TWindowActions(QWidget* window);

  void Bind(TCommand command, TBinding binding);
  // Bound, or a submenu, which needs no binding.
  bool IsBound(TCommand command) const;
  QAction* Action(TCommand command) const;

  // Enables and checks every action as its command allows now.
  void Refresh();
  // Refreshes after each change of `control`'s enabled state or checked state
  // (a button, a check box).
  void Follow(QAbstractButton* control);

  // The menus of the menu bar, in the table's order; the row RecentSkins
  // shows `recent` as a submenu. The bar belongs to `parent`.
  QMenuBar* MakeMenuBar(QWidget* parent, QMenu* recent);
  QMenu* Menu(TMenu menu) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::map<TCommand, QAction*> actions_;
  std::map<TCommand, TBinding> bindings_;
  std::map<TMenu, QMenu*> menus_;
};

}  // namespace editor
