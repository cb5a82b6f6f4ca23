#include "editor/views/SelectionOutline.h"

#include "editor/views/PagePicture.h"

namespace editor {

TSelectionOutline::TSelectionOutline(const TSkinDocument& document, const TPageControls& controls, QObject* parent)
    : QObject(parent), document_(document), controls_(controls) {
  pages_ = controls.Pages();
  for (std::size_t i = 0; i < pages_.size(); ++i) MakeOutline(i);
  connect(&document, &TSkinDocument::SelectionChanged, this, &TSelectionOutline::Refresh);
  connect(&document, &TSkinDocument::Opened, this, &TSelectionOutline::Refresh);
  Refresh();
}

TSelectionOutline::~TSelectionOutline() {
  for (const std::vector<vk::TOutline*>& page : outlines_)
    for (vk::TOutline* outline : page) {
      outline->OnTargetChanged = nullptr;
      outline->Follow(nullptr);
    }
}

vk::TOutline* TSelectionOutline::MakeOutline(std::size_t page) {
  static const std::array<const char*, 3> names{"OutlinePlayer", "OutlineSchedule", "OutlineDescription"};
  // In the page's scroll area, above the page: nothing on the page, list panels
  // included, is ever drawn over it. Zoomed, on the page (SetOnPages).
  auto* outline = new vk::TOutline(Layer(page));
  const std::size_t number = outlines_[page].size() + 1;
  outline->setObjectName(QString::fromUtf8(names[page]) + (number > 1 ? QString::number(number) : QString()));
  outline->setAccessibleName(QStringLiteral("Auswahlrahmen ") + pages_[page]->accessibleName());
  outline->OnTargetChanged = [this] { emit Changed(); };
  MarkPageOverlay(outline);
  outlines_[page].push_back(outline);
  return outline;
}

QWidget* TSelectionOutline::Layer(std::size_t page) const {
  return onPages_ ? pages_[page] : controls_.Notebook()->PageView(static_cast<int>(page))->InPlaceLayer();
}

std::vector<vk::TOutline*> TSelectionOutline::Framing(int page) const {
  std::vector<vk::TOutline*> framing;
  for (vk::TOutline* outline : outlines_.at(static_cast<std::size_t>(page)))
    if (outline->Target()) framing.push_back(outline);
  return framing;
}

void TSelectionOutline::SetOnPages(bool onPages) {
  // A magnified page is drawn apart from the notebook: the outlines go with
  // it, as the page's last children, to be magnified too.
  onPages_ = onPages;
  for (std::size_t i = 0; i < outlines_.size(); ++i) {
    QWidget* layer = Layer(i);
    for (vk::TOutline* outline : outlines_[i])
      if (outline->parentWidget() != layer) outline->setParent(layer);
  }
  Refresh();
}

void TSelectionOutline::Refresh() {
  // The controls that show each selected thing: an element's copies, a
  // background, the two schedule lists or the player list. Each outline frames
  // its control, which stands where the document has the thing.
  const std::vector<int>& selection = document_.Selection();
  for (std::size_t i = 0; i < outlines_.size(); ++i) {
    std::vector<std::pair<int, QWidget*>> onPage;
    for (int thing : selection)
      for (QWidget* target : controls_.ThingControls(thing))
        if (target->parentWidget() == pages_[i]) onPage.emplace_back(thing, target);
    while (outlines_[i].size() < onPage.size()) MakeOutline(i);
    for (std::size_t k = 0; k < outlines_[i].size(); ++k) {
      vk::TOutline* outline = outlines_[i][k];
      // Solid: the first selected, the reference of an alignment of several.
      outline->SetSolid(k < onPage.size() && selection.size() > 1 && onPage[k].first == selection.front());
      outline->Follow(k < onPage.size() ? onPage[k].second : nullptr);
    }
  }
  emit Changed();
}

}  // namespace editor
