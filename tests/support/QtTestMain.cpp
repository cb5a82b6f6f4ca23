// The one main() of the test programs: the application object that real
// widgets, pictures and captions need, then GoogleTest. The tests run
// offscreen, without a display; a program may give the offscreen platform its
// options (a screen configuration) before main() runs, and keeps them.
// Settings the program keeps go into a folder of the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The recovery copies of the windows under test stay in a folder of the
  // run's own, never in the user's; a test that looks at them sets its own.
  QTemporaryDir state;
  if (state.isValid()) qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
  QApplication app(argc, argv);
  // What the program keeps between runs (the skins opened last) goes into a
  // folder of this run, never into the configuration of whoever runs the tests.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
