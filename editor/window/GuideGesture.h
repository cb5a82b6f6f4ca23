#pragma once
// What the mouse does with the guides, from a press to its release: out of a
// ruler it draws a new guide (horizontal from the top ruler, vertical from the
// left one), on a guide it moves that guide, and a release on the ruler it
// belongs to removes it. A press and release on a guide without a move selects
// it for the alignments (or lets it go). The status bar tells the place while
// it moves. The rulers and the guide lines only hand their mouse on.

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

#include "editor/document/SkinDocument.h"

namespace editor {

class TGuideGesture : public QObject {
  Q_OBJECT
 public:
  struct TWindowSide {
    // True while nothing may change: a drag holds the button, or the preview is on.
    std::function<bool()> Busy;
    // The element page in front (0 to 2), or -1 on "Player-Sicht".
    std::function<int()> ShownPage;
    // Whether a page pixel of the page in front lies on the ruler of a guide
    // of that direction (beyond the part of the page seen, on the ruler's side).
    std::function<bool(QPoint onPage, bool vertical)> OnRuler;
    // The status bar's word while a guide moves; an empty text withdraws it.
    std::function<void(const QString& text)> Say;
  };

  TGuideGesture(TSkinDocument& document, TWindowSide window, QObject* parent);

  // A press on the top ruler (`vertical` false) or the left one; then the
  // moves and the release, each at a page pixel of the page in front.
  void PressRuler(bool vertical);
  // A press on guide `index`.
  void PressGuide(int index);
  void Move(QPoint onPage);
  void Release(QPoint onPage);
  bool IsMoving() const { return pressed_; }

 private:
  void Place(QPoint onPage);
  TSkinDocument& document_;
  TWindowSide window_;
  bool pressed_ = false;
  bool vertical_ = false;
  int page_ = -1;
  // The guide moved, -1 while a press on a ruler has not come out of it yet.
  int guide_ = -1;
  bool moved_ = false;
};

// "Hilfslinie bei x = 120" (a vertical guide), "Hilfslinie bei y = 40".
QString GuideText(bool vertical, int at);

}  // namespace editor
