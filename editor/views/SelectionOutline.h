#pragma once
// The selected thing, outlined on every page where it stands: an element's
// copies, the selected page background, the selected list panels. One outline
// per page follows the control the size fields write on that page, so it moves
// and resizes with every drag step, field change or undo, and vanishes when
// nothing is selected. The outline only shows; nothing reads or saves it.

#include <QObject>
#include <array>
#include <vector>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"
#include "toolkit/TOutline.h"

namespace editor {

class TSelectionOutline : public QObject {
  Q_OBJECT
 public:
  TSelectionOutline(const TSkinDocument& document, const TPageControls& controls, QObject* parent);
  ~TSelectionOutline() override;

  // The outline of the first selected thing on the page of Player, Schedule and
  // Description (0, 1, 2); with several selected, each has one more, and the
  // first one, the reference for alignment, is solid.
  vk::TOutline* OnPage(int page) const { return outlines_.at(static_cast<std::size_t>(page)).front(); }
  // Every outline of a page that frames something, the first selected first.
  std::vector<vk::TOutline*> Framing(int page) const;
  // Follows the current selection; runs by itself whenever the selection changes.
  void Refresh();
  // The outlines on the pages themselves (zoomed) or above them in their
  // scroll areas (100 %).
  void SetOnPages(bool onPages);

 signals:
  // The selection changed, or the selected thing moved or was resized.
  void Changed();

 private:
  const TSkinDocument& document_;
  const TPageControls& controls_;
  std::array<QWidget*, 3> pages_{};
  vk::TOutline* MakeOutline(std::size_t page);
  // Where the outlines of a page are drawn.
  QWidget* Layer(std::size_t page) const;
  std::array<std::vector<vk::TOutline*>, 3> outlines_{};
  bool onPages_ = false;
};

}  // namespace editor
