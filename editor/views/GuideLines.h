#pragma once
// The guides on the three element pages: a thin cyan line across the page for
// each (the selected one darker), a few screen pixels wide to grab, at every
// zoom. A press on one, its moves and its release are handed on (OnPress ...)
// to the guides' gesture (editor/window/GuideGesture.*), which moves it; the
// preview shows the pages without them.

#include <QObject>
#include <QWidget>
#include <functional>
#include <vector>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

class TGuideLine : public QWidget {
  Q_OBJECT
 public:
  TGuideLine(QWidget* page, bool vertical);
  bool Vertical() const { return vertical_; }
  // Stands at `at` on its page, `selected` or not, drawn one screen pixel wide
  // and grabbed over `grab` page pixels either side at `scale`.
  void Show(int at, bool selected, double scale);
  int At() const { return at_; }

  // At the pointer's page pixel on the line's page.
  std::function<void(QPoint onPage)> OnPress, OnMove, OnRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool vertical_;
  bool selected_ = false;
  bool pressed_ = false;
  int at_ = 0;
  int half_ = 2;  // page pixels of grab either side of the line
  int line_ = 1;  // page pixels of the line drawn
};

class TGuideLines : public QObject {
  Q_OBJECT
 public:
  TGuideLines(const TSkinDocument& document, const TPageControls& controls, QObject* parent);
  // The line of guide `index` of the working state, or nullptr.
  TGuideLine* Line(int index) const;
  // Shown anew (after a zoom); hidden in the preview.
  void Refresh();
  void SetPreviewing(bool on);

  // Handed a press on guide `index`, then its moves and its release, at page pixels.
  std::function<void(int index, QPoint onPage)> OnPress;
  std::function<void(QPoint onPage)> OnMove, OnRelease;

 private:
  const TSkinDocument& document_;
  const TPageControls& controls_;
  std::vector<TGuideLine*> lines_;
  bool previewing_ = false;
};

}  // namespace editor
