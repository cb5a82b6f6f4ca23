// A picture rewritten by another program while the demo skin is open, against
// the least that showing it again must do. With --ratios the program prints
//   ratio picture-reload VALUE goal 1.5
// the median of interleaved pairs. The subject: the window with the demo
// skin open and the Schedule page in front; btn_schedule's up picture, which
// stands on all three pages, is written anew in place (untimed), and once the
// disk watch's signal has come, the time runs from the watch's sweep, fired
// at once instead of after its settling wait, until the events are processed
// and every page image shows the new picture. The baseline: a plain window
// of the same size whose shown page draws the page background and the
// picture; a copy of the picture (which the editor's watch does not see)
// written anew alike, then timed: the file decoded once and the rectangle it
// covers repainted, the events processed alike. Each write comes a tick of
// the file clock after the last, so that every one is seen as a change.
// Without --ratios, the Google Benchmark runs.

#include <benchmark/benchmark.h>

#include <time.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/Unit1.h"
#include "bench/common/OpenDemoWindow.h"
#include "bench/common/PairedRatio.h"
#include "bench/common/WidgetBenchMain.h"
#include "editor/files/DiskWatch.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"
#include "toolkit/TImage.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

// btn_schedule, on all three pages; the Schedule page's background slot.
constexpr int ElementIndex = 0;
constexpr int ScheduleBackgroundSlot = 18;

// The picture's bytes in two colours, so that every rewrite changes what shows.
struct TTwoVersions {
  std::array<QByteArray, 2> Bytes;
  std::array<QRgb, 2> Colours{qRgb(10, 200, 30), qRgb(200, 20, 240)};
  explicit TTwoVersions(QSize size) {
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
      QImage image(size, QImage::Format_RGB32);
      image.fill(Colours[i]);
      QBuffer buffer(&Bytes[i]);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "BMP")) qFatal("cannot make a bitmap");
    }
  }
};

// Writes the file anew in place, as an image program saving over it does.
// The system stamps a file by a coarse clock, so that two writes within one
// of its ticks could look alike; each write waits for a tick of its own, as
// writes seconds apart have (untimed: the wait is no part of either half).
void Rewrite(const QString& file, const QByteArray& bytes) {
  static struct timespec last {};
  struct timespec now {};
  do ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  while (now.tv_sec == last.tv_sec && now.tv_nsec == last.tv_nsec);
  last = now;
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(file));
}

double Seconds(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e9; }

struct TReloadSubject : vkbench::TOpenDemoWindow {
  const skin::SkinElement& Element = *skin::ElementByIndex(ElementIndex);
  QString File;
  std::unique_ptr<TTwoVersions> Versions;
  std::size_t Next = 0;

  TReloadSubject() {
    QApplication::processEvents();
    File = Form.Document().SlotFile(Element.FirstSlot);
    Versions = std::make_unique<TTwoVersions>(Form.Document().Picture(File).size());
  }
  editor::TDiskWatch& Watch() { return *Form.DiskWatch(); }
  // One rewrite, and the time from the watch's signal to every page showing it.
  double Once() {
    Rewrite(File, Versions->Bytes[Next]);
    // The watcher's signal starts the settling wait, which is not timed.
    QElapsedTimer waited;
    waited.start();
    while (!Watch().SweepPending(File)) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      if (waited.elapsed() > 5000) qFatal("the disk watch did not signal the rewrite");
    }
    QElapsedTimer clock;
    clock.start();
    Watch().FireSweep();
    QApplication::processEvents();
    const double seconds = Seconds(clock);
    Next = 1 - Next;
    if (!Shown()) qFatal("a page does not show the rewritten picture");
    return seconds;
  }
  // Every page image shows the last version written.
  bool Shown() const {
    const QRgb colour = Versions->Colours[1 - Next];
    for (QWidget* image : Form.PageImages(Element)) {
      const QImage& picture = static_cast<vk::TImage*>(image)->Picture();
      if (picture.isNull() || picture.pixel(picture.width() / 2, picture.height() / 2) != colour) return false;
    }
    return true;
  }
};

// A page that draws its background and one picture, repainting only what is asked.
class TFloorPage : public QWidget {
 public:
  QImage Background, Picture;
  QRect Place;
  explicit TFloorPage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, Background);
    painter.drawImage(Place.topLeft(), Picture);
  }
};

struct TReloadFloor {
  QTemporaryDir Folder;  // a copy of the picture of its own, which the editor's watch does not see
  QWidget Window;
  TFloorPage* Page;
  QString File;
  const TTwoVersions& Versions;
  std::size_t Next = 0;

  TReloadFloor(const TReloadSubject& subject)
      : Page(new TFloorPage(&Window)),
        File(Folder.filePath(QStringLiteral("picture.bmp"))),
        Versions(*subject.Versions) {
    if (!QFile::copy(subject.File, File)) qFatal("cannot copy %s", qPrintable(subject.File));
    Window.setGeometry(0, 0, 1100, 800);
    const QRect page = subject.Form.Notebook()->geometry();
    Page->setGeometry(page);
    Page->Background = QImageReader(subject.Form.Document().SlotFile(ScheduleBackgroundSlot)).read();
    Page->Place = subject.Form.Document().ElementRect(subject.Element);
    Page->Picture = QImageReader(File).read();
    Window.show();
    (void)QTest::qWaitForWindowExposed(&Window);
    QApplication::processEvents();
  }
  double Once() {
    Rewrite(File, Versions.Bytes[Next]);
    QElapsedTimer clock;
    clock.start();
    Page->Picture = QImageReader(File).read();
    Page->update(Page->Place);
    QApplication::processEvents();
    const double seconds = Seconds(clock);
    Next = 1 - Next;
    return seconds;
  }
};

constexpr int RunsPerHalf = 20;

double Runs(const std::function<double()>& once) {
  double sum = 0;
  for (int i = 0; i < RunsPerHalf; ++i) sum += once();
  return sum / RunsPerHalf;
}

void BM_PictureReload(benchmark::State& state) {
  TReloadSubject subject;
  for (auto _ : state) state.SetIterationTime(subject.Once());
  if (!subject.Shown()) state.SkipWithError("a page does not show the rewritten picture");
}
BENCHMARK(BM_PictureReload)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DecodeAndRepaint(benchmark::State& state) {
  TReloadSubject subject;
  TReloadFloor floor(subject);
  for (auto _ : state) state.SetIterationTime(floor.Once());
}
BENCHMARK(BM_DecodeAndRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

int Ratios() {
  TReloadSubject subject;
  TReloadFloor floor(subject);
  // Warm: the first sweep and paint after the opening do more than any later one.
  Runs([&] { return subject.Once(); });
  Runs([&] { return floor.Once(); });
  if (!subject.Shown()) qFatal("a page does not show the rewritten picture");
  constexpr int Pairs = 21;
  const vkbench::TPairTimes times = vkbench::TimedPairs(
      Pairs, [&] { return Runs([&] { return subject.Once(); }); }, [&] { return Runs([&] { return floor.Once(); }); });
  if (!subject.Shown()) qFatal("a page does not show the rewritten picture");
  std::printf("# picture-reload: the watch's settling wait of %d ms after the signal is excluded\n",
              subject.Watch().SettleInterval());
  vkbench::PrintPairs("picture-reload", "1.5", times,
                      std::to_string(Pairs) + " pairs of " + std::to_string(RunsPerHalf) + " rewrites");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return vkbench::WidgetBenchMain(argc, argv, Ratios); }
