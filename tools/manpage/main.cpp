// Writes the man page velkar.1 (app/ManPage.h) to the file given, for the build:
//   velkar_manpage FILE DATE APP_ID
// DATE (YYYY-MM-DD) is the release's, APP_ID the desktop entry's name.

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "app/ManPage.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 4) {
    std::fputs("usage: velkar_manpage FILE DATE APP_ID\n", stderr);
    return 2;
  }
  QFile file(args.at(1));
  const QByteArray page = velkar::ManPage(args.at(2), args.at(3)).toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size() || !file.flush()) {
    std::fprintf(stderr, "velkar_manpage: cannot write %s: %s\n", qPrintable(args.at(1)),
                 qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
