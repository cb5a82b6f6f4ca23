// One step of dragging a three-page element with the demo skin open: a mouse move reaches the pressed
// page image, which moves; the fields take its place and size, and their
// handlers carry the move to the copies on the other two pages. The baseline
// does the bare minimum of the same work in the same run: three plain widgets
// moved and four plain spin boxes set, with the events processed alike.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/Unit1.h"
#include "bench/common/GoogleBenchmarkMain.h"
#include "bench/common/OpenDemoWindow.h"
#include "bench/common/OwnUserFolders.h"
#include "bench/common/PairedRatio.h"
#include "editor/views/PageZoom.h"
#include "editor/window/Snapping.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"
#include "toolkit/TZoomView.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

// The application object lives in main(), so that it ends before the statics
// that Qt's own modules tear down at exit.

// Two ways from the press point that a drag's steps take in turn, so that
// every step really moves.
struct TWays {
  QPoint First, Second;
  QPoint Of(std::int64_t step) const { return (step % 2 == 0) ? First : Second; }
};

// The drag runs as the window starts, with "Einrasten" ticked. A step that
// lands near another thing's line would snap there (it could repeat the same
// place, moving nothing) or show a guide line; so the two ways are the first
// two, from 3 pixels on, whose places stand exactly where the pointer put them
// with no guide shown. `moveTo(way)` makes one step of that way; `clear` tells
// whether the dragged thing now stands at `origin` + way with no guide shown.
template <typename Step>
TWays UnsnappedWays(const Step& moveTo, const std::function<bool(QPoint)>& clear) {
  std::vector<QPoint> found;
  for (int length = 3; length < 300 && found.size() < 2; ++length)
    for (int across = 0; across <= length && found.size() < 2; ++across)
      for (const QPoint way :
           {QPoint(length, across), QPoint(-length, across), QPoint(across, length), QPoint(across, -length),
            QPoint(length, -across), QPoint(-length, -across), QPoint(-across, length), QPoint(-across, -length)}) {
        moveTo(way);
        if (clear(way) && found.size() < 2 && std::find(found.begin(), found.end(), way) == found.end())
          found.push_back(way);
      }
  if (found.size() < 2) qFatal("every way of a step snaps to a line");
  return {found[0], found[1]};
}

// The drag runs as the window starts, with "Einrasten" ticked.
void StartsSnapping(TForm1& form) {
  if (!vk::Control<QCheckBox>(form, "Einrasten")->isChecked()) qFatal("the window starts without snapping");
}

// The window with the demo skin open, the Schedule page shown and the mouse
// pressed on an element that stands on all three pages.
struct TOpenDemoWindow : vkbench::TOpenDemoWindow {
  TOpenDemoWindow() : vkbench::TOpenDemoWindow(StartsSnapping) {}
};

struct TDragSubject : TOpenDemoWindow {
  const skin::SkinElement& Element = *skin::ElementByIndex(0);  // btn_schedule, on all three pages
  QWidget* Pressed = nullptr;
  const QPoint Grip{5, 5};
  QPoint Origin;
  TWays Ways;
  std::int64_t Step = 0;

  TDragSubject() {
    Pressed = Form.PageImage(Element, skin::Page::Schedule);
    QApplication::processEvents();
    Origin = Placed();
    QMouseEvent press(QEvent::MouseButtonPress, Grip, Pressed->mapToGlobal(Grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Pressed, &press);
    Ways = UnsnappedWays([this](QPoint way) { MoveBy(way); }, [this](QPoint way) { return Clear(way); });
  }
  QPoint Placed() const { return Form.Document().ElementRect(Element).topLeft(); }
  bool Clear(QPoint way) const {
    return Placed() == Origin + way && !(Form.SnapGuides() && Form.SnapGuides()->IsShown());
  }
  // The pressed image stands where the document has the element, so the pointer's
  // way is counted from the press point on the page, as a real pointer's is.
  void MoveBy(QPoint way) {
    const QPoint to = Grip + Origin - Pressed->pos() + way;
    QMouseEvent move(QEvent::MouseMove, to, Pressed->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Pressed, &move);
    QApplication::processEvents();
  }
  void Move() {
    MoveBy(Ways.Of(Step));
    ++Step;
  }
  // The copies follow, and the last step stands where the pointer put it (no snap).
  bool Followed() const {
    const QPoint way = Ways.Of(Step - 1);
    return Form.Field(editor::TField::PositionX)->Value() == Pressed->x() &&
           Form.PageImage(Element, skin::Page::Player)->pos() == Pressed->pos() && Placed() == Origin + way;
  }
  ~TDragSubject() {
    QMouseEvent release(QEvent::MouseButtonRelease, Grip, Pressed->mapToGlobal(Grip), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Pressed, &release);
  }
};

// The same drag step with the pages zoomed: the pointer moves over the page's
// view in screen pixels, by whole page pixels, and the view maps it back to the
// pressed element. At 100 % there is no view: the plain step above is the
// pair's other half.
struct TZoomedDragSubject : TOpenDemoWindow {
  const skin::SkinElement& Element = *skin::ElementByIndex(0);  // btn_schedule, on all three pages
  vk::TZoomView* View = nullptr;
  QPoint Grip;  // in the viewport
  QPoint Origin;
  int Zoom = 1;
  TWays Ways;
  std::int64_t Step = 0;

  explicit TZoomedDragSubject(int zoom) : Zoom(zoom) {
    vk::Control<editor::TPageZoom>(Form, "PageZoom")->SetZoom(zoom, {0, 0});
    View = Form.Notebook()->PageView(1);
    const QPoint onPage = Form.PageImage(Element, skin::Page::Schedule)->pos() + QPoint(2, 2);
    View->horizontalScrollBar()->setValue(onPage.x() * zoom - 100);
    View->verticalScrollBar()->setValue(onPage.y() * zoom - 100);
    QApplication::processEvents();
    Grip = View->FromSheet(onPage);
    Origin = Placed();
    Send(QEvent::MouseButtonPress, Grip, Qt::LeftButton, Qt::LeftButton);
    Ways = UnsnappedWays([this](QPoint way) { MoveBy(way); }, [this](QPoint way) { return Clear(way); });
  }
  QPoint Placed() const { return Form.Document().ElementRect(Element).topLeft(); }
  bool Clear(QPoint way) const {
    return Placed() == Origin + way && !(Form.SnapGuides() && Form.SnapGuides()->IsShown());
  }
  void MoveBy(QPoint way) {
    Send(QEvent::MouseMove, Grip + way * Zoom, Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, View->viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(View->viewport(), &event);
  }
  // Whole page pixels, as in the step at 100 % above.
  void Move() {
    MoveBy(Ways.Of(Step));
    ++Step;
  }
  bool Followed() const {
    const QWidget* pressed = Form.PageImage(Element, skin::Page::Schedule);
    const QPoint way = Ways.Of(Step - 1);
    return Form.Field(editor::TField::PositionX)->Value() == pressed->x() &&
           Form.PageImage(Element, skin::Page::Player)->pos() == pressed->pos() && Placed() == Origin + way;
  }
  ~TZoomedDragSubject() { Send(QEvent::MouseButtonRelease, Grip, Qt::LeftButton, Qt::NoButton); }
};

// The bare minimum of the same work: three plain widgets moved and four plain
// spin boxes set, with the events processed alike.
struct TDragBaseline {
  QWidget Window;
  QWidget* Copies[3];
  QSpinBox* Fields[4];
  std::int64_t Step = 0;

  TDragBaseline() {
    Window.setGeometry(0, 0, 1100, 800);
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
      pages[i] = new QWidget(&Window);
      pages[i]->setGeometry(0, 200, 1000, 500);
      Copies[i] = new QWidget(pages[i]);
      Copies[i]->setGeometry(100, 100, 24, 16);
    }
    for (int i = 0; i < 4; ++i) {
      Fields[i] = new QSpinBox(&Window);
      Fields[i]->setRange(-100000, 100000);
      Fields[i]->setGeometry(600 + i * 50, 60, 41, 22);
    }
    // As in the notebook, one page is shown and the other two are hidden.
    pages[0]->hide();
    pages[2]->hide();
    Window.show();
    (void)QTest::qWaitForWindowExposed(&Window);
  }
  void Move() {
    const QPoint to = Copies[1]->pos() + (Step % 2 == 0 ? QPoint(3, 3) : QPoint(-3, -3));
    for (QWidget* copy : Copies) copy->move(to);
    Fields[0]->setValue(to.x());
    Fields[1]->setValue(to.y());
    Fields[2]->setValue(Copies[1]->width());
    Fields[3]->setValue(Copies[1]->height());
    QApplication::processEvents();
    ++Step;
  }
};

void BM_DragStepThreePageElement(benchmark::State& state) {
  TDragSubject subject;
  for (auto _ : state) subject.Move();
  if (!subject.Followed()) state.SkipWithError("the copies did not follow");
}
BENCHMARK(BM_DragStepThreePageElement);

void BM_BaselineThreeWidgetsFourSpinBoxes(benchmark::State& state) {
  TDragBaseline baseline;
  for (auto _ : state) baseline.Move();
}
BENCHMARK(BM_BaselineThreeWidgetsFourSpinBoxes);

void BM_DragStepZoomed(benchmark::State& state) {
  TZoomedDragSubject subject(static_cast<int>(state.range(0)));
  for (auto _ : state) subject.Move();
  if (!subject.Followed()) state.SkipWithError("the copies did not follow");
}
BENCHMARK(BM_DragStepZoomed)->Arg(2)->Arg(4);

}  // namespace

int main(int argc, char** argv) {
  vkbench::PrepareWidgetBench();
  QApplication app(argc, argv);
  if (vkbench::WantsRatios(argc, argv)) {
    TDragSubject subject;
    TDragBaseline baseline;
    vkbench::PairedRatio(
        "drag-step", "1.2", [&] { subject.Move(); }, [&] { baseline.Move(); });
    if (!subject.Followed()) qFatal("the copies did not follow");
    // One drag step at 400 % against the same step at 100 %.
    // At 100 % the page lies in the notebook without the view: the plain step.
    TZoomedDragSubject zoomed(4);
    TDragSubject hundred;
    vkbench::PairedRatio(
        "drag-step-400-percent", "1.5", [&] { zoomed.Move(); }, [&] { hundred.Move(); });
    if (!zoomed.Followed() || !hundred.Followed()) qFatal("the copies did not follow");
    return 0;
  }
  return vkbench::RunGoogleBenchmarks(argc, argv);
}
