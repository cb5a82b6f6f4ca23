#include "editor/window/PageGesture.h"

#include "editor/document/PushEdit.h"

#include <QRubberBand>
#include <algorithm>
#include <utility>

#include "editor/document/Distances.h"
#include "editor/views/DistanceLines.h"
#include "editor/views/PagePicture.h"
#include "editor/window/Snapping.h"
#include "toolkit/TImage.h"

namespace editor {

TPageGesture::TPageGesture(TSkinDocument& document, TWindowSide window)
    : document_(document), window_(std::move(window)) {}

// ---- A thing pressed, dragged and released ----

void TPageGesture::Press(int thing, vk::TMouseButton button, Qt::KeyboardModifiers shift, int X, int Y) {
  if (IsDragging()) EndDrag();  // a second button pressed during a drag
  // An undo of the drag brings back what was selected before the press.
  std::vector<int> selectedBefore = document_.Selection();
  const TNamed namedBefore = document_.Named();
  const skin::SkinElement* element = skin::ElementByIndex(thing);
  pressKeepsSelection_ = false;
  movedSincePress_ = false;
  if (element && (shift & (Qt::ShiftModifier | Qt::ControlModifier))) {
    // Shift or Ctrl adds the element to the selection or takes it out.
    ToggleSelected(thing);
    pressKeepsSelection_ = true;
    if (!document_.IsSelected(thing)) return;
  } else if (!(element && document_.IsSelected(thing) && document_.Selection().size() > 1)) {
    // Any other press selects the thing alone; the fields, previews and
    // "Bildname" follow at once, so that the first move starts from its own place.
    // A press on one of several selected keeps them for a drag of all; its click
    // selects it alone.
    window_.SelectAlone(thing);
  }
  // Only the left button drags.
  if (button != vk::TMouseButton::mbLeft) return;
  // One press at a time: a band that a press on a thing interrupts ends unused.
  if (state_ == TGestureState::Banding && rubberBand_) rubberBand_->hide();
  // A locked element is never dragged, alone or with others.
  things_ = document_.Working().Unlocked(document_.IsSelected(thing) ? document_.Selection() : std::vector<int>{thing});
  if (things_.empty() || document_.Working().IsLocked(thing)) return things_.clear();
  std::vector<int> touched;
  for (int dragged : things_)
    for (int moved : GeometryThings(dragged)) touched.push_back(moved);
  before_ = Capture(document_, touched);
  before_.Selection = std::move(selectedBefore);
  before_.Named = namedBefore;
  origins_.clear();
  for (int dragged : things_) origins_.push_back(document_.ThingRect(dragged));
  pressed_ = thing;
  pressPoint_ = document_.ThingRect(thing).topLeft() + QPoint(X, Y);
  snapPage_ = nullptr;
  distancePage_ = nullptr;
  state_ = TGestureState::Pressing;
}

void TPageGesture::Move(int thing, QWidget* sender, Qt::KeyboardModifiers shift, int X, int Y) {
  if (IsDragging() && pressed_ == thing) return Step(sender, shift, X, Y);
  if (IsDragging() || state_ == TGestureState::Banding) return;
  // Alt held over an element with another selected: the selected one's gaps.
  const int selected = document_.Selected();
  if ((shift & Qt::AltModifier) && selected != thing && skin::ElementByIndex(selected)) {
    for (QWidget* copy : window_.ThingControls(selected))
      if (copy->parentWidget() == sender->parentWidget() && copy->isVisibleTo(copy->parentWidget()))
        return ShowDistances(copy->parentWidget(), document_.ThingRect(selected), {selected});
  }
  ShowDistances(nullptr, {}, {});
}

void TPageGesture::ShowDistances(QWidget* page, const QRect& moving, const std::vector<int>& apart) {
  if (!page) {
    if (distances_) distances_->Show(nullptr, {});
    distancePage_ = nullptr;
    return;
  }
  if (!distancesKeep_ || page != distancePage_ || apart != distanceApart_) TakeNeighbours(page, apart);
  if (!distances_) distances_ = new TDistanceLines(page);
  distances_->Show(page, Distances(moving, distanceOthers_, distancePageRect_));
}

// What the gaps are measured to on `page`: its edges and the things there but
// `apart`. During a drag they do not change: taken once, at its first step.
void TPageGesture::TakeNeighbours(QWidget* page, const std::vector<int>& apart) {
  distancePage_ = page;
  distanceApart_ = apart;
  distancesKeep_ = IsDragging();
  QRect pageRect;
  for (int background : {skin::SelPlayerBackground, skin::SelScheduleBackground, skin::SelDescriptionBackground})
    if (window_.PageBackground(background)->parentWidget() == page) pageRect = document_.ThingRect(background);
  const auto isApart = [&](int thing) { return std::find(apart.begin(), apart.end(), thing) != apart.end(); };
  std::vector<QRect> others;
  for (int thing : {skin::SelScheduleLists, skin::SelPlayerList})
    for (QWidget* control : window_.ThingControls(thing))
      if (control->parentWidget() == page && !isApart(thing)) others.push_back(document_.ThingRect(thing));
  for (const skin::SkinElement& element : skin::Elements) {
    if (isApart(element.Index)) continue;
    for (QWidget* copy : window_.ThingControls(element.Index))
      if (copy->parentWidget() == page && copy->isVisibleTo(page)) others.push_back(document_.ElementRect(element));
  }
  distanceOthers_ = std::move(others);
  distancePageRect_ = pageRect;
}

// One step: every dragged thing moves by the pointer's way from the press
// point; the pressed control stands where the document has the pressed thing,
// so the pointer's place on the page follows from it. Unless Alt is held, an
// edge or centre of what is dragged that comes near another's snaps to it.
void TPageGesture::Step(QWidget* sender, Qt::KeyboardModifiers shift, int X, int Y) {
  const QPoint pointer = document_.ThingRect(pressed_).topLeft() + QPoint(X, Y);
  QPoint way = pointer - pressPoint_;
  std::optional<int> guideX, guideY;
  const bool free = shift & Qt::AltModifier;
  QRect bounds;
  for (const QRect& origin : origins_) bounds = bounds.isNull() ? origin : bounds.united(origin);
  // On the grid, the corner of what is dragged lands on its nearest point; an
  // edge that snaps to another thing or a guide nearby then goes there.
  if (const TWorkingState& working = document_.Working(); working.GridOn() && !free) {
    const QPoint corner = bounds.topLeft() + way;
    way += QPoint(OnGrid(corner.x(), working.GridStep()), OnGrid(corner.y(), working.GridStep())) - corner;
  }
  if (window_.Snaps() && !free && sender->parentWidget()) {
    const QRect moving = bounds.translated(way);
    // What the others offer does not change during the drag: taken once.
    if (snapPage_ != sender->parentWidget()) {
      snapPage_ = sender->parentWidget();
      const std::vector<QRect> others = SnapTargets(snapPage_);
      snapLinesX_ = Lines(others, true);
      snapLinesY_ = Lines(others, false);
      // The guides of the page, as lines of their own.
      const std::array<int, 3> backgrounds{skin::SelPlayerBackground, skin::SelScheduleBackground,
                                           skin::SelDescriptionBackground};
      for (int page = 0; page < 3; ++page)
        if (window_.PageBackground(backgrounds[static_cast<std::size_t>(page)])->parentWidget() == snapPage_) {
          const std::vector<int> across = document_.Working().GuidePlaces(page, true);
          const std::vector<int> down = document_.Working().GuidePlaces(page, false);
          snapLinesX_.insert(snapLinesX_.end(), across.begin(), across.end());
          snapLinesY_.insert(snapLinesY_.end(), down.begin(), down.end());
        }
    }
    if (const std::optional<TSnap> snap = SnapAxis(moving.x(), moving.width(), snapLinesX_)) {
      way.rx() += snap->Shift;
      guideX = snap->Line;
    }
    if (const std::optional<TSnap> snap = SnapAxis(moving.y(), moving.height(), snapLinesY_)) {
      way.ry() += snap->Shift;
      guideY = snap->Line;
    }
  }
  ShowGuides(sender->parentWidget(), guideX, guideY);
  if (!way.isNull()) {
    movedSincePress_ = true;
    state_ = TGestureState::Dragging;
    LetPicturesCoverBeneath(false);
  }
  for (std::size_t i = 0; i < things_.size(); ++i) document_.SetThingRect(things_[i], origins_[i].translated(way));
  // The gaps round what is dragged, where it stands now.
  QRect moved;
  for (int dragged : things_)
    moved = moved.isNull() ? document_.ThingRect(dragged) : moved.united(document_.ThingRect(dragged));
  if (sender->parentWidget()) ShowDistances(sender->parentWidget(), moved, things_);
}

std::vector<QRect> TPageGesture::SnapTargets(QWidget* page) const {
  std::vector<QRect> targets;
  // The page's own edges: its corner and the size of its background.
  for (int background : {skin::SelPlayerBackground, skin::SelScheduleBackground, skin::SelDescriptionBackground})
    if (window_.PageBackground(background)->parentWidget() == page) targets.push_back(document_.ThingRect(background));
  const auto dragged = [this](int thing) { return std::find(things_.begin(), things_.end(), thing) != things_.end(); };
  for (int thing : {skin::SelScheduleLists, skin::SelPlayerList})
    for (QWidget* control : window_.ThingControls(thing))
      if (control->parentWidget() == page && !dragged(thing)) targets.push_back(document_.ThingRect(thing));
  for (const skin::SkinElement& element : skin::Elements) {
    if (dragged(element.Index)) continue;
    for (QWidget* copy : window_.ThingControls(element.Index))
      if (copy->parentWidget() == page && copy->isVisibleTo(page)) targets.push_back(document_.ElementRect(element));
  }
  return targets;
}

void TPageGesture::ShowGuides(QWidget* page, std::optional<int> x, std::optional<int> y) {
  if (!snapGuides_ && !x && !y) return;
  if (!snapGuides_) snapGuides_ = new TSnapGuides(page);
  if (page) snapGuides_->SetPage(page);
  snapGuides_->Show(x, y);
}

// A covering picture makes Qt paint nothing beneath it; but while a drag
// moves pictures, each step would make Qt add up anew the region all of a
// page's covering pictures hide, which costs more than painting the page's
// picture beneath them. The pixels are the same either way.
void TPageGesture::LetPicturesCoverBeneath(bool on) {
  if (picturesCover_ == on) return;
  picturesCover_ = on;
  for (const skin::SkinElement& element : skin::Elements)
    for (skin::Page page : skin::AllPages)
      if (auto* image = qobject_cast<vk::TImage*>(window_.PageImage(element, page))) image->SetCoversBeneath(on);
}

void TPageGesture::EndDrag() {
  if (!IsDragging()) return;
  LetPicturesCoverBeneath(true);
  ShowGuides(nullptr, std::nullopt, std::nullopt);
  ShowDistances(nullptr, {}, {});
  state_ = TGestureState::Idle;
  pressed_ = skin::NoSelection;
  const std::vector<int> things = std::exchange(things_, {});
  // A press and release without a move leaves no step.
  PushEdit(document_, DragText(things), std::exchange(before_, {}));
}

bool TPageGesture::TakeClickKeepsSelection() {
  return std::exchange(pressKeepsSelection_, false) || std::exchange(movedSincePress_, false);
}

void TPageGesture::Hover(const skin::SkinElement& element) {
  // Hovering alone brings an element to the front of its pages too: in front
  // of every other element, but still behind its page's list panel, which as
  // a windowed control always stays above the pictures and labels.
  for (skin::Page page : skin::AllPages) {
    QWidget* image = window_.PageImage(element, page);
    if (!image) continue;
    QWidget* list = window_.ListPanel(page);
    if (list && list->parentWidget() == image->parentWidget())
      image->stackUnder(list);
    else
      image->raise();
  }
}

void TPageGesture::ToggleSelected(int thing) {
  std::vector<int> selection = document_.Selection();
  const bool onlyElements =
      std::all_of(selection.begin(), selection.end(), [](int s) { return skin::ElementByIndex(s) != nullptr; });
  if (!onlyElements) selection.clear();
  const auto found = std::find(selection.begin(), selection.end(), thing);
  if (found != selection.end())
    selection.erase(found);
  else
    selection.push_back(thing);
  document_.SetSelection(std::move(selection));
  document_.NameSelectionHint();
}

// ---- The rubber band: a drag from a free spot of a page ----

void TPageGesture::PressBackground(int selectionIndex, QWidget* sender, vk::TMouseButton button, int X, int Y) {
  bandMoved_ = false;
  if (button != vk::TMouseButton::mbLeft) return;
  if (IsDragging()) EndDrag();  // one press at a time
  state_ = TGestureState::Banding;
  pressed_ = selectionIndex;
  bandStart_ = sender->mapToParent(QPoint(X, Y));
}

void TPageGesture::MoveOverBackground(int selectionIndex, QWidget* sender, int X, int Y) {
  if (state_ != TGestureState::Banding || pressed_ != selectionIndex) return;
  const QPoint at = sender->mapToParent(QPoint(X, Y));
  // A few pixels of shaking still make a click.
  if (!bandMoved_ && (at - bandStart_).manhattanLength() < 4) return;
  bandMoved_ = true;
  if (!rubberBand_) {
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, sender->parentWidget());
    rubberBand_->setObjectName(QStringLiteral("RubberBand"));
    rubberBand_->setAccessibleName(QStringLiteral("Auswahlrechteck"));
    MarkPageOverlay(rubberBand_);
  }
  if (rubberBand_->parentWidget() != sender->parentWidget()) rubberBand_->setParent(sender->parentWidget());
  rubberBand_->setGeometry(QRect(bandStart_, at).normalized());
  rubberBand_->show();
  rubberBand_->raise();
}

void TPageGesture::ReleaseBackground(int selectionIndex) {
  if (state_ != TGestureState::Banding || pressed_ != selectionIndex) return;
  state_ = TGestureState::Idle;
  pressed_ = skin::NoSelection;
  if (!bandMoved_ || !rubberBand_) return;
  const QRect band = rubberBand_->geometry();
  rubberBand_->hide();
  // Every element of this page that the band touches, in the order of the catalogue.
  QWidget* page = window_.PageBackground(selectionIndex)->parentWidget();
  std::vector<int> things;
  for (const skin::SkinElement& element : skin::Elements)
    for (QWidget* copy : window_.ThingControls(element.Index))
      if (copy->parentWidget() == page) {
        // A locked or hidden element is not reached from the page.
        if (document_.Working().IsLocked(element.Index) || document_.Working().IsHidden(element.Index)) continue;
        const QRect rect = document_.ElementRect(element);
        const QRect touched = rect.isEmpty() ? QRect(rect.topLeft(), QSize(1, 1)) : rect;
        if (band.intersects(touched)) things.push_back(element.Index);
      }
  document_.SetSelection(things);
  document_.NameSelectionHint();
}

// ---- The player list, gripped by its pictures with Ctrl held ----

void TPageGesture::GripPlayerList(const std::array<vk::TImage*, 3>& pictures) {
  for (vk::TImage* picture : pictures) {
    vk::TMouseEvents& events = picture->Events();
    // The picture keeps the mouse while the button is held, so its moves carry
    // the drag; in the list's own terms, as if the list had been pressed there.
    events.OnMouseDown = [this](QWidget* sender, vk::TMouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
      if (!(shift & Qt::ControlModifier)) return;
      Press(skin::SelPlayerList, button, shift, x + sender->x(), y + sender->y());
    };
    events.OnMouseMove = [this](QWidget* sender, Qt::KeyboardModifiers shift, int x, int y) {
      Move(skin::SelPlayerList, window_.ListPanel(skin::Page::Player), shift, x + sender->x(), y + sender->y());
    };
    events.OnMouseUp = [this](QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) { EndDrag(); };
    // Named where a reader of the bindings looks for them.
    picture->setProperty("OnMouseDown", QStringLiteral("ListPlayerMouseDown"));
    picture->setProperty("OnMouseMove", QStringLiteral("ListPlayerMouseMove"));
    picture->setProperty("OnMouseUp", QStringLiteral("Image05pMouseUp"));
  }
}

}  // namespace editor
