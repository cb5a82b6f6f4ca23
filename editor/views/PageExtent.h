#pragma once
// How far each page reaches: the pages' scroll areas cover every element, list
// and background on them, at every zoom, so a thing placed far to the right or
// below (x = 2000) can be scrolled to and pressed. The extent follows every
// change of a place or size and every opening; what lies at negative places
// stays beyond the page's left or top edge.

#include <QObject>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

class TPageExtent : public QObject {
  Q_OBJECT
 public:
  TPageExtent(const TSkinDocument& document, const TPageControls& controls, QObject* parent);

 private:
  void Measure();
  const TSkinDocument& document_;
  const TPageControls& controls_;
};

}  // namespace editor
