// Prints the resident memory (VmRSS, and its peak VmHWM) of an editor window before any skin is
// open, with the demo skin open, and with a skin open whose bitmaps are all
// 1000 x 1000 pixels. Runs offscreen; the big skin is written into a temporary
// folder first, by a second run of this program so that the drawing leaves
// nothing behind in the measured process; that takes a while.
//
//   memory_report [pixels]     (default 1000)
//   memory_report --ratios     the figures for scripts/bench

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "bench/common/OwnUserFolders.h"
#include "bench/common/PairedRatio.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

// The open dialog answers one file at a time; every other window stays shut.
using TOneFileDialogs = testing_support::TScriptedDialogs;

// VmRSS is the resident size now, VmHWM its peak so far.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  return -1;
}
long ResidentKiB() { return StatusKiB("VmRSS"); }
long PeakKiB() { return StatusKiB("VmHWM"); }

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
  for (const vk::TImage* image : {vk::Control<vk::TImage>(form, "Image1"), vk::Control<vk::TImage>(form, "Image2"),
                                  vk::Control<vk::TImage>(form, "Image3")})
    count(image);
  for (const skin::SkinElement& element : skin::Elements)
    for (skin::Page page : skin::AllPages) count(form.PageImageAsImage(element, page));
  return static_cast<long>(bytes / 1024);
}

bool OpenSkin(TForm1& form, TOneFileDialogs& dialogs, const QString& file) {
  dialogs.Skins.push_back(file);
  dialogs.Errors.clear();
  form.OpenClick(vk::Control<QPushButton>(form, "Open"));
  if (!dialogs.Errors.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(dialogs.Errors.last()));
    return false;
  }
  return true;
}

void Line(const char* what, long rss, long pictures) {
  std::printf("%-44s VmRSS %8ld KiB (%7.1f MiB), peak %8ld KiB", what, rss, rss / 1024.0, PeakKiB());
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
  if (demo::WriteDemoSkin(QFile::decodeName(folder), options, &error)) return 0;
  std::fprintf(stderr, "%s\n", qPrintable(error));
  return 1;
}

bool WriteInChild(const QString& folder, int pixels) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write"), folder, QString::number(pixels)});
  return child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

// memory_report --peak SKIN: the window shown without a skin, then SKIN opened;
// prints the peak resident size, the window's size before the opening and the
// pixel bytes of the distinct pictures, all in KiB.
int Peak(const QString& skinFile) {
  TOneFileDialogs dialogs;
  TForm1 form(dialogs);
  form.show();
  QApplication::processEvents();
  const long window = PeakKiB();
  if (!OpenSkin(form, dialogs, skinFile)) return 1;
  form.repaint();
  QApplication::processEvents();
  std::printf("%ld %ld %ld\n", PeakKiB(), window, PictureKiB(form));
  return 0;
}

// memory_report --twice SKIN: the window shown, SKIN opened, then opened again;
// prints the resident size after the first opening and after the second, in KiB.
int Twice(const QString& skinFile) {
  TOneFileDialogs dialogs;
  TForm1 form(dialogs);
  form.show();
  QApplication::processEvents();
  long after[2] = {0, 0};
  for (long& resident : after) {
    if (!OpenSkin(form, dialogs, skinFile)) return 1;
    form.repaint();
    QApplication::processEvents();
    resident = ResidentKiB();
  }
  std::printf("%ld %ld\n", after[0], after[1]);
  return 0;
}

// scripts/bench's figure: the resident size after opening a skin of big bitmaps
// a second time against after opening it once, each pair in a fresh process,
// the median of five. An opening holds both skins' pictures while it loads;
// afterwards the old ones' memory is no longer needed.
int SecondOpeningRatio(int pixels) {
  QTemporaryDir temp;
  const QString folder = temp.filePath(QStringLiteral("gross"));
  if (!WriteInChild(folder, pixels)) return 1;
  std::vector<double> ratios;
  for (int run = 0; run < 5; ++run) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--twice"), folder + QLatin1Char('/') + QString::fromUtf8(demo::DemoSkinFileName)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) return 1;
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    const double first = f.value(0).toDouble(), second = f.value(1).toDouble();
    std::printf("# resident after the first opening %.0f KiB, after the second %.0f KiB\n", first, second);
    ratios.push_back(second / first);
  }
  vkbench::PrintRatio("memory-second-opening", vkbench::Median(ratios), "1.05");
  return 0;
}

// scripts/bench's figure: the peak resident size after opening a skin of big
// bitmaps, against the pixel bytes of its decoded pictures plus the window's
// own size; each measure in a fresh process, the median of three.
int PeakRatio(int pixels) {
  QTemporaryDir temp;
  const QString folder = temp.filePath(QStringLiteral("gross"));
  if (!WriteInChild(folder, pixels)) return 1;
  std::vector<double> ratios;
  for (int run = 0; run < 3; ++run) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), folder + QLatin1Char('/') + QString::fromUtf8(demo::DemoSkinFileName)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) return 1;
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    const double peak = f.value(0).toDouble(), window = f.value(1).toDouble(), pictures = f.value(2).toDouble();
    std::printf("# peak %.0f KiB, window %.0f KiB, pictures %.0f KiB\n", peak, window, pictures);
    ratios.push_back(peak / (window + pictures));
  }
  vkbench::PrintRatio("peak-memory-" + std::to_string(pixels) + "px-skin", vkbench::Median(ratios), "-");
  return 0;
}

// The opening of a large skin against the size of its file: the demo skin with
// `extra` bytes of text after it (bare line breaks, or key lines of a section no
// opening reads), each measured in a fresh process. The figure is the memory the
// opening takes beyond the window and the pictures, over the file's size.
int TextRatio(const char* name, const std::string& pattern, long long extra) {
  QTemporaryDir temp;
  const QString folder = temp.filePath(QStringLiteral("text"));
  if (!WriteInChild(folder, 0)) return 1;
  const QString file = folder + QLatin1Char('/') + QString::fromUtf8(demo::DemoSkinFileName);
  {
    std::ofstream out(QFile::encodeName(file).toStdString(), std::ios::binary | std::ios::app);
    out << "[velkar_bench]\r\n";
    std::string block;
    while (block.size() < (1u << 20)) block += pattern;
    for (long long written = 0; written < extra; written += static_cast<long long>(block.size())) out << block;
  }
  const double fileKiB = QFileInfo(file).size() / 1024.0;
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), file});
  if (!child.waitForFinished(-1) || child.exitCode() != 0) return 1;
  const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
  const double peak = f.value(0).toDouble(), window = f.value(1).toDouble(), pictures = f.value(2).toDouble();
  std::printf("# %s: file %.0f KiB, peak %.0f KiB, window %.0f KiB, pictures %.0f KiB\n", name, fileKiB, peak, window,
              pictures);
  vkbench::PrintRatio(name, (peak - window - pictures) / fileKiB, "4");
  return 0;
}

int main(int argc, char** argv) {
  vkbench::UseOwnUserFolders();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--write") return WriteSkin(argv[2], std::atoi(argv[3]));
  if (argc == 3 && std::string(argv[1]) == "--peak") return Peak(QFile::decodeName(argv[2]));
  if (argc == 3 && std::string(argv[1]) == "--twice") return Twice(QFile::decodeName(argv[2]));
  if (vkbench::WantsRatios(argc, argv)) {
    if (TextRatio("open-memory-over-file-10mb-line-breaks", "\n", 10 << 20) != 0) return 1;
    if (TextRatio("open-memory-over-file-10mb-key-lines", "key=value,1\r\n", 10 << 20) != 0) return 1;
    if (PeakRatio(1000) != 0) return 1;
    return SecondOpeningRatio(1000);
  }
  const int pixels = argc > 1 ? std::atoi(argv[1]) : 1000;

  QTemporaryDir temp;
  const QString demoFolder = temp.filePath(QStringLiteral("demo"));
  const QString bigFolder = temp.filePath(QStringLiteral("gross"));
  if (!WriteInChild(demoFolder, 0) || !WriteInChild(bigFolder, pixels)) return 1;
  const QString name = QString::fromUtf8(demo::DemoSkinFileName);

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
