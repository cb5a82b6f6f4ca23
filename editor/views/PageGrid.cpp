#include "editor/views/PageGrid.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace editor {
namespace {

// The grid's points, drawn only as densely as can be told apart: at a step of
// less than four pixels, every few points.
class TGridOverlay : public QWidget {
 public:
  TGridOverlay(QWidget* page, const TWorkingState& working) : QWidget(page), working_(working) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const int step = working_.GridStep();
    const int shown = step * ((4 + step - 1) / step);
    QPainter painter(this);
    painter.setPen(QColor(255, 255, 255, 150));
    const QRect area = event->rect();
    const int left = area.left() / shown * shown;
    const int top = area.top() / shown * shown;
    for (int y = top; y <= area.bottom(); y += shown)
      for (int x = left; x <= area.right(); x += shown) painter.drawPoint(x, y);
    // Darker beside, so that a point shows on light pictures too.
    painter.setPen(QColor(0, 0, 0, 110));
    for (int y = top; y <= area.bottom(); y += shown)
      for (int x = left; x <= area.right(); x += shown) painter.drawPoint(x + 1, y);
  }

 private:
  const TWorkingState& working_;
};

QWidget* Background(const TPageControls& controls, std::size_t page) {
  static constexpr std::array<int, 3> backgrounds{skin::SelPlayerBackground, skin::SelScheduleBackground,
                                                  skin::SelDescriptionBackground};
  return controls.PageBackground(backgrounds[page]);
}

}  // namespace

TPageGrid::TPageGrid(TSkinDocument& document, const TPageControls& controls, QWidget& window, QPoint at)
    : QObject(&window),
      document_(document),
      switch_(new QCheckBox(QStringLiteral("Raster"), &window)),
      step_(new QSpinBox(&window)) {
  setObjectName(QStringLiteral("PageGrid"));
  switch_->setObjectName(QStringLiteral("Raster"));
  switch_->setAccessibleName(QStringLiteral("Raster"));
  switch_->setToolTip(QStringLiteral("Das Raster zeigen und beim Ziehen daran einrasten (Alt gedrückt: frei)"));
  switch_->setGeometry(QRect(at, QSize(68, 17)));
  step_->setObjectName(QStringLiteral("Rasterweite"));
  step_->setAccessibleName(QStringLiteral("Rasterweite"));
  step_->setToolTip(QStringLiteral("Rasterweite in Seitenpixeln, 1 bis 64"));
  step_->setRange(TWorkingState::LeastGridStep, TWorkingState::MostGridStep);
  step_->setGeometry(QRect(at + QPoint(72, -3), QSize(52, 22)));
  for (QWidget* part : step_->findChildren<QWidget*>())
    if (part->accessibleName().isEmpty()) part->setAccessibleName(QStringLiteral("Rasterweite"));

  TWorkingState& working = document.Working();
  const std::array<QWidget*, 3> pages = controls.Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // On the page's background, so drawn above it and under every element.
    backgrounds_[i] = Background(controls, i);
    auto* overlay = new TGridOverlay(backgrounds_[i], working);
    overlay->setObjectName(QStringLiteral("Grid") + pages[i]->objectName().mid(4));
    overlay->setAccessibleName(QStringLiteral("Raster ") + pages[i]->accessibleName());
    overlays_[i] = overlay;
  }
  connect(switch_, &QCheckBox::toggled, this, [this](bool on) { document_.Working().SetGridOn(on); });
  connect(step_, &QSpinBox::valueChanged, this, [this](int step) { document_.Working().SetGridStep(step); });
  connect(&working, &TWorkingState::GridChanged, this, &TPageGrid::Show);
  // The grid is kept with a skin: it is set once one is open.
  for (QWidget* control : {static_cast<QWidget*>(switch_), static_cast<QWidget*>(step_)}) control->setEnabled(false);
  connect(&document, &TSkinDocument::Opened, this, [this] {
    switch_->setEnabled(true);
    step_->setEnabled(true);
  });
  // A background that grows (replaced, a skin opened) is covered whole.
  for (std::size_t i = 0; i < pages.size(); ++i) Background(controls, i)->installEventFilter(this);
  Show();
}

bool TPageGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) Show();
  return QObject::eventFilter(watched, event);
}

TPageGrid::~TPageGrid() {
  for (const QPointer<QWidget>& background : backgrounds_)
    if (background) background->removeEventFilter(this);
}

void TPageGrid::SetPreviewing(bool on) {
  previewing_ = on;
  Show();
}

void TPageGrid::Show() {
  const TWorkingState& working = document_.Working();
  const QSignalBlocker blockSwitch(switch_);
  const QSignalBlocker blockStep(step_);
  switch_->setChecked(working.GridOn());
  step_->setValue(working.GridStep());
  for (std::size_t i = 0; i < overlays_.size(); ++i) {
    if (!backgrounds_[i]) continue;
    QWidget* overlay = overlays_[i];
    overlay->setGeometry(QRect(QPoint(0, 0), backgrounds_[i]->size()));
    overlay->setVisible(working.GridOn() && !previewing_);
    overlay->update();
  }
}

}  // namespace editor
