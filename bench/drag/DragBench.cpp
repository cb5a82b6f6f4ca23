// One step of dragging a three-page element: a mouse move reaches the pressed
// page image, which moves; the fields take its place and size, and their
// handlers carry the move to the copies on the other two pages. The baseline
// does the bare minimum of the same work in the same run: three plain widgets
// moved and four plain spin boxes set, with the events processed alike.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "app/Unit1.h"

namespace {

class SilentDialogs : public vk::TDialogs {
 public:
  std::optional<QString> OpenSkin(QWidget*) override { return std::nullopt; }
  std::optional<QString> SaveSkin(QWidget*) override { return std::nullopt; }
  std::optional<QString> OpenPicture(QWidget*) override { return std::nullopt; }
  void ShowError(QWidget*, const QString&) override {}
  int ShowModal(QDialog*) override { return 0; }
};

QApplication& App() {
  static int argc = 1;
  static char name[] = "drag_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// Alternates between two places so that every step really moves.
int Offset(std::int64_t step) { return (step % 2 == 0) ? 3 : -3; }

void BM_DragStepThreePageElement(benchmark::State& state) {
  App();
  SilentDialogs dialogs;
  TForm1 form(dialogs);
  form.setGeometry(0, 0, 1100, 800);
  form.show();
  (void)QTest::qWaitForWindowExposed(&form);
  const skin::SkinElement& element = *skin::ElementByIndex(0);  // btn_schedule, on all three pages
  QImage picture(24, 16, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  for (skin::Page page : skin::AllPages) {
    vk::TImage* image = form.PageImageAsImage(element, page);
    image->SetPicture(picture);
    image->setGeometry(100, 100, 24, 16);
    image->show();
  }
  form.TabbedNotebook1->SetPageIndex(1);
  QWidget* pressed = form.PageImage(element, skin::Page::Schedule);
  QApplication::processEvents();

  const QPoint grip(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, grip, pressed->mapToGlobal(grip), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pressed, &press);

  std::int64_t step = 0;
  for (auto _ : state) {
    const QPoint to = grip + QPoint(Offset(step), Offset(step));
    QMouseEvent move(QEvent::MouseMove, to, pressed->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pressed, &move);
    QApplication::processEvents();
    ++step;
  }
  if (form.PositionX->Value() != pressed->x() || form.PageImage(element, skin::Page::Player)->pos() != pressed->pos())
    state.SkipWithError("the copies did not follow");
  QMouseEvent release(QEvent::MouseButtonRelease, grip, pressed->mapToGlobal(grip), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(pressed, &release);
}
BENCHMARK(BM_DragStepThreePageElement);

void BM_BaselineThreeWidgetsFourSpinBoxes(benchmark::State& state) {
  App();
  QWidget window;
  window.setGeometry(0, 0, 1100, 800);
  QWidget* pages[3];
  QWidget* copies[3];
  for (int i = 0; i < 3; ++i) {
    pages[i] = new QWidget(&window);
    pages[i]->setGeometry(0, 200, 1000, 500);
    copies[i] = new QWidget(pages[i]);
    copies[i]->setGeometry(100, 100, 24, 16);
  }
  QSpinBox* fields[4];
  for (int i = 0; i < 4; ++i) {
    fields[i] = new QSpinBox(&window);
    fields[i]->setRange(-100000, 100000);
    fields[i]->setGeometry(600 + i * 50, 60, 41, 22);
  }
  // As in the notebook, one page is shown and the other two are hidden.
  pages[0]->hide();
  pages[2]->hide();
  window.show();
  (void)QTest::qWaitForWindowExposed(&window);
  std::int64_t step = 0;
  for (auto _ : state) {
    const QPoint to = copies[1]->pos() + QPoint(Offset(step), Offset(step));
    for (QWidget* copy : copies) copy->move(to);
    fields[0]->setValue(to.x());
    fields[1]->setValue(to.y());
    fields[2]->setValue(copies[1]->width());
    fields[3]->setValue(copies[1]->height());
    QApplication::processEvents();
    ++step;
  }
}
BENCHMARK(BM_BaselineThreeWidgetsFourSpinBoxes);

}  // namespace

BENCHMARK_MAIN();
