// The one main() of the test programs: the application object that real
// widgets, pictures and captions need, then GoogleTest. The tests run
// offscreen, without a display; a program may give the offscreen platform its
// options (a screen configuration) before main() runs, and keeps them.
// Settings the program keeps go into a folder of the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // What the program keeps between runs (the skins opened last) goes into a
  // folder of this run, never into the configuration of whoever runs the tests.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
