#pragma once
// How far each page reaches: the pages' scroll areas cover every element, list
// and background on them, at every zoom, so a thing placed far to the right or
// below (x = 2000) can be scrolled to and pressed. The extent follows every
// change of a place or size and every opening; what lies at negative places
// stays beyond the page's left or top edge.

#include <QObject>

namespace editor {

class TEditorWindow;

class TPageExtent : public QObject {
  Q_OBJECT
 public:
  explicit TPageExtent(TEditorWindow& window);

 private:
  void Measure();
  TEditorWindow& window_;
};

}  // namespace editor
