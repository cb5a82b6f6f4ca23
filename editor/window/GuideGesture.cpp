#include "editor/window/GuideGesture.h"

#include <utility>

namespace editor {

QString GuideText(bool vertical, int at) {
  return QStringLiteral("Hilfslinie bei %1 = %2").arg(vertical ? QStringLiteral("x") : QStringLiteral("y")).arg(at);
}

TGuideGesture::TGuideGesture(TSkinDocument& document, TWindowSide window, QObject* parent)
    : QObject(parent), document_(document), window_(std::move(window)) {
  setObjectName(QStringLiteral("GuideGesture"));
}

void TGuideGesture::PressRuler(bool vertical) {
  const int page = window_.ShownPage();
  if (window_.Busy() || !document_.IsOpen() || page < 0 || page > 2) return;
  pressed_ = true;
  vertical_ = vertical;
  page_ = page;
  guide_ = -1;
  moved_ = false;
}

void TGuideGesture::PressGuide(int index) {
  const std::vector<TGuide>& guides = document_.Working().Guides();
  if (window_.Busy() || index < 0 || index >= static_cast<int>(guides.size())) return;
  pressed_ = true;
  vertical_ = guides[static_cast<std::size_t>(index)].Vertical;
  page_ = guides[static_cast<std::size_t>(index)].Page;
  guide_ = index;
  moved_ = false;
}

void TGuideGesture::Move(QPoint onPage) {
  if (!pressed_) return;
  // Out of the ruler: the new guide is there.
  if (guide_ < 0) {
    if (window_.OnRuler(onPage, vertical_)) return;
    guide_ = document_.Working().AddGuide({page_, vertical_, 0});
  }
  moved_ = true;
  Place(onPage);
}

void TGuideGesture::Place(QPoint onPage) {
  const int place = vertical_ ? onPage.x() : onPage.y();
  document_.Working().MoveGuide(guide_, place);
  window_.Say(GuideText(vertical_, place));
}

void TGuideGesture::Release(QPoint onPage) {
  if (!pressed_) return;
  pressed_ = false;
  if (guide_ < 0) return;  // a click on the ruler
  TWorkingState& working = document_.Working();
  if (!moved_) {
    // A click on a guide selects it for the alignments, a second lets it go.
    working.SelectGuide(working.SelectedGuide() == guide_ ? -1 : guide_);
    return;
  }
  if (window_.OnRuler(onPage, vertical_))
    working.RemoveGuide(guide_);
  else
    Place(onPage);
  guide_ = -1;
  window_.Say(QString());  // it stands still now
}

}  // namespace editor
