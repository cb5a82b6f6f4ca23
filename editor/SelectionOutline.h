#pragma once
// The selected thing, outlined on every page where it stands: an element's
// copies, the selected page background, the selected list panels. One outline
// per page follows the control the size fields write on that page, so it moves
// and resizes with every drag step, field change or undo, and vanishes when
// nothing is selected. The outline only shows; nothing reads or saves it.

#include <QObject>
#include <array>

#include "toolkit/TOutline.h"

namespace editor {

class TEditorWindow;

class TSelectionOutline : public QObject {
  Q_OBJECT
 public:
  explicit TSelectionOutline(TEditorWindow& form);
  ~TSelectionOutline() override;

  // The outline on the page of Player, Schedule and Description (0, 1, 2).
  vk::TOutline* OnPage(int page) const { return outlines_.at(static_cast<std::size_t>(page)); }
  // Follows the current selection; runs by itself whenever the selection changes.
  void Refresh();
  // The outlines on the pages themselves (zoomed) or in the notebook (100 %).
  void SetOnPages(bool onPages);

 signals:
  // The selection changed, or the selected thing moved or was resized.
  void Changed();

 private:
  TEditorWindow& form_;
  std::array<QWidget*, 3> pages_{};
  std::array<vk::TOutline*, 3> outlines_{};
};

}  // namespace editor
