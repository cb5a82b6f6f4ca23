// Opening and saving the demo skin against the least either can do: decoding
// each of the skin's distinct bitmap files once, and writing the saved bytes
// atomically once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

#include "app/Unit1.h"
#include "editor/SkinLoad.h"
#include "editor/SkinSave.h"
#include "store/TextLines.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

class TBenchDialogs : public vk::TDialogs {
 public:
  QString OpenAnswer;
  QString SaveAnswer;
  std::optional<QString> OpenSkin(QWidget*) override { return OpenAnswer; }
  std::optional<QString> SaveSkin(QWidget*) override { return SaveAnswer; }
  std::optional<QString> OpenPicture(QWidget*) override { return std::nullopt; }
  void ShowError(QWidget*, const QString& message) override { qFatal("%s", qPrintable(message)); }
  int ShowModal(QDialog*) override { return 0; }
};

struct Fixture {
  QTemporaryDir Temp;
  QString SkinFile;
  std::vector<QString> Distinct;  // the files an opening decodes
  Fixture() {
    QString error;
    if (!demo::WriteDemoSkin(Temp.path(), {}, &error)) qFatal("%s", qPrintable(error));
    SkinFile = Temp.filePath(QString::fromLatin1(demo::DemoSkinFileName));
    auto loaded = editor::LoadSkin(SkinFile, error);
    if (!loaded) qFatal("%s", qPrintable(error));
    Distinct = loaded->Decoded;
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_OpenDemoSkin(benchmark::State& state) {
  TBenchDialogs dialogs;
  TForm1 form(dialogs);
  dialogs.OpenAnswer = Shared().SkinFile;
  for (auto _ : state) form.OpenClick(form.Open);
  state.SetLabel(std::to_string(Shared().Distinct.size()) + " files");
}
BENCHMARK(BM_OpenDemoSkin)->Unit(benchmark::kMillisecond);

void BM_DecodeBaseline(benchmark::State& state) {
  for (auto _ : state)
    for (const QString& file : Shared().Distinct) {
      QImageReader reader(file, "bmp");
      QImage image = reader.read();
      benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_DecodeBaseline)->Unit(benchmark::kMillisecond);

void BM_SaveNewFile(benchmark::State& state) {
  TBenchDialogs dialogs;
  TForm1 form(dialogs);
  dialogs.OpenAnswer = Shared().SkinFile;
  form.OpenClick(form.Open);
  dialogs.SaveAnswer = Shared().Temp.filePath(QStringLiteral("neu.zrk"));
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(dialogs.SaveAnswer);
    state.ResumeTiming();
    form.SpeichernClick(form.Speichern);
  }
}
BENCHMARK(BM_SaveNewFile)->Unit(benchmark::kMillisecond);

void BM_AtomicWriteBaseline(benchmark::State& state) {
  const QString saved = Shared().Temp.filePath(QStringLiteral("vorlage.zrk"));
  {
    TBenchDialogs dialogs;
    TForm1 form(dialogs);
    dialogs.OpenAnswer = Shared().SkinFile;
    dialogs.SaveAnswer = saved;
    form.OpenClick(form.Open);
    form.SpeichernClick(form.Speichern);
  }
  QFile in(saved);
  in.open(QIODevice::ReadOnly);
  const QByteArray bytes = in.readAll();
  const QByteArray target = QFile::encodeName(Shared().Temp.filePath(QStringLiteral("basis.zrk")));
  const QByteArray temp = target + ".tmp";
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(target.constData());
    state.ResumeTiming();
    // A durable atomic write: the new file flushed, renamed over the target, and
    // the folder flushed so that the rename itself survives a power cut.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
      state.SkipWithError("write failed");
    const int folder = ::open(QFile::encodeName(Shared().Temp.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0 || ::close(folder) != 0) state.SkipWithError("folder flush failed");
  }
}
BENCHMARK(BM_AtomicWriteBaseline)->Unit(benchmark::kMillisecond);

// The store alone, as the save ends with it: where the save's time beyond its
// baseline goes.
void BM_StoreOnly(benchmark::State& state) {
  const QString saved = Shared().Temp.filePath(QStringLiteral("vorlage.zrk"));
  QFile in(saved);
  in.open(QIODevice::ReadOnly);
  const std::string bytes = in.readAll().toStdString();
  const std::string target = QFile::encodeName(Shared().Temp.filePath(QStringLiteral("nur.zrk"))).toStdString();
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(target.c_str());
    state.ResumeTiming();
    if (!store::StoreText(target, bytes, true)) state.SkipWithError("store failed");
  }
}
BENCHMARK(BM_StoreOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
