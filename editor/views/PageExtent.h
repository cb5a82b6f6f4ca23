#pragma once
// How far each page reaches: the pages' scroll areas cover every element, list
// and background on them, at every zoom, so a thing placed far to the right or
// below (x = 2000) can be scrolled to and pressed. The extent follows every
// change of a place or size and every opening; what lies at negative places
// stays beyond the page's left or top edge.

#include <QObject>
#include <QRect>
#include <array>
#include <map>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

class TPageExtent : public QObject {
  Q_OBJECT
 public:
  TPageExtent(const TSkinDocument& document, const TPageControls& controls, QObject* parent);

 private:
  // Every thing on every page measured anew.
  void Measure();
  // A change of one thing: measured anew only where it may change how far a page reaches.
  void Changed(int thing);
  // The pages `thing` stands on, in the order Player, Schedule, Description.
  static std::array<bool, 3> PagesOf(int thing);
  const TSkinDocument& document_;
  const TPageControls& controls_;
  // What each page reaches, and each thing's rectangle as it was measured.
  std::array<QRect, 3> bounds_{};
  std::map<int, QRect> measured_;
};

}  // namespace editor
