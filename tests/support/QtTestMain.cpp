// The one main() of the test programs: the application object that real
// widgets, pictures and captions need, then GoogleTest. The tests run
// offscreen, without a display; a program may give the offscreen platform its
// options (a screen configuration) before main() runs, and keeps them.
// What the program keeps per user goes into folders of the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <cstdio>

#include "tests/support/RunFolders.h"

int main(int argc, char** argv) {
  if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The recovery copies of the windows under test, the skins opened last and
  // whatever Qt keeps stay in folders of this run, never in the user's; a
  // test that looks at them sets its own. Named before the application object
  // reads them.
  const testing_support::TRunFolders folders;
  if (!folders.Made()) {
    std::fputs("The test run's own settings and state folders cannot be made; it does not fall back to yours.\n",
               stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folders.Config()));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
