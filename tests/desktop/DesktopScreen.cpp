// The desktop tests run offscreen on one screen of the size of a common desktop
// monitor (desktop-screen.json), where the file dialogs have the room they ask
// for. Qt's file dialog keeps its column widths and history in the user's
// configuration; a scratch one keeps each run apart from the user's and from
// the runs before. Both are set here, before main() makes the application
// object; the shared main keeps an offscreen platform's options.
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>

namespace {

struct TDesktopScreen {
  QTemporaryDir Config;
  TDesktopScreen() {
    if (!Config.isValid()) std::exit(1);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELKAR_SCREEN_CONFIG);
    qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
  }
};

const TDesktopScreen DesktopScreen;

}  // namespace
