// Opening and saving the demo skin against the least either can do: decoding
// each of the skin's distinct bitmap files once, and writing the saved bytes
// atomically once.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <deque>
#include <set>
#include <tuple>

#include <QTextDocument>
#include "app/Unit1.h"
#include "bench/common/BenchWindow.h"
#include "bench/common/OwnUserFolders.h"
#include "bench/common/PairedRatio.h"
#include "disk/PictureLoader.h"
#include "editor/files/LoadSkin.h"
#include "editor/files/PictureCopies.h"
#include "editor/files/Recovery.h"
#include "editor/files/SaveSkinFile.h"
#include "editor/views/SidePanels.h"
#include "editor/views/SkinTextPanel.h"
#include "store/FileLoad.h"
#include "store/FileStore.h"
#include "toolkit/FindControl.h"
#include "toolkit/TImage.h"
#include "toolkit/TLineNumberedEdit.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

using vkbench::TBenchWindow;

struct Fixture {
  QTemporaryDir Temp;
  QString SkinFile;
  std::vector<QString> Distinct;  // the files an opening decodes
  Fixture() {
    QString error;
    if (!demo::WriteDemoSkin(Temp.path(), {}, &error)) qFatal("%s", qPrintable(error));
    SkinFile = Temp.filePath(QString::fromUtf8(demo::DemoSkinFileName));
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
  TBenchWindow window(Shared().SkinFile);
  for (auto _ : state) window.Open();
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
  TBenchWindow window(Shared().SkinFile);
  window.Open();
  window.Dialogs.Saves.Always = Shared().Temp.filePath(QStringLiteral("neu.zrk"));
  QPushButton* const save = vk::Control<QPushButton>(window.Form, "Speichern");
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(*window.Dialogs.Saves.Always);
    state.ResumeTiming();
    window.Form.SpeichernClick(save);
  }
}
BENCHMARK(BM_SaveNewFile)->Unit(benchmark::kMillisecond);

void BM_AtomicWriteBaseline(benchmark::State& state) {
  const QString saved = Shared().Temp.filePath(QStringLiteral("vorlage.zrk"));
  {
    TBenchWindow window(Shared().SkinFile);
    window.Dialogs.Saves.Always = saved;
    window.Open();
    window.Form.SpeichernClick(vk::Control<QPushButton>(window.Form, "Speichern"));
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

// --- scripts/bench's figures ------------------------------------------------

QByteArray ReadBytes(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(file));
  return in.readAll();
}

void WriteBytes(const QString& file, const QByteArray& bytes) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(file));
}

// The floor of a save: one durable atomic write of the saved bytes (temporary
// file flushed, renamed over the target, folder flushed).
void DurableAtomicWrite(const QString& folder, const QByteArray& target, const QByteArray& bytes) {
  const QByteArray temp = target + ".tmp";
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0 || ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size() || ::fsync(fd) != 0 ||
      ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
    qFatal("write failed");
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) qFatal("folder flush failed");
}

// The demo skin's text grown to about `lines` lines: sections the editor does not
// know stand between its own, so that every section is found deep in the file.
QByteArray Grown(const QByteArray& demo, int lines) {
  const QList<QByteArray> own = demo.split('\n');
  int headers = 0;
  for (const QByteArray& line : own) headers += line.trimmed().startsWith('[');
  const int extra = std::max(0, lines - static_cast<int>(own.size()));
  const int perGap = extra / std::max(1, headers);
  QByteArray out;
  int extraSection = 0;
  bool seenHeader = false;
  for (const QByteArray& line : own) {
    if (line.trimmed().startsWith('[')) {
      if (seenHeader)
        for (int done = 0; done < perGap;) {
          out += "[extra_section_" + QByteArray::number(extraSection++) + "]\r\n";
          ++done;
          for (int i = 0; i < 31 && done < perGap; ++i, ++done)
            out += "key_" + QByteArray::number(i) + "=" + QByteArray::number(i * 3) + ",7, 0, 0\r\n";
        }
      seenHeader = true;
    }
    if (!line.isEmpty()) out += line.endsWith('\r') ? line + "\n" : line + "\r\n";
  }
  return out;
}

// The demo skin with every bitmap value in the other case than its file, as
// skins made on Windows often are.
QByteArray OtherCase(const QByteArray& demo) {
  QByteArray out;
  for (QByteArray line : demo.split('\n')) {
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq > 0 && line.left(eq).trimmed().startsWith("bitmap")) {
      for (qsizetype i = eq + 1; i < line.size(); ++i) {
        const char c = line[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) line[i] = static_cast<char>(c ^ 0x20);
      }
    }
    out += line + "\n";
  }
  return out;
}

// The save's own work before the store: the writer's lines made from the open
// skin, for a file that does not exist yet.
void BM_PutSkinOnly(benchmark::State& state) {
  TBenchWindow window(Shared().SkinFile);
  window.Open();
  const editor::SaveInput input = editor::SaveInputOf(window.Form.Document());
  const std::string target = QFile::encodeName(Shared().Temp.filePath(QStringLiteral("nie.zrk"))).toStdString();
  for (auto _ : state) {
    TIniFile1 writer(target);
    if (editor::PutSkin(writer, input)) state.SkipWithError("a name cannot be written");
    benchmark::DoNotOptimize(writer.Lines.size());
    writer.Lines.clear();  // as loaded (nothing), so that the writer does not store on its way out
  }
}
BENCHMARK(BM_PutSkinOnly)->Unit(benchmark::kMicrosecond);

// The writer of a save onto the open skin, made and filled, never stored.
void BM_SaveWriterOnly(benchmark::State& state) {
  TBenchWindow window(Shared().SkinFile);
  window.Open();
  const editor::SaveInput input = editor::SaveInputOf(window.Form.Document());
  for (auto _ : state) {
    TIniFile1 writer(std::string(), input.Opened->Lines, editor::SavedPuts());
    if (editor::PutSkin(writer, input)) state.SkipWithError("a name cannot be written");
    benchmark::DoNotOptimize(writer.Lines.size());
    writer.KeepUnstored();
  }
}
BENCHMARK(BM_SaveWriterOnly)->Unit(benchmark::kMicrosecond);

// The save's plan alone: where each picture is and what must be copied.
void BM_PlanSaveOnly(benchmark::State& state) {
  TBenchWindow window(Shared().SkinFile);
  window.Open();
  const editor::SaveInput input = editor::SaveInputOf(window.Form.Document());
  for (auto _ : state) benchmark::DoNotOptimize(editor::PlanSave(Shared().SkinFile, input));
}
BENCHMARK(BM_PlanSaveOnly)->Unit(benchmark::kMicrosecond);

// The text of a save onto the open skin, as the document's layout gives it
// once made (the first round makes it).
void BM_SkinTextOnly(benchmark::State& state) {
  TBenchWindow window(Shared().SkinFile);
  window.Open();
  const editor::SaveInput input = editor::SaveInputOf(window.Form.Document());
  for (auto _ : state) benchmark::DoNotOptimize(editor::SkinText(input));
}
BENCHMARK(BM_SkinTextOnly)->Unit(benchmark::kMicrosecond);

// `--only=PREFIX` keeps the figures whose names begin with PREFIX (e.g. "open-").
std::string gOnly;
bool Wanted(const std::string& name) { return name.rfind(gOnly, 0) == 0; }

// Opening a skin and the first repaint of the shown window, against decoding
// each distinct file the opening decodes once and keeping the pictures. The
// repaint is the one the opening causes, as a user sees it: the events the
// opening posted are handled, which paints what changed. (A forced repaint of
// the whole window would time the buttons, fields and tab bars too, which an
// opening does not change.) Before and after the timed runs, one opening is
// checked to paint every picture the user can see, so the figure never leaves
// the painting out. The floor keeps its pictures as the window does: until the
// next round's pictures are decoded. (A floor that dropped its pictures at the
// end of each round would decode into the memory it just freed, while the
// window, which must keep the open skin until the new one has loaded, gets
// fresh memory; on a machine where a page fault is dear that difference alone
// made 1000 x 1000 bitmaps look four times the floor.)
class TPaintWatch : public QObject {
 public:
  std::set<QObject*> Painted;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) Painted.insert(watched);
    return false;
  }
};

void OpenAndRepaint(TBenchWindow& window) {
  window.Open();
  QApplication::processEvents();
}

// Stops the run when an opening leaves a visible picture unpainted.
void CheckOpeningPaints(TBenchWindow& window) {
  TPaintWatch watch;
  qApp->installEventFilter(&watch);
  OpenAndRepaint(window);
  qApp->removeEventFilter(&watch);
  int visible = 0;
  for (vk::TImage* image : window.Form.findChildren<vk::TImage*>()) {
    if (image->Picture().isNull() || image->visibleRegion().isEmpty()) continue;
    ++visible;
    if (!watch.Painted.count(image))
      qFatal("the opening did not repaint the visible picture %s", qPrintable(image->objectName()));
  }
  if (visible == 0) qFatal("the opening shows no picture");
}

// The floor decodes each file with Qt's reader, or (`ownDecoder`) reads it
// whole and decodes it as the loader does for the commonest bitmaps: then the
// figure shows what the opening costs beyond its own decoding.
QImage FloorPicture(const QString& file, bool ownDecoder) {
  if (!ownDecoder) return QImageReader(file, "bmp").read();
  QFile whole(file);
  if (!whole.open(QIODevice::ReadOnly)) qFatal("%s cannot be read", qPrintable(file));
  const QByteArray bytes = whole.readAll();
  if (std::optional<QImage> decoded = vk::DecodeCommonBitmap(bytes)) return *decoded;
  return QImage::fromData(bytes, "bmp");
}

void OpenFigure(const std::string& name, const std::string& goal, const QString& skinFile, bool ownDecoder = false) {
  if (!Wanted(name)) return;
  QString error;
  auto loaded = editor::LoadSkin(skinFile, error);
  if (!loaded) qFatal("%s", qPrintable(error));
  const std::vector<QString> distinct = loaded->Decoded;
  loaded.reset();

  TBenchWindow window(skinFile);
  window.Form.show();
  QApplication::processEvents();
  CheckOpeningPaints(window);
  std::vector<QImage> kept;  // the floor's pictures of its last round
  vkbench::PairedRatio(
      name, goal, [&] { OpenAndRepaint(window); },
      [&] {
        std::vector<QImage> next;
        next.reserve(distinct.size());
        for (const QString& file : distinct) next.push_back(FloorPicture(file, ownDecoder));
        benchmark::DoNotOptimize(next.data());
        kept.swap(next);
      },
      {15, 0.3, true});
  CheckOpeningPaints(window);
}

// "Übernehmen" of the skin's whole text in "Skin-Text" against opening the
// same skin from its file, with the repaint either causes. The text the view
// shows and the same text with btn_exit elsewhere are put in by turns outside
// the times (as the author's typing is), so that each "Übernehmen" takes a
// new state; 21 pairs of five runs each.
void TextApplyFigure(const QString& skinFile) {
  const std::string name = "text-apply-demo-skin";
  if (!Wanted(name)) return;
  TBenchWindow window(skinFile);
  window.Form.show();
  window.Open();
  editor::TSidePanels& panels = *window.Form.SidePanels();
  editor::TSkinTextPanel& panel = *panels.SkinText();
  panels.ShowPanel(&panel);
  panel.Update();
  QApplication::processEvents();
  const QString shown = panel.Editor()->toPlainText();
  QString moved = shown;
  {
    const qsizetype section = moved.indexOf(QStringLiteral("[btn_exit]"));
    const qsizetype key = moved.indexOf(QStringLiteral("\nposition="), section);
    if (section < 0 || key < 0) qFatal("the demo skin's text has no position of btn_exit");
    const qsizetype end = moved.indexOf(QLatin1Char('\n'), key + 1);
    moved.replace(key + 1, end - key - 1, QStringLiteral("position=777,7, 0, 0"));
  }
  const skin::SkinElement& exit = *std::find_if(skin::Elements.begin(), skin::Elements.end(),
                                                [](const auto& e) { return e.Section == "btn_exit"; });
  int turn = 0;
  const auto apply = [&] {
    // As typed: the view's text counts as the author's edit.
    panel.Editor()->setPlainText(turn++ % 2 == 0 ? moved : shown);
    panel.Editor()->document()->setModified(true);
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    if (!panel.Apply()) qFatal("the skin's text was not taken");
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
  };
  // The opening in a window of its own, whose skin is never changed: the
  // first window's would ask whether its changes may go.
  TBenchWindow opening(skinFile);
  opening.Form.show();
  const auto open = [&] {
    QElapsedTimer clock;
    clock.start();
    OpenAndRepaint(opening);
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
  };
  (void)apply();
  if (window.Form.Document().ElementRect(exit).topLeft() != QPoint(777, 7)) qFatal("the text's place was not taken");
  (void)open();
  if (!opening.Form.Document().IsOpen()) qFatal("the skin did not open");
  const auto five = [](const std::function<double()>& run) {
    double seconds = 0;
    for (int i = 0; i < 5; ++i) seconds += run();
    return seconds / 5;
  };
  const vkbench::TPairTimes times = vkbench::TimedPairs(
      21, [&] { return five(apply); }, [&] { return five(open); });
  vkbench::PrintPairs(name, "1.2", times, "21 pairs of 5 runs");
}

// The floor of reading a file: its bytes with one read, as plain POSIX calls.
QByteArray ReadWhole(const QByteArray& name) {
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) qFatal("cannot read %s", name.constData());
  QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
  if (::read(fd, bytes.data(), static_cast<size_t>(bytes.size())) != bytes.size() || ::close(fd) != 0)
    qFatal("cannot read %s", name.constData());
  return bytes;
}

qsizetype LineCount(const QByteArray& bytes) { return bytes.count('\n'); }

// Saving the opened skin into a new file and over the opened file, against
// the floor: one durable atomic write of the saved bytes, plus reading the
// file with one read when saving over it. The floor uses no code of the
// store's. Both halves wait for the disk twice, and how long a flush takes
// comes in bursts: twice the usual pairs, each twice as long, keep one burst
// from deciding the figure. Each figure first makes sure that the file it
// times holds as many lines as its name says.
constexpr vkbench::TPairs kSavePairs{21, 0.2};
void SaveFigures(const QString& folder, const QString& skinFile, const std::string& size, const std::string& newGoal,
                 const std::string& overGoal) {
  if (!Wanted("save-new-" + size) && !Wanted("save-over-" + size)) return;
  TBenchWindow window(skinFile);
  window.Open();
  const editor::SaveInput input = editor::SaveInputOf(window.Form.Document());
  const qsizetype lines = LineCount(ReadBytes(skinFile));

  const QString fresh = folder + QStringLiteral("/neu.zrk");
  const QByteArray freshName = QFile::encodeName(fresh);
  if (editor::SaveSkinFile(fresh, input)) qFatal("save failed");
  const QByteArray freshBytes = ReadBytes(fresh);
  if (LineCount(freshBytes) < lines)
    qFatal("a new file holds %lld lines, the opened one %lld", static_cast<long long>(LineCount(freshBytes)),
           static_cast<long long>(lines));
  const QByteArray floorName = QFile::encodeName(folder + QStringLiteral("/boden.zrk"));
  if (Wanted("save-new-" + size))
    vkbench::PairedRatio(
        "save-new-" + size, newGoal,
        [&] {
          ::unlink(freshName.constData());
          if (editor::SaveSkinFile(fresh, input)) qFatal("save failed");
        },
        [&] {
          ::unlink(floorName.constData());
          DurableAtomicWrite(folder, floorName, freshBytes);
        },
        kSavePairs);

  // Over the opened file: a copy of it, so that the reader's file stays as it
  // was; after the first save every further save writes the same bytes.
  if (!Wanted("save-over-" + size)) return;
  const QString over = folder + QStringLiteral("/ueber.zrk");
  WriteBytes(over, ReadBytes(skinFile));
  if (editor::SaveSkinFile(over, input)) qFatal("save failed");
  const QByteArray overBytes = ReadBytes(over);
  WriteBytes(folder + QStringLiteral("/boden.zrk"), overBytes);
  vkbench::PairedRatio(
      "save-over-" + size, overGoal,
      [&] {
        if (editor::SaveSkinFile(over, input)) qFatal("save failed");
      },
      [&] {
        const QByteArray read = ReadWhole(floorName);
        benchmark::DoNotOptimize(read.constData());
        DurableAtomicWrite(folder, floorName, read);
      },
      kSavePairs);
}

// One recovery copy as the keeper writes it after an edit (the save's text made
// and stored atomically with the skin's path, geometry and slots), against one
// durable atomic write of the same bytes. Reported only: the copy is written
// from a timer a second after an edit and after a drag's end, never during one.
void RecoveryFigure(const QString& folder, const QString& skinFile, const std::string& size) {
  const std::string name = "recovery-copy-" + size;
  if (!Wanted(name)) return;
  TBenchWindow window(skinFile);
  window.Open();
  window.Form.Document().SelectOnly(skin::Elements[3].Index);
  window.Form.WriteField(editor::TField::PositionX, 77);
  editor::TRecoveryKeeper& keeper = *window.Form.Recovery();
  if (!keeper.WriteNow()) qFatal("the recovery copy cannot be written");
  const QByteArray bytes = ReadBytes(keeper.CopyFile());
  const QByteArray floorName = QFile::encodeName(folder + QStringLiteral("/boden.vkr"));
  vkbench::PairedRatio(
      name, "-",
      [&] {
        if (!keeper.WriteNow()) qFatal("the recovery copy cannot be written");
      },
      [&] { DurableAtomicWrite(folder, floorName, bytes); }, kSavePairs);
}

// The floor of a save into a new folder: each file written, flushed and
// renamed into `folder`, the folder flushed once at the end. Each source is read
// with one read, as the save reads each picture it copies.
void DurableCopies(const QString& folder, const std::vector<std::pair<QByteArray, QByteArray>>& files) {
  for (const auto& [from, name] : files) {
    const QByteArray bytes = from.isEmpty() ? name.mid(name.indexOf('\0') + 1) : ReadWhole(from);
    const QByteArray target = QFile::encodeName(folder) + '/' + (from.isEmpty() ? name.left(name.indexOf('\0')) : name);
    const QByteArray temp = target + ".tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
      qFatal("write failed");
  }
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) qFatal("folder flush failed");
}

// Saving the open demo skin into an empty folder, which copies every picture
// it names beside the new file, against the same files copied with the same
// durability (DurableCopies) and the saved text written last. Each pair gets
// two empty folders made before it and removed after it, outside the times.
void NewFolderFigure(const QString& folder, const QString& skinFile) {
  const std::string name = "save-into-new-folder";
  if (!Wanted(name)) return;
  TBenchWindow window(skinFile);
  window.Open();
  const editor::SaveInput input = editor::SaveInputOf(window.Form.Document());
  const QString probe = folder + QStringLiteral("/probe");
  QDir().mkpath(probe);
  const editor::TSavePlan plan = editor::PlanSave(probe + QStringLiteral("/neu.zrk"), input);
  if (editor::SaveSkinFile(probe + QStringLiteral("/neu.zrk"), input, plan)) qFatal("save failed");
  // What the floor writes: every copy from its source, then the skin's text
  // (an empty source: the name, a NUL byte and the bytes).
  std::vector<std::pair<QByteArray, QByteArray>> files;
  for (const editor::TPictureCopy& copy : plan.Copies)
    files.emplace_back(QFile::encodeName(copy.From), QFile::encodeName(QFileInfo(copy.To).fileName()));
  files.emplace_back(QByteArray(), QByteArrayLiteral("neu.zrk") + '\0' + ReadBytes(probe + QStringLiteral("/neu.zrk")));
  QDir(probe).removeRecursively();

  const QString into = folder + QStringLiteral("/leer");
  const QString floor = folder + QStringLiteral("/boden-leer");
  // Each half makes its empty folder before its time starts and removes it after.
  const auto timed = [&](const QString& empty, const std::function<void()>& run) {
    if (!QDir().mkpath(empty)) qFatal("cannot make the empty folders");
    QElapsedTimer clock;
    clock.start();
    run();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (QDir(empty).entryList(QDir::Files).size() != static_cast<qsizetype>(files.size()))
      qFatal("not every file was written");
    QDir(empty).removeRecursively();
    return seconds;
  };
  const vkbench::TPairTimes times = vkbench::TimedPairs(
      21,
      [&] {
        return timed(into, [&] {
          if (editor::SaveSkinFile(into + QStringLiteral("/neu.zrk"), input)) qFatal("save failed");
        });
      },
      [&] { return timed(floor, [&] { DurableCopies(floor, files); }); });
  vkbench::PrintPairs(name, "1.3", times, std::to_string(files.size()) + " files, 21 pairs");
}

int Ratios() {
  Fixture& shared = Shared();
  const QString folder = shared.Temp.path();
  const QByteArray demo = ReadBytes(shared.SkinFile);

  OpenFigure("open-demo-skin", "1.1", shared.SkinFile);
  OpenFigure("open-demo-skin-over-own-decoding", "-", shared.SkinFile, true);
  const QString otherCase = folder + QStringLiteral("/kasus.zrk");
  WriteBytes(otherCase, OtherCase(demo));
  OpenFigure("open-case-differs", "1.1", otherCase);

  QTemporaryDir big;
  demo::DemoSkinOptions options;
  options.BigPixels = 1000;
  QString error;
  if (!demo::WriteDemoSkin(big.path(), options, &error)) qFatal("%s", qPrintable(error));
  OpenFigure("open-1000px-bitmaps", "1.3", big.filePath(QString::fromUtf8(demo::DemoSkinFileName)));
  TextApplyFigure(shared.SkinFile);

  SaveFigures(folder, shared.SkinFile, "540-lines", "1.5", "1.2");
  NewFolderFigure(folder, shared.SkinFile);
  RecoveryFigure(folder, shared.SkinFile, "540-lines");
  // Grown skins: the save stays linear in the file's lines (400k is reported only).
  for (const auto& [lines, name, newGoal, overGoal] :
       {std::tuple{10000, "10k-lines", "1.5", "1.5"}, std::tuple{100000, "100k-lines", "1.5", "1.1"},
        std::tuple{400000, "400k-lines", "-", "-"}}) {
    const QString grown = folder + QStringLiteral("/gross%1.zrk").arg(lines);
    WriteBytes(grown, Grown(demo, lines));
    SaveFigures(folder, grown, name, newGoal, overGoal);
    if (lines == 100000) RecoveryFigure(folder, grown, "100k-lines");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vkbench::UseOwnUserFolders();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--only=", 0) == 0) gOnly = std::string(argv[i]).substr(7);
  if (vkbench::WantsRatios(argc, argv)) return Ratios();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
