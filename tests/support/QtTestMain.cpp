// The one main() of the test programs: the application object that real
// widgets, pictures and captions need, then GoogleTest. The tests run
// offscreen, without a display; a program may give the offscreen platform its
// options (a screen configuration) before main() runs, and keeps them.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
