#pragma once
// What the mouse does on the pages, from a press to its release: a press on a
// thing selects it and, with the left button, drags it (with every selected
// thing, snapping to the page's other things); a press on a free spot of a
// page draws a rubber band that selects what it touches. The whole story of
// one press lives here, in one explicit state; the window only forwards the
// pages' mouse events (its handlers ElementMouseDown ... PageBackgroundMouseUp)
// and asks IsDragging().
//
// Capture needs no call of ours: while a button is held, Qt gives every move and
// the release to the widget that took the press, even outside its bounds.

#include <QPoint>
#include <QRect>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "editor/document/DocumentCommands.h"
#include "editor/document/SkinDocument.h"
#include "skin/Catalogue.h"
#include "toolkit/Events.h"

class QRubberBand;
class QWidget;

namespace vk {
class TImage;
}

namespace editor {

class TSnapGuides;
class TDistanceLines;

enum class TGestureState {
  Idle,      // no button held on a thing or a page's free spot
  Pressing,  // the left button holds a thing that has not moved yet
  Dragging,  // the left button holds a thing that moved since the press
  Banding,   // the left button holds a page's free spot: the rubber band
};

class TPageGesture {
 public:
  // What a gesture needs of the window: the controls that show a thing on the
  // pages, whether "Einrasten" is on, and how a press selects one thing alone.
  struct TWindowSide {
    std::function<QWidget*(const skin::SkinElement& element, skin::Page page)> PageImage;
    std::function<QWidget*(skin::Page page)> ListPanel;
    std::function<QWidget*(int selectionIndex)> PageBackground;
    // Every control that shows a thing (an element's page images, a list's panels).
    std::function<std::vector<QWidget*>(int thing)> ThingControls;
    std::function<bool()> Snaps;
    // Selects the thing alone as a press or click does (an element's pictures
    // asked for anew, "Bildname"'s hint, the fields held to their limits).
    std::function<void(int thing)> SelectAlone;
  };

  TPageGesture(TSkinDocument& document, TWindowSide window);
  TPageGesture(const TPageGesture&) = delete;
  TPageGesture& operator=(const TPageGesture&) = delete;

  TGestureState State() const { return state_; }
  // True from a left press on a thing until the release.
  bool IsDragging() const { return state_ == TGestureState::Pressing || state_ == TGestureState::Dragging; }

  // ---- A thing's control: an element's page image, a list panel ----
  // Any button selects (Shift or Ctrl adds to the selection or takes out); the
  // left one starts a drag. X and Y are in the pressed control.
  void Press(int thing, vk::TMouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
  // A move over `thing`'s control `sender`: a step when it is the thing pressed.
  void Move(int thing, QWidget* sender, Qt::KeyboardModifiers shift, int X, int Y);
  // Hovering brings an element to the front of its pages.
  void Hover(const skin::SkinElement& element);
  // Any button's release (Image05pMouseUp), and whatever must end a drag
  // first (an opening, the preview mode): the drag's moves become one undo step.
  void EndDrag();
  // Whether the click that ends a press keeps the selection as the press left
  // it (after Shift or Ctrl, after a drag that moved): asked once, by the click.
  bool TakeClickKeepsSelection();

  // ---- A page background's free spot ----
  void PressBackground(int selectionIndex, QWidget* sender, vk::TMouseButton button, int X, int Y);
  void MoveOverBackground(int selectionIndex, QWidget* sender, int X, int Y);
  // Selects every element of the page that the band touches.
  void ReleaseBackground(int selectionIndex);
  // Whether the last press on a background drew a band: its end is no click.
  bool BandMoved() const { return bandMoved_; }

  // The player list's pictures grip the list with Ctrl held, as a press on the
  // list's own border does; without Ctrl they keep their click.
  void GripPlayerList(const std::array<vk::TImage*, 3>& pictures);

  // The guide lines of the drag's snapping, or nullptr before the first snap.
  TSnapGuides* SnapGuides() const { return snapGuides_; }
  // The gaps shown while dragging (or with Alt held over an element), or
  // nullptr before the first.
  TDistanceLines* DistanceLines() const { return distances_; }

 private:
  void Step(QWidget* sender, Qt::KeyboardModifiers shift, int X, int Y);
  // What a drag on `page` snaps to: the page's edges, the lists and the other elements there.
  std::vector<QRect> SnapTargets(QWidget* page) const;
  void ShowGuides(QWidget* page, std::optional<int> x, std::optional<int> y);
  // The gaps round `moving` on `page` to the things there but `apart`; none on a null page.
  void ShowDistances(QWidget* page, const QRect& moving, const std::vector<int>& apart);
  // Whether the element pictures tell Qt they hide what lies beneath them.
  void LetPicturesCoverBeneath(bool on);
  // Adds an element to the selection or takes it out; a selection of another
  // kind of thing gives way to the element alone.
  void ToggleSelected(int thing);

  TSkinDocument& document_;
  TWindowSide window_;
  TGestureState state_ = TGestureState::Idle;
  bool picturesCover_ = true;

  // The press: the thing pressed (or the background under the band), what the
  // drag moves (the pressed thing, or every selected one), where they stood,
  // the press on the page, and the document part the drag started from.
  int pressed_ = skin::NoSelection;
  std::vector<int> things_;
  std::vector<QRect> origins_;
  QPoint pressPoint_;
  TDocumentPart before_;
  // Snapping: the page whose lines the drag snaps to, taken at its first step.
  TSnapGuides* snapGuides_ = nullptr;
  QWidget* snapPage_ = nullptr;
  std::vector<int> snapLinesX_, snapLinesY_;
  TDistanceLines* distances_ = nullptr;
  // What the gaps are measured to, taken once per drag (every time for Alt over an element).
  void TakeNeighbours(QWidget* page, const std::vector<int>& apart);
  QWidget* distancePage_ = nullptr;
  std::vector<int> distanceApart_;
  std::vector<QRect> distanceOthers_;
  QRect distancePageRect_;
  bool distancesKeep_ = false;
  // What the click after the press keeps.
  bool pressKeepsSelection_ = false;
  bool movedSincePress_ = false;
  // The rubber band: where it started on the page, and whether it showed.
  QPoint bandStart_;
  bool bandMoved_ = false;
  QRubberBand* rubberBand_ = nullptr;
};

}  // namespace editor
