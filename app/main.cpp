// Start-up: the command line, the application object with Qt's German texts,
// the main window and the about dialog, then the message loop; a skin named on
// the command line opens once the window is up. The program reads no settings
// or environment of its own; it ends when the main window closes.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/OpenSoon.h"
#include "app/ProgramIcon.h"
#include "app/QtGerman.h"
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
  // The arguments are read before the application object exists: --help,
  // --version, a usage error and the skin check need no display.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
  const velkar::CommandLine line = velkar::ParseCommandLine(arguments, QDir::currentPath());
  QString out;
  QString err;
  const int exitCode = velkar::AnswerWithoutWindow(line, out, err);
  if (exitCode >= 0) {
    std::fputs(out.toLocal8Bit().constData(), stdout);
    std::fputs(err.toLocal8Bit().constData(), stderr);
    return exitCode;
  }
  // Qt sees only the program's name: every argument is the program's own, and
  // a file name never passes for one of Qt's options.
  int qtArgc = 1;
  if (line.Check) {
    // A core application, not a window system: the check works without a display.
    QCoreApplication application(qtArgc, argv);
    QTextStream outStream(stdout);
    QTextStream errStream(stderr);
    return velkar::RunSkinCheck(line, outStream, errStream);
  }

  QApplication app(qtArgc, argv);
  velkar::InstallQtGerman(app);
  // The name the task bar and the error box titles show; the main window keeps
  // its own caption.
  QApplication::setApplicationName("Velkar");
  QApplication::setWindowIcon(velkar::ProgramIcon());

  vk::TQtDialogs dialogs;
  TForm1 form(dialogs);
  form.AboutDialog();  // made now, hidden until "Info"

  FillWorkArea(form);
  form.show();
  // A window manager reports its frame only once the window is mapped.
  QTimer::singleShot(0, &form, [&form] { FillWorkArea(form); });
  if (!line.Files.isEmpty()) velkar::OpenSkinSoon(form, line.Files.constFirst());
  return app.exec();
}
