// Start-up: the application object, the main window and the about dialog, then
// the message loop. The program reads no command line, settings or environment
// of its own; the program ends when the main window closes.

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "app/CheckCommand.h"
#include "app/Info.h"
#include "app/ProgramIcon.h"
#include "app/Unit1.h"
#include "toolkit/Dialogs.h"

namespace {

// The window fills the screen's work area. Its geometry is set here rather than
// asked of a window manager, so that it also fills a bare X server; where a
// window manager adds a frame, the frame is kept inside the work area too.
void FillWorkArea(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
  window.setGeometry(area.marginsRemoved(margins));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const std::optional<int> code = velkar::RunSkinCheckIfAsked(argc, argv)) return *code;
  QApplication app(argc, argv);
  // The name the task bar and the error box titles show; the main window keeps
  // its own caption.
  QApplication::setApplicationName("Velkar");
  QApplication::setWindowIcon(velkar::ProgramIcon());

  vk::TQtDialogs dialogs;
  TForm1 form(dialogs);
  form.Form2 = new TForm2(&form);  // hidden until "Info"; lives as long as the window

  FillWorkArea(form);
  form.show();
  // A window manager reports its frame only once the window is mapped.
  QTimer::singleShot(0, &form, [&form] { FillWorkArea(form); });
  return app.exec();
}
