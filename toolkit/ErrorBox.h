#pragma once
// An exception that escapes an event handler ends that handler and is shown in
// the application's error box, as the classic toolkit does. The main window
// routes the box through its dialogs; tests install their own.

#include <QString>
#include <functional>

namespace vk {

void SetErrorHandler(std::function<void(const QString& message)> handler);
// Runs `handler`; an EPictureError or other std::exception that escapes it is
// passed to the error handler with its message, anything else with a generic one.
void Guarded(const std::function<void()>& handler);

}  // namespace vk
