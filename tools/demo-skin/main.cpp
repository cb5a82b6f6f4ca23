// velkar_demo_skin OUTDIR [--random SEED] [--big PIXELS]
// Writes the demo skin (demo.zrk and its bitmaps) into OUTDIR.

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "DemoSkin.h"

namespace {

// Exit status 2 marks a bad command line; a failed write gives 1.
int Usage() {
  std::fprintf(stderr, "Aufruf: velkar_demo_skin ORDNER [--random SEED] [--big PIXEL]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing captions needs fonts, not a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  // Taken from app, not argv: Qt has already removed the options it handles itself, such as
  // -platform.
  const QStringList args = app.arguments().mid(1);
  QString folder;
  demo::DemoSkinOptions options;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    bool ok = true;
    if (arg == QStringLiteral("--random") && i + 1 < args.size()) {
      // Seed 0 counts as set, since the optional then holds a value; -1 or abc clears ok.
      options.RandomSeed = args[++i].toUInt(&ok);
    } else if (arg == QStringLiteral("--big") && i + 1 < args.size()) {
      options.BigPixels = args[++i].toInt(&ok);
      // BigPixels 0 stands for no fixed size, so an explicit --big 0 is refused.
      ok = ok && options.BigPixels > 0;
    } else if (!arg.startsWith(QStringLiteral("--")) && folder.isEmpty()) {
      folder = arg;
    } else {
      // Also reached by a flag standing last without its value, and by a second folder.
      ok = false;
    }
    if (!ok) return Usage();
  }
  if (folder.isEmpty()) return Usage();

  QString error;
  if (!demo::WriteDemoSkin(folder, options, &error)) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
