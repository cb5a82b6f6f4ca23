/*
 * Ties a key combination to a window, which owns the shortcut and deletes it, and runs the action
 * through Guarded.
 */
#include "toolkit/WindowShortcut.h"

#include <QShortcut>
#include <utility>

#include "toolkit/ErrorBox.h"

namespace vk {

void AddWindowShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action) {
  auto* shortcut = new QShortcut(keys, window);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, window, [action = std::move(action)] { Guarded(action); });
}

}  // namespace vk
