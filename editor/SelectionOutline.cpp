#include "editor/SelectionOutline.h"

#include "editor/EditorWindow.h"

namespace editor {

TSelectionOutline::TSelectionOutline(TEditorWindow& form) : QObject(&form), form_(form) {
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
  connect(&form.Document(), &TSkinDocument::SelectionChanged, this, &TSelectionOutline::Refresh);
  connect(&form.Document(), &TSkinDocument::Opened, this, &TSelectionOutline::Refresh);
  Refresh();
}

TSelectionOutline::~TSelectionOutline() {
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
  // The controls that show the selected thing: an element's copies, a
  // background, the two schedule lists or the player list. Each outline frames
  // its control, which stands where the document has the thing.
  const std::vector<QWidget*> targets = form_.ThingControls(form_.Document().Selected());
  for (std::size_t i = 0; i < outlines_.size(); ++i) {
    QWidget* onPage = nullptr;
    for (QWidget* target : targets)
      if (target->parentWidget() == pages_[i]) onPage = target;
    outlines_[i]->Follow(onPage);
  }
  emit Changed();
}

}  // namespace editor
