#pragma once
// Opening a skin that comes from outside the window (the command line, a drop)
// once the event loop is free: the window is on screen by then, so an error box
// stands over it, and a file manager that dropped the file is not kept waiting
// while the box waits for the user.

#include <QString>

class TForm1;

namespace velkar {

// Queues form.OpenSkinFile(file); nothing happens if the window is gone by then.
void OpenSkinSoon(TForm1& form, const QString& file);

}  // namespace velkar
