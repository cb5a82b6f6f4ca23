// Start-up to the first shown frame, each run a fresh process: the editor
// through the same start sequence as the program's main() (velkar::RunEditor:
// Qt's German texts, the window sized to the screen's work area, the recovery
// offer, with user folders of the run's own), against a bare window of plain Qt widgets with the same
// controls (kind, place, size, text, font and visibility, taken from the
// editor's own window), and against an empty QMainWindow. The processes of the
// three kinds run interleaved; each ends as soon as its window has been painted.
// Then the start with a skin: the editor started with the demo skin named as
// on the command line, to the window painted with the skin open, against the
// bare window that also holds each of the pictures the editor holds, in a
// plain label at the same place, shown where the editor shows it (each
// distinct file decoded once).
//
//   startup_bench                 the figures (for scripts/bench)
//   startup_bench --child K [D] [S]  one start of kind K: editor, bare, empty,
//                                 editor-skin (S the skin) or bare-skin
//   startup_bench --describe [S]  the editor's controls, one line each; with a
//                                 skin S open, the shown pictures after them

#include <unistd.h>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Info.h"
#include "app/StartEditor.h"
#include "app/Unit1.h"
#include "bench/common/OwnUserFolders.h"
#include "bench/common/PairedRatio.h"
#include "toolkit/Dialogs.h"
#include "toolkit/TImage.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

// The window has been painted: tell the parent and end at once, so that the
// time of tearing down is not counted.
[[noreturn]] void Shown(QWidget& window) {
  (void)QTest::qWaitForWindowExposed(&window);
  window.repaint();
  QApplication::processEvents();
  std::fputs("shown\n", stdout);
  std::fflush(stdout);
  ::_exit(0);
}

QString Kind(const QWidget* w) {
  if (qobject_cast<const QPushButton*>(w)) return QStringLiteral("button");
  if (qobject_cast<const QCheckBox*>(w)) return QStringLiteral("check");
  if (qobject_cast<const QLabel*>(w)) return QStringLiteral("label");
  if (qobject_cast<const QLineEdit*>(w)) return QStringLiteral("edit");
  if (qobject_cast<const QAbstractSpinBox*>(w)) return QStringLiteral("spin");
  if (qobject_cast<const QGroupBox*>(w)) return QStringLiteral("group");
  if (qobject_cast<const QTabBar*>(w)) return QStringLiteral("tabs");
  return QStringLiteral("widget");
}

QString TextOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* t = qobject_cast<const QTabBar*>(w)) {
    QStringList tabs;
    for (int i = 0; i < t->count(); ++i) tabs << t->tabText(i);
    return tabs.join(u'\x1f');
  }
  return {};
}

// One line per control below the window, parents before children:
// index, parent index, kind, shown, x, y, width, height, window, font, text.
// With a skin open, after a line "pictures": one line per picture in the
// window, its file, x, y, width and height in the window, and whether it shows.
int Describe(const QString& skinFile) {
  vk::TQtDialogs dialogs;
  TForm1 form(dialogs);        // as the start makes it: the about dialog comes on the first "Info"
  velkar::FillWorkArea(form);  // the size the program's start gives it
  if (!skinFile.isEmpty()) {
    if (!form.OpenSkinFile(skinFile)) return 1;
    form.show();
    QApplication::processEvents();
  }
  std::vector<QWidget*> all{&form};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (QObject* child : all[i]->children())
      if (auto* w = qobject_cast<QWidget*>(child)) all.push_back(w);
  std::printf("%d %d %d\n", form.width(), form.height(), static_cast<int>(all.size()));
  for (std::size_t i = 1; i < all.size(); ++i) {
    QWidget* w = all[i];
    const auto parent = std::find(all.begin(), all.end(), w->parentWidget()) - all.begin();
    const QString font = w->testAttribute(Qt::WA_SetFont) ? w->font().toString() : QString();
    std::printf("%d\t%d\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%s\t%s\n", static_cast<int>(i), static_cast<int>(parent),
                qPrintable(Kind(w)), w->isWindow() ? 0 : !w->isHidden(), w->x(), w->y(), w->width(), w->height(),
                w->isWindow() ? 1 : 0, font.toUtf8().toPercentEncoding().constData(),
                TextOf(w).toUtf8().toPercentEncoding().constData());
  }
  if (skinFile.isEmpty()) return 0;
  std::printf("pictures\n");
  // Every picture the opening put in the window, those of the pages behind the
  // shown one too (hidden, as they are there): all of them are decoded.
  for (vk::TImage* image : form.findChildren<vk::TImage*>()) {
    if (image->Picture().isNull() || image->PictureFile().isEmpty()) continue;
    const QPoint at = image->mapTo(&form, QPoint(0, 0));
    std::printf("%s\t%d\t%d\t%d\t%d\t%d\n", image->PictureFile().toUtf8().toPercentEncoding().constData(), at.x(),
                at.y(), image->width(), image->height(), image->visibleRegion().isEmpty() ? 0 : 1);
  }
  return 0;
}

QWidget* Plain(const QString& kind, const QString& text, QWidget* parent) {
  if (kind == u"button") return new QPushButton(text, parent);
  if (kind == u"check") return new QCheckBox(text, parent);
  if (kind == u"label") return new QLabel(text, parent);
  if (kind == u"edit") return new QLineEdit(text, parent);
  if (kind == u"spin") return new QSpinBox(parent);
  if (kind == u"group") return new QGroupBox(text, parent);
  if (kind == u"tabs") {
    auto* tabs = new QTabBar(parent);
    for (const QString& tab : text.split(u'\x1f')) tabs->addTab(tab);
    return tabs;
  }
  return new QWidget(parent);
}

[[noreturn]] void Bare(const QString& description) {
  QFile in(description);
  if (!in.open(QIODevice::ReadOnly)) ::_exit(2);
  QList<QByteArray> lines = in.readAll().split('\n');
  const qsizetype picturesAt = lines.indexOf("pictures");
  const QList<QByteArray> pictures = picturesAt < 0 ? QList<QByteArray>() : lines.mid(picturesAt + 1);
  if (picturesAt >= 0) lines.resize(picturesAt);
  const QList<QByteArray> head = lines.value(0).split(' ');
  QWidget window;
  window.resize(head.value(0).toInt(), head.value(1).toInt());
  std::vector<QWidget*> made(static_cast<std::size_t>(head.value(2).toInt()) + 1, nullptr);
  made[0] = &window;
  // A plain control builds its own insides; the editor's insides of it are skipped.
  std::vector<bool> whole(made.size(), false);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> f = lines[i].split('\t');
    if (f.size() < 11) continue;
    const auto parentIndex = static_cast<std::size_t>(f[1].toInt());
    QWidget* parent = made.at(parentIndex);
    if (!parent || whole[parentIndex]) continue;
    QWidget* w = Plain(QString::fromUtf8(f[2]), QString::fromUtf8(QByteArray::fromPercentEncoding(f[10])), parent);
    if (f[8] == "1") w->setWindowFlags(Qt::Dialog);
    w->setGeometry(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt());
    if (const QByteArray font = QByteArray::fromPercentEncoding(f[9]); !font.isEmpty()) {
      QFont chosen;
      chosen.fromString(QString::fromUtf8(font));
      w->setFont(chosen);
    }
    w->setVisible(f[3] == "1");
    made[static_cast<std::size_t>(f[0].toInt())] = w;
    whole[static_cast<std::size_t>(f[0].toInt())] = f[2] != "widget" && f[2] != "group";
  }
  // The pictures, each file decoded once, each in a plain label where the editor shows it.
  QHash<QByteArray, QPixmap> decoded;
  for (const QByteArray& line : pictures) {
    const QList<QByteArray> f = line.split('\t');
    if (f.size() < 5) continue;
    auto known = decoded.find(f[0]);
    if (known == decoded.end())
      known = decoded.insert(
          f[0],
          QPixmap::fromImage(QImageReader(QString::fromUtf8(QByteArray::fromPercentEncoding(f[0])), "bmp").read()));
    auto* label = new QLabel(&window);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(*known);
    label->setGeometry(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
    label->setVisible(f.value(5) == "1");
  }
  window.show();
  Shown(window);
}

// As the program starts: the very sequence of its main() (Qt's German texts,
// the window sized to the work area, the recovery offer, the skin named on the
// command line opened once the event loop runs), the window painted after that.
[[noreturn]] void Editor(QApplication& app, const QString& skinFile = QString()) {
  velkar::RunEditor(app, skinFile, [](TForm1& form) { Shown(form); });
  ::_exit(3);  // the window was never painted
}

[[noreturn]] void Empty() {
  QMainWindow window;
  window.show();
  Shown(window);
}

double Start(const QString& kind, const QString& description, const QString& skinFile = QString()) {
  QProcess child;
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind, description, skinFile});
  if (!child.waitForFinished(60000) || child.exitCode() != 0 || !child.readAllStandardOutput().contains("shown"))
    qFatal("the %s start failed", qPrintable(kind));
  return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void DescribeInto(const QString& description, const QString& skinFile) {
  QProcess describe;
  describe.setStandardOutputFile(description);
  describe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--describe"), skinFile});
  if (!describe.waitForFinished(60000) || describe.exitCode() != 0) qFatal("describing the window failed");
}

// The editor started with the demo skin against the bare window with its
// pictures, 21 interleaved pairs of processes.
void StartWithSkin(const QTemporaryDir& temp) {
  const QString folder = temp.filePath(QStringLiteral("demo"));
  QString error;
  if (!demo::WriteDemoSkin(folder, {}, &error)) qFatal("%s", qPrintable(error));
  const QString skinFile = folder + QLatin1Char('/') + QString::fromUtf8(demo::DemoSkinFileName);
  const QString description = temp.filePath(QStringLiteral("with-skin.txt"));
  DescribeInto(description, skinFile);
  const QList<QByteArray> lines = [&] {
    QFile in(description);
    return in.open(QIODevice::ReadOnly) ? in.readAll().split('\n') : QList<QByteArray>();
  }();
  const qsizetype labels = lines.size() - lines.indexOf("pictures") - 2;
  QSet<QByteArray> files;
  for (qsizetype i = lines.indexOf("pictures") + 1; i < lines.size(); ++i)
    if (!lines[i].isEmpty()) files.insert(lines[i].split('\t').value(0));

  (void)Start(QStringLiteral("editor-skin"), description, skinFile);
  const vkbench::TPairTimes times = vkbench::TimedPairs(
      21, [&] { return Start(QStringLiteral("editor-skin"), description, skinFile); },
      [&] { return Start(QStringLiteral("bare-skin"), description); });
  vkbench::PrintPairs("start-with-skin", "1.1", times,
                      "bare window with " + std::to_string(files.size()) + " pictures in " + std::to_string(labels) +
                          " labels, 21 pairs");
}

int Ratios() {
  QTemporaryDir temp;
  const QString description = temp.filePath(QStringLiteral("controls.txt"));
  DescribeInto(description, QString());

  std::vector<double> againstBare, againstEmpty, editorTimes, bareTimes, emptyTimes;
  const QString kinds[3] = {QStringLiteral("editor"), QStringLiteral("bare"), QStringLiteral("empty")};
  (void)Start(kinds[0], description);  // the first start fills the file caches
  for (int round = 0; round < 15; ++round) {
    double t[3];
    for (int k = 0; k < 3; ++k) {
      const int which = (k + round) % 3;  // the order turns from round to round
      t[which] = Start(kinds[which], description);
    }
    editorTimes.push_back(t[0]);
    bareTimes.push_back(t[1]);
    emptyTimes.push_back(t[2]);
    againstBare.push_back(t[0] / t[1]);
    againstEmpty.push_back(t[0] / t[2]);
  }
  std::printf("# start-up: editor %.1f ms, bare window %.1f ms, empty QMainWindow %.1f ms (medians of 15)\n",
              vkbench::Median(editorTimes) * 1e3, vkbench::Median(bareTimes) * 1e3, vkbench::Median(emptyTimes) * 1e3);
  vkbench::PrintRatio("start-up", vkbench::Median(againstBare), "1.1");
  vkbench::PrintRatio("start-up-vs-empty-window", vkbench::Median(againstEmpty), "-");
  StartWithSkin(temp);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vkbench::PrepareWidgetBench();
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.value(1) == u"--describe") return Describe(args.value(2));
  if (args.value(1) == u"--child") {
    if (args.value(2) == u"editor") Editor(app);
    if (args.value(2) == u"editor-skin") Editor(app, args.value(4));
    if (args.value(2) == u"bare" || args.value(2) == u"bare-skin") Bare(args.value(3));
    if (args.value(2) == u"empty") Empty();
    return 2;
  }
  return Ratios();
}
