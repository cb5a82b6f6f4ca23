// The windows and dialogs are real widgets; they need an application object,
// offscreen so that the tests run without a display, on one screen of the size
// of a common desktop monitor (desktop-screen.json), where the file dialogs
// have the room they ask for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELKAR_SCREEN_CONFIG);
  // Qt's file dialog keeps its column widths and history in the user's
  // configuration; a scratch one keeps each run apart from the user's and
  // from the runs before.
  QTemporaryDir config;
  if (!config.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
