#include "editor/views/GuideLines.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "toolkit/TZoomView.h"

namespace editor {

TGuideLine::TGuideLine(QWidget* page, bool vertical) : QWidget(page), vertical_(vertical) {
  setObjectName(vertical ? QStringLiteral("GuideVertical") : QStringLiteral("GuideHorizontal"));
  setAccessibleName(vertical ? QStringLiteral("Senkrechte Hilfslinie") : QStringLiteral("Waagerechte Hilfslinie"));
  setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
  setFocusPolicy(Qt::NoFocus);
}

void TGuideLine::Show(int at, bool selected, double scale) {
  at_ = at;
  selected_ = selected;
  // At least a screen pixel drawn, and a few to grab, whatever the zoom.
  line_ = std::max(1, static_cast<int>(std::ceil(1 / scale)));
  half_ = std::max(1, static_cast<int>(std::lround(2 / scale)));
  const QWidget* page = parentWidget();
  if (vertical_)
    setGeometry(at - half_, 0, 2 * half_ + line_, page->height());
  else
    setGeometry(0, at - half_, page->width(), 2 * half_ + line_);
  raise();
  update();
}

void TGuideLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor colour = selected_ ? QColor(0, 90, 200) : QColor(0, 200, 230);
  if (vertical_)
    painter.fillRect(half_, 0, line_, height(), colour);
  else
    painter.fillRect(0, half_, width(), line_, colour);
}

void TGuideLine::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  if (OnPress) OnPress(mapToParent(event->position().toPoint()));
}

void TGuideLine::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ && OnMove) OnMove(mapToParent(event->position().toPoint()));
}

void TGuideLine::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  if (OnRelease) OnRelease(mapToParent(event->position().toPoint()));
}

TGuideLines::TGuideLines(const TSkinDocument& document, const TPageControls& controls, QObject* parent)
    : QObject(parent), document_(document), controls_(controls) {
  setObjectName(QStringLiteral("GuideLines"));
  connect(&document.Working(), &TWorkingState::GuidesChanged, this, &TGuideLines::Refresh);
  Refresh();
}

TGuideLine* TGuideLines::Line(int index) const {
  return index >= 0 && index < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(index)] : nullptr;
}

void TGuideLines::SetPreviewing(bool on) {
  previewing_ = on;
  Refresh();
}

void TGuideLines::Refresh() {
  const TWorkingState& working = document_.Working();
  const std::vector<TGuide>& guides = working.Guides();
  const std::array<QWidget*, 3> pages = controls_.Pages();
  // One line per guide, each on its page in its direction: a line that
  // changed either is made anew, as the moving one keeps its own.
  for (std::size_t i = 0; i < guides.size(); ++i) {
    QWidget* page = pages[static_cast<std::size_t>(guides[i].Page)];
    if (i < lines_.size() && (lines_[i]->parentWidget() != page || lines_[i]->Vertical() != guides[i].Vertical)) {
      // A line in the middle of a press keeps going: it is only ever the moved guide's.
      lines_[i]->deleteLater();
      lines_[i]->hide();
      lines_[i] = nullptr;
    }
    if (i >= lines_.size()) lines_.push_back(nullptr);
    if (!lines_[i]) {
      auto* line = new TGuideLine(page, guides[i].Vertical);
      const int index = static_cast<int>(i);
      line->OnPress = [this, index](QPoint onPage) {
        if (OnPress) OnPress(index, onPage);
      };
      line->OnMove = [this](QPoint onPage) {
        if (OnMove) OnMove(onPage);
      };
      line->OnRelease = [this](QPoint onPage) {
        if (OnRelease) OnRelease(onPage);
      };
      lines_[i] = line;
    }
    const double scale = controls_.Notebook()->PageView(guides[i].Page)->Scale();
    lines_[i]->Show(guides[i].At, working.SelectedGuide() == static_cast<int>(i), scale);
    lines_[i]->setVisible(!previewing_);
  }
  while (lines_.size() > guides.size()) {
    // A line removed while its press goes on (dragged back onto the ruler) goes once the press is over.
    lines_.back()->hide();
    lines_.back()->deleteLater();
    lines_.pop_back();
  }
}

}  // namespace editor
