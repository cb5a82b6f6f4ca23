// Prints the resident memory (VmRSS) of an editor window before any skin is
// open, with the demo skin open, and with a skin open whose bitmaps are all
// 1000 x 1000 pixels. Runs offscreen; the big skin is written into a temporary
// folder first, by a second run of this program so that the drawing leaves
// nothing behind in the measured process; that takes a while.
//
//   memory_report [pixels]     (default 1000)

#include <QApplication>
#include <QProcess>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "app/Unit1.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

// Answers the open dialog with one file; every other window stays shut.
class TOneFileDialogs : public vk::TDialogs {
 public:
  std::optional<QString> Next;
  QString Error;
  std::optional<QString> OpenSkin(QWidget*) override { return std::exchange(Next, std::nullopt); }
  std::optional<QString> SaveSkin(QWidget*) override { return std::nullopt; }
  std::optional<QString> OpenPicture(QWidget*) override { return std::nullopt; }
  void ShowError(QWidget*, const QString& message) override { Error = message; }
  int ShowModal(QDialog*) override { return 0; }
};

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The pixel bytes of the distinct pictures the window shows, in KiB.
long PictureKiB(const TForm1& form) {
  QSet<qint64> seen;
  qint64 bytes = 0;
  const auto count = [&](const vk::TImage* image) {
    if (image && !image->Picture().isNull() && !seen.contains(image->Picture().cacheKey())) {
      seen.insert(image->Picture().cacheKey());
      bytes += image->Picture().sizeInBytes();
    }
  };
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot) count(form.FixedImage(slot));
  for (const vk::TImage* image : {form.Image1, form.Image2, form.Image3}) count(image);
  for (const skin::SkinElement& element : skin::Elements)
    for (skin::Page page : skin::AllPages) count(form.PageImageAsImage(element, page));
  return static_cast<long>(bytes / 1024);
}

bool OpenSkin(TForm1& form, TOneFileDialogs& dialogs, const QString& file) {
  dialogs.Next = file;
  dialogs.Error.clear();
  form.OpenClick(form.Open);
  if (!dialogs.Error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(dialogs.Error));
    return false;
  }
  return true;
}

void Line(const char* what, long rss, long pictures) {
  std::printf("%-44s VmRSS %8ld KiB (%7.1f MiB)", what, rss, rss / 1024.0);
  if (pictures >= 0) std::printf("   distinct pictures %8ld KiB (%7.1f MiB)", pictures, pictures / 1024.0);
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

// memory_report --write FOLDER PIXELS: writes the demo skin (PIXELS 0) or a big one.
int WriteSkin(const char* folder, int pixels) {
  demo::DemoSkinOptions options;
  options.BigPixels = pixels;
  QString error;
  if (demo::WriteDemoSkin(QString::fromLocal8Bit(folder), options, &error)) return 0;
  std::fprintf(stderr, "%s\n", qPrintable(error));
  return 1;
}

bool WriteInChild(const QString& folder, int pixels) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--write"), folder, QString::number(pixels)});
  return child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--write") return WriteSkin(argv[2], std::atoi(argv[3]));
  const int pixels = argc > 1 ? std::atoi(argv[1]) : 1000;

  QTemporaryDir temp;
  const QString demoFolder = temp.filePath(QStringLiteral("demo"));
  const QString bigFolder = temp.filePath(QStringLiteral("gross"));
  if (!WriteInChild(demoFolder, 0) || !WriteInChild(bigFolder, pixels)) return 1;
  const QString name = QString::fromLatin1(demo::DemoSkinFileName);

  TOneFileDialogs dialogs;
  TForm1 form(dialogs);
  form.show();
  QApplication::processEvents();
  Line("window, no skin open", ResidentKiB(), -1);

  if (!OpenSkin(form, dialogs, demoFolder + QLatin1Char('/') + name)) return 1;
  QApplication::processEvents();
  Line("demo skin open", ResidentKiB(), PictureKiB(form));

  if (!OpenSkin(form, dialogs, bigFolder + QLatin1Char('/') + name)) return 1;
  QApplication::processEvents();
  char what[64];
  std::snprintf(what, sizeof what, "skin of %d x %d bitmaps open", pixels, pixels);
  Line(what, ResidentKiB(), PictureKiB(form));
  return 0;
}
