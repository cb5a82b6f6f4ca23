// Writes the program's picture as <root>/hicolor/<N>x<N>/apps/velkar.png for
// every size given on the command line. Used by the build: the files go to the
// icon theme on installation and are compiled into the program, which takes
// its window icon and the about dialog's picture from them.

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "app/ProgramIcon.h"

int main(int argc, char* argv[]) {
  // The build machine may have no display; the picture needs none.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const QStringList args = QGuiApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: velkar_icons ROOT SIZE...\n");
    return 2;
  }
  const QString root = args.at(1);
  for (qsizetype i = 2; i < args.size(); ++i) {
    bool ok = false;
    const int size = args.at(i).toInt(&ok);
    if (!ok || size < 1 || size > 1024) {
      std::fprintf(stderr, "velkar_icons: not a size: %s\n", qPrintable(args.at(i)));
      return 2;
    }
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(dir)) {
      std::fprintf(stderr, "velkar_icons: cannot create %s\n", qPrintable(dir));
      return 1;
    }
    // Straight (not premultiplied) alpha is what PNG stores.
    const QImage picture = velkar::ProgramPicture(size).convertToFormat(QImage::Format_ARGB32);
    const QString file = dir + QStringLiteral("/velkar.png");
    if (!picture.save(file, "PNG")) {
      std::fprintf(stderr, "velkar_icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return EXIT_SUCCESS;
}
