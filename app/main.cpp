// Start-up: the command line, the application object with Qt's German texts,
// the main window and the about dialog, then the message loop; a skin named on
// the command line opens once the window is up. Its one setting is the list of
// the skins opened last; of the environment it reads whether there is a display
// and where the desktop keeps its state (the recovery copies). It ends when the
// main window closes.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/RenderCommand.h"
#include "app/StartEditor.h"

namespace {

// Whether a window can be asked for at all: a display to connect to, or a Qt
// platform named by the user (offscreen, a frame buffer) that needs none.
bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

[[noreturn]] void NoDisplay() {
  std::fputs((velkar::NoDisplayText() + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // No destructors: the application object may be half made.
  std::_Exit(1);
}

// While the application object is made, Qt's messages are held back: when its
// platform cannot start, Qt ends with a fatal message and an abort, which this
// turns into the one German line and exit status 1. When it starts, the held
// messages go on to Qt's own handler.
struct THeldMessage {
  QtMsgType Type;
  // The context's strings point into the program's static data.
  const char* File;
  int Line;
  const char* Function;
  const char* Category;
  QString Text;
};
std::vector<THeldMessage>& HeldMessages() {
  static std::vector<THeldMessage> held;
  return held;
}
QtMessageHandler QtHandler = nullptr;  // Qt's own, while HoldMessage is installed

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) NoDisplay();
  HeldMessages().push_back({type, context.file, context.line, context.function, context.category, text});
}

void ReleaseMessages() {
  qInstallMessageHandler(QtHandler);
  for (const THeldMessage& message : HeldMessages())
    qt_message_output(message.Type, QMessageLogContext(message.File, message.Line, message.Function, message.Category),
                      message.Text);
  HeldMessages().clear();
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

  if (line.Render) {
    // The pictures need no display: the program picks Qt's offscreen platform
    // itself, whatever the environment names. Only a fatal message of Qt
    // reaches the error output: its notes on what that platform or the
    // desktop folders lack are no news for someone who asked for files.
    qputenv("QT_QPA_PLATFORM", velkar::RenderPlatform);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtFatalMsg) std::fputs((text + QLatin1Char('\n')).toLocal8Bit(), stderr);
    });
    QApplication application(qtArgc, argv);
    QTextStream errStream(stderr);
    const int code = velkar::RunRender(line, errStream);
    errStream.flush();
    std::fflush(stderr);
    // Everything is written and flushed: nothing the render made is taken apart.
    std::_Exit(code);
  }

  if (!DisplayNamed()) NoDisplay();
  QtHandler = qInstallMessageHandler(HoldMessage);
  QApplication app(qtArgc, argv);
  ReleaseMessages();
  const QString named = line.Files.isEmpty() ? QString() : line.Files.constFirst();
  return velkar::RunEditor(app, named);
}
