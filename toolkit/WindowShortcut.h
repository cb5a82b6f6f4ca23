#pragma once
// A key combination that acts wherever the focus is in a window, with its
// action guarded like every handler: an exception goes to the error box.

#include <QKeySequence>
#include <QWidget>
#include <functional>

namespace vk {

void AddWindowShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action);

}  // namespace vk
