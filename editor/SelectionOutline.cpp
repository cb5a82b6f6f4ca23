#include "editor/SelectionOutline.h"

#include "app/Unit1.h"
#include "editor/SelectionTargets.h"

namespace editor {

TSelectionOutline::TSelectionOutline(TForm1& form) : QObject(&form), form_(form) {
  pages_ = form.Pages();
  const std::array<const char*, 3> names{"OutlinePlayer", "OutlineSchedule", "OutlineDescription"};
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // In the notebook, above the page: nothing on the page, list panels
    // included, is ever drawn over it. Zoomed, on the page (SetOnPages).
    auto* outline = new vk::TOutline(form.Notebook());
    outline->setObjectName(names[i]);
    outline->setAccessibleName(QStringLiteral("Auswahlrahmen ") + pages_[i]->accessibleName());
    outline->OnTargetChanged = [this] { emit Changed(); };
    outlines_[i] = outline;
  }
  form.EditorState().OnSelectionChange = [this] { Refresh(); };
  Refresh();
}

TSelectionOutline::~TSelectionOutline() {
  form_.EditorState().OnSelectionChange = nullptr;
  for (vk::TOutline* outline : outlines_) {
    outline->OnTargetChanged = nullptr;
    outline->Follow(nullptr);
  }
}

void TSelectionOutline::SetOnPages(bool onPages) {
  // A magnified page is drawn apart from the notebook: the outline goes with
  // it, as the page's last child, to be magnified too.
  for (std::size_t i = 0; i < outlines_.size(); ++i) {
    QWidget* layer = onPages ? pages_[i] : static_cast<QWidget*>(form_.Notebook());
    if (outlines_[i]->parentWidget() != layer) outlines_[i]->setParent(layer);
  }
  Refresh();
}

void TSelectionOutline::Refresh() {
  // The controls the size fields write are the selected thing itself: an
  // element's copies, a background, the two schedule lists or the player list.
  const std::vector<QWidget*> targets =
      form_.EditorState().HasSelection() ? SizeTargets(form_, form_.EditorState().Selection) : std::vector<QWidget*>{};
  for (std::size_t i = 0; i < outlines_.size(); ++i) {
    QWidget* onPage = nullptr;
    for (QWidget* target : targets)
      if (target->parentWidget() == pages_[i]) onPage = target;
    outlines_[i]->Follow(onPage);
  }
  emit Changed();
}

}  // namespace editor
