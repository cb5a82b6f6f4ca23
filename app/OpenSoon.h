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

// When the named skin opens: queued as OpenSkinSoon does, or at once (the
// start, with the window shown but not yet painted).
enum class TNamedOpening { Soon, AtOnce };

// The start once the window is up: the recovery copies of ended instances are
// offered first, then the skin `named` on the command line (none: empty) opens
// - unless a copy was restored. A restored copy of that very skin is the
// opening (opening it again would ask whether the restored edits may go); a
// restored copy of another skin stays open, and the status bar says that the
// named skin was not opened.
void OfferRecoveryThenOpen(TForm1& form, const QString& named, TNamedOpening when = TNamedOpening::Soon);

}  // namespace velkar
