#pragma once
// "Raster": a grid of a step of 1 to 64 page pixels (8 at first) on the three
// element pages, shown while it is on; the pages' gesture snaps drags to it
// then (the keys still move by one pixel). Its switch and its step stand
// beside "Einrasten" and follow the working state, which a view keeper keeps
// per skin. The grid lies on each page's background, under the elements, and
// takes no mouse input.

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QSpinBox>
#include <array>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

class TPageGrid : public QObject {
  Q_OBJECT
 public:
  // The switch and the step are made on `window` at `at` (the switch's top-left corner).
  TPageGrid(TSkinDocument& document, const TPageControls& controls, QWidget& window, QPoint at);
  // Takes itself off the backgrounds, which may outlive it while the window goes.
  ~TPageGrid() override;
  QCheckBox* Switch() const { return switch_; }
  QSpinBox* Step() const { return step_; }
  // The drawn grid of element page `page` (0 to 2).
  QWidget* Overlay(int page) const { return overlays_.at(static_cast<std::size_t>(page)); }
  // The preview shows the pages as the host does: without the grid.
  void SetPreviewing(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show();
  TSkinDocument& document_;
  QCheckBox* switch_;
  QSpinBox* step_;
  std::array<QWidget*, 3> overlays_{};
  // Held, not looked up: a background may still resize while the window goes.
  std::array<QPointer<QWidget>, 3> backgrounds_;
  bool previewing_ = false;
};

}  // namespace editor
