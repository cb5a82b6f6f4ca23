// `velkar --render` of the demo skin's pages against the least a render must
// do: render_floor, a program of Qt Gui alone that decodes each distinct
// picture once, draws the pictures at the places the pages show them and
// writes PNG files of the same sizes. Whole processes in interleaved pairs,
// both halves of a pair on one processor, the processors in turn.
//
//   render_bench --ratios              the figure (for scripts/bench)
//   render_bench --describe SKIN OUT   what render_floor draws, for the skin

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "app/Unit1.h"
#include "bench/common/OwnUserFolders.h"
#include "bench/common/PairedRatio.h"
#include "editor/views/PagePicture.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/TImage.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

// Each page as --render writes it at state up: its picture's name and size,
// then every picture shown on it, in the order painted, at its place on the page.
int Describe(const QString& skinFile, const QString& out) {
  testing_support::TScriptedDialogs dialogs;
  TForm1 form(dialogs);
  if (!form.LoadSkinFile(skinFile)) return 1;
  QFile file(out);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  for (int page = 0; page < editor::PicturePageCount; ++page) {
    const std::optional<skin::State> state = page < 3 ? std::optional(skin::State::Up) : std::nullopt;
    const QImage picture = editor::PagePicture(form.Document(), form, page, state, 1);
    const QString name = editor::PagePictureName(page) + (state ? QStringLiteral("-up.png") : QStringLiteral(".png"));
    file.write(QStringLiteral("page %1 %2 %3\n").arg(name).arg(picture.width()).arg(picture.height()).toUtf8());
    QWidget* sheet = form.Notebook()->Page(page);
    std::vector<QWidget*> all{sheet};
    // Parents before children, each one's children in their order: the order painted.
    for (std::size_t i = 0; i < all.size(); ++i)
      for (QObject* child : all[i]->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden()) all.push_back(w);
    for (QWidget* w : all) {
      auto* image = qobject_cast<vk::TImage*>(w);
      if (!image || image->Picture().isNull() || image->PictureFile().isEmpty()) continue;
      const QPoint at = image->mapTo(sheet, QPoint(0, 0));
      file.write(image->PictureFile().toUtf8().toPercentEncoding() + QStringLiteral("\t%1\t%2\t%3\t%4\n")
                                                                         .arg(at.x())
                                                                         .arg(at.y())
                                                                         .arg(image->width())
                                                                         .arg(image->height())
                                                                         .toUtf8());
    }
  }
  return 0;
}

double Run(const QString& program, const QStringList& arguments) {
  QProcess child;
  QElapsedTimer clock;
  clock.start();
  child.start(program, arguments);
  if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
    qFatal("%s failed: %s", qPrintable(program), child.readAllStandardError().constData());
  return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

int Ratios() {
  QTemporaryDir temp;
  QString error;
  const QString folder = temp.filePath(QStringLiteral("demo"));
  if (!demo::WriteDemoSkin(folder, {}, &error)) qFatal("%s", qPrintable(error));
  const QString skinFile = folder + QLatin1Char('/') + QString::fromUtf8(demo::DemoSkinFileName);
  const QString description = temp.filePath(QStringLiteral("pages.txt"));
  if (Run(QCoreApplication::applicationFilePath(), {QStringLiteral("--describe"), skinFile, description}) < 0) return 1;
  const QString rendered = temp.filePath(QStringLiteral("velkar")), floorOut = temp.filePath(QStringLiteral("boden"));
  QDir().mkpath(floorOut);
  const QString velkar = QStringLiteral(VELKAR_PROGRAM);
  const QString floorProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/render_floor");
  const QStringList renderArguments{QStringLiteral("--render"), skinFile, QStringLiteral("--out"), rendered};
  const QStringList floorArguments{description, floorOut};
  // One run each first: the file caches filled, and the same files written.
  Run(velkar, renderArguments);
  Run(floorProgram, floorArguments);
  for (const QString& name : QDir(floorOut).entryList(QDir::Files))
    if (QImage(QDir(rendered).filePath(name)).size() != QImage(QDir(floorOut).filePath(name)).size())
      qFatal("the floor's %s differs in size from the render's", qPrintable(name));
  if (QDir(rendered).entryList(QDir::Files) != QDir(floorOut).entryList(QDir::Files))
    qFatal("the floor writes other files than the render");

  const vkbench::TPairTimes times = vkbench::TimedPairs(
      21, [&] { return Run(velkar, renderArguments); }, [&] { return Run(floorProgram, floorArguments); }, true);
  vkbench::PrintPairs("render-demo-skin", "1.3", times, "velkar --render against render_floor, 21 pairs");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vkbench::PrepareWidgetBench();
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.value(1) == u"--describe" && args.size() == 4) return Describe(args.value(2), args.value(3));
  if (vkbench::WantsRatios(argc, argv)) return Ratios();
  std::fputs("usage: render_bench --ratios | --describe SKIN OUT\n", stderr);
  return 2;
}
