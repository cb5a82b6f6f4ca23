#include "editor/SelectionOutline.h"

#include "app/Unit1.h"
#include "editor/SelectionTargets.h"

namespace editor {

TSelectionOutline::TSelectionOutline(TForm1& form) : QObject(&form), form_(form) {
  pages_ = form.Pages();
  const std::array<const char*, 3> names{"OutlinePlayer", "OutlineSchedule", "OutlineDescription"};
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // Above the page, on the sheet that holds it (and is magnified with it):
    // nothing on the page, list panels included, is ever drawn over it.
    auto* outline = new vk::TOutline(pages_[i]->parentWidget());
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
