// The skin check against the least it must do. With --ratios the program
// prints the figures
//   ratio check-vs-read VALUE goal 1.3
//   ratio check-vs-read-distinct-headers VALUE goal -
//   ratio check-80000-keys-over-loading VALUE goal -
// the first the median of interleaved pairs of whole processes, both halves
// of a pair on one processor: `velkar
// --check` on 100 copies of the demo skin against check_floor, a program of
// plain POSIX calls that reads each skin's text with one read and the header
// of each bitmap file the text names; the second the same against the floor
// reading the header of a file the skins share once, as the check does.
// Without --ratios, the Google Benchmark runs.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "app/Unit1.h"
#include "bench/common/BenchWindow.h"
#include "bench/common/OneCpuPerPair.h"
#include "bench/common/PairedRatio.h"
#include "bench/common/WidgetBenchMain.h"
#include "check/SkinCheck.h"
#include "editor/views/CheckDialog.h"
#include "store/FileLoad.h"
#include "toolkit/FindControl.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

using vkbench::TBenchWindow;

struct Fixture {
  QTemporaryDir Temp;
  QString SkinFile;
  Fixture() {
    QString error;
    if (!demo::WriteDemoSkin(Temp.path(), {}, &error)) qFatal("%s", qPrintable(error));
    SkinFile = Temp.filePath(QString::fromUtf8(demo::DemoSkinFileName));
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

std::size_t CheckOnce() {
  QString problem;
  const auto findings = check::CheckSkinFile(Shared().SkinFile, QStringLiteral("demo.zrk"), problem);
  if (!findings || !findings->empty()) qFatal("the demo skin does not check clean");
  return findings->size();
}

void BM_OpenDemoSkin(benchmark::State& state) {
  TBenchWindow window(Shared().SkinFile);
  for (auto _ : state) window.Open();
}
BENCHMARK(BM_OpenDemoSkin)->Unit(benchmark::kMillisecond);

void BM_CheckDemoSkin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CheckOnce());
}
BENCHMARK(BM_CheckDemoSkin)->Unit(benchmark::kMillisecond);

// "Prüfen" in the window with the demo skin open: the check and the list.
void BM_PruefenInEditor(benchmark::State& state) {
  TBenchWindow window(Shared().SkinFile);
  window.Open();
  QPushButton* const check = vk::Control<QPushButton>(window.Form, "Pruefen");
  for (auto _ : state) {
    window.Form.PruefenClick(check);
    window.Form.CheckDialog()->WaitForCheck(60000);
  }
}
BENCHMARK(BM_PruefenInEditor)->Unit(benchmark::kMillisecond);

// A skin whose [dlg_main] holds 80,000 keys of its own, written at run time.
struct ManyKeys {
  QTemporaryDir Temp;
  QString SkinFile;
  ManyKeys() {
    SkinFile = Temp.filePath(QStringLiteral("keys.zrk"));
    std::string text = "[dlg_main]\r\n";
    for (int i = 0; i < 80000; ++i) text += "key" + std::to_string(i) + "=1\r\n";
    QFile file(SkinFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
      qFatal("cannot write %s", qPrintable(SkinFile));
  }
};

// 100 skins, each the demo skin in a folder of its own; the bitmaps are hard
// links to the first folder's files, so that writing them takes no time.
struct HundredSkins {
  QTemporaryDir Temp;
  QStringList Files;
  HundredSkins() {
    const QString first = Temp.filePath(QStringLiteral("skin0"));
    QString error;
    if (!demo::WriteDemoSkin(first, {}, &error)) qFatal("%s", qPrintable(error));
    const QStringList names = QDir(first).entryList(QDir::Files);
    Files << first + QLatin1Char('/') + QString::fromUtf8(demo::DemoSkinFileName);
    for (int i = 1; i < 100; ++i) {
      const QString folder = Temp.filePath(QStringLiteral("skin%1").arg(i));
      QDir().mkpath(folder);
      for (const QString& name : names)
        if (::link(QFile::encodeName(first + QLatin1Char('/') + name).constData(),
                   QFile::encodeName(folder + QLatin1Char('/') + name).constData()) != 0)
          qFatal("cannot link %s", qPrintable(name));
      Files << folder + QLatin1Char('/') + QString::fromUtf8(demo::DemoSkinFileName);
    }
  }
};

// One run of a program to its end, in seconds; its output is checked by `ok`.
double RunProcess(const QString& program, const QStringList& arguments,
                  const std::function<bool(const QByteArray&)>& ok) {
  QProcess child;
  QElapsedTimer clock;
  clock.start();
  child.start(program, arguments);
  if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit)
    qFatal("%s did not finish", qPrintable(program));
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  if (!ok(child.readAllStandardOutput())) qFatal("%s answered otherwise than expected", qPrintable(program));
  return seconds;
}

// `velkar --check` on 100 skins against the floor program on the same files,
// whole processes in interleaved pairs; and the check of 80,000 keys against
// one linear pass over them (loading the lines), a figure that grows with the
// count if the check is not linear.
int Ratios() {
  const QString folder = QCoreApplication::applicationDirPath();
  const QString velkar = QStringLiteral(VELKAR_PROGRAM), floorProgram = folder + QStringLiteral("/check_floor");
  const HundredSkins skins;
  QStringList checkArguments{QStringLiteral("--check")};
  checkArguments << skins.Files;
  const auto clean = [](const QByteArray& out) { return out.trimmed().endsWith("0 Fehler, 0 Warnungen"); };
  const auto headers = [](const QByteArray& out) { return out.trimmed().toInt() > 0; };
  {
    // One run each, which also fills the file caches: what the check says and
    // how many headers the floor read.
    QProcess child;
    child.start(velkar, checkArguments);
    child.waitForFinished(120000);
    const QByteArray said = child.readAllStandardOutput().trimmed();
    std::printf("# velkar --check: %s\n", said.mid(said.lastIndexOf('\n') + 1).constData());
    QProcess base;
    base.start(floorProgram, skins.Files);
    base.waitForFinished(120000);
    std::printf("# check_floor: %s headers read\n", base.readAllStandardOutput().trimmed().constData());
  }
  // The check against a floor program's arguments, whole processes in pairs.
  const auto figure = [&](const char* name, const char* goal, const QStringList& floorArguments) {
    std::vector<double> ratios, checks, reads;
    constexpr int Pairs = 21;
    vkbench::TOneCpuPerPair processors;
    for (int round = 0; round < Pairs; ++round) {
      processors.Pin(round);
      double c, r;
      if (round % 2 == 0) {
        c = RunProcess(velkar, checkArguments, clean);
        r = RunProcess(floorProgram, floorArguments, headers);
      } else {
        r = RunProcess(floorProgram, floorArguments, headers);
        c = RunProcess(velkar, checkArguments, clean);
      }
      checks.push_back(c);
      reads.push_back(r);
      ratios.push_back(c / r);
    }
    std::printf(
        "# %s: %.1f ms against %.1f ms (medians of %d pairs of processes, each on one processor), ratios %.2f to "
        "%.2f\n",
        name, vkbench::Median(checks) * 1e3, vkbench::Median(reads) * 1e3, Pairs,
        *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    vkbench::PrintRatio(name, vkbench::Median(ratios), goal);
  };
  figure("check-vs-read", "1.3", skins.Files);
  // The check reads the header of a file that skins share once; so does this floor.
  figure("check-vs-read-distinct-headers", "-", QStringList{QStringLiteral("--distinct")} + skins.Files);

  const ManyKeys keys;
  const std::string name = QFile::encodeName(keys.SkinFile).toStdString();
  vkbench::PairedRatio(
      "check-80000-keys-over-loading", "-",
      [&] {
        QString problem;
        benchmark::DoNotOptimize(check::CheckSkinFile(keys.SkinFile, QStringLiteral("keys.zrk"), problem));
      },
      [&] { benchmark::DoNotOptimize(store::LoadLines(name)); }, {11, 0.2});
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return vkbench::WidgetBenchMain(argc, argv, Ratios); }
