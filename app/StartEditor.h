#pragma once
// The editor's start once the application object exists: Qt's German texts,
// the names the desktop shows, the main window sized to the screen's work
// area and shown, then - before the event loop first paints it - the recovery
// offer and the skin named on the command line. main() runs it, and the start-up benchmark runs the very
// same sequence, so that its figure times what a user gets.

#include <QString>
#include <functional>

class QApplication;
class QWidget;
class TForm1;
namespace vk {
class TDialogs;
}

namespace velkar {

// Sets `window` to the work area of its screen, its frame (where a window
// manager adds one) inside it too.
void FillWorkArea(QWidget& window);

// Starts the editor's window in `app` and runs the event loop until the window
// closes; returns the loop's exit code. `named` is the skin named on the
// command line (empty: none). `started`, when given, is called once the start
// is over: the window shown and sized, the recovery offer made and the named
// skin opened.
int RunEditor(QApplication& app, const QString& named, const std::function<void(TForm1&)>& started = {});
// The same with the window's questions and error boxes going to `dialogs`.
int RunEditor(QApplication& app, vk::TDialogs& dialogs, const QString& named,
              const std::function<void(TForm1&)>& started = {});

}  // namespace velkar
