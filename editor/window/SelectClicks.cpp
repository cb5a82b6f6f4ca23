// Selecting: the element clicks, the preview clicks, and what every press and
// click that selects a thing does in the document.

#include <algorithm>

#include "editor/window/EditorWindow.h"
#include "editor/views/TopBandViews.h"

namespace editor {

void TEditorWindow::SelectThing(int thing) {
  document_.SelectOnly(thing);
  if (!document_.HasGeometry(thing)) return;
  const QRect rect = document_.ThingRect(thing);
  for (const auto& [field, value] :
       {std::pair{TField::grossX, rect.width()}, std::pair{TField::grossY, rect.height()}}) {
    const vk::TSpinEdit* control = Field(field);
    const int shown = std::clamp(value, control->MinValue(), control->MaxValue());
    if (shown != value) WriteField(field, shown);
  }
}

void TEditorWindow::SelectElement(const skin::SkinElement& element) {
  SelectThing(element.Index);
  if (element.IsLabel()) return;  // "Sender" has no bitmaps: "Bildname" keeps its text
  document_.NameSelectionHint();
  std::vector<int> slotNumbers;
  for (int s = 0; s < element.StateCount; ++s) slotNumbers.push_back(element.FirstSlot + s);
  document_.RecheckPictures(slotNumbers);
}

void TEditorWindow::ToggleSelected(int thing) {
  std::vector<int> selection = document_.Selection();
  const bool onlyElements =
      std::all_of(selection.begin(), selection.end(), [](int s) { return skin::ElementByIndex(s) != nullptr; });
  if (!onlyElements) selection.clear();
  const auto found = std::find(selection.begin(), selection.end(), thing);
  if (found != selection.end())
    selection.erase(found);
  else
    selection.push_back(thing);
  document_.SetSelection(std::move(selection));
  document_.NameSelectionHint();
}

void TEditorWindow::ElementClick(const skin::SkinElement& element, QWidget*) {
  // The press selected already, unless it added to the selection or moved
  // several; the click is where a picture that cannot be loaded is reported.
  const bool keep = std::exchange(pressKeepsSelection_, false) || std::exchange(movedSincePress_, false);
  if (!keep) SelectElement(element);
  if (document_.Selection().size() > 1) return;
  if (element.IsLabel() || document_.PreviewElement() != &element) return;
  if (const std::optional<QString>& failed = topBand_->PreviewFailure()) Dialogs.ShowError(this, *failed);
}

void TEditorWindow::PreviewClick(skin::State state, QWidget*) {
  const skin::SkinElement* element = document_.SelectedElement();
  if (!element) return;
  const std::optional<int> slot = element->SlotOf(state);
  if (!slot) return;  // the label, or da of a three-state element
  document_.SetNamed({TNamed::Kind::Slot, *slot});
}

}  // namespace editor
