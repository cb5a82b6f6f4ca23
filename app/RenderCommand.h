#pragma once
// The pictures of a skin's pages on the command line:
//   velkar --render SKIN.zrk --out FOLDER [--state up|do|mo|da|all] [--scale 1-4]
// It needs no display: main() starts Qt on its offscreen platform for it.

#include <QTextStream>

#include "app/CommandLine.h"

namespace velkar {

// The Qt platform the pictures are drawn on, chosen before the application
// object exists.
inline constexpr const char* RenderPlatform = "offscreen";

// Opens the skin of `line` (parsed without an error, with Render set) as the
// window does, and writes player-STATE.png, schedule-STATE.png,
// description-STATE.png for each state asked for and player-sicht.png into
// the folder, made when missing. Each picture is stored under a temporary
// name and then renamed. Returns 0 when every picture is written, 2 when the
// skin does not open or a picture cannot be written (the German message on
// `err`). Needs a QApplication; touches none of the user's settings. The window
// it draws from is left standing: the caller ends the process afterwards.
int RunRender(const CommandLine& line, QTextStream& err);

// The files --render writes for `state` ("up" … "da", or "all"), in order.
QStringList RenderedNames(const QString& state);

}  // namespace velkar
