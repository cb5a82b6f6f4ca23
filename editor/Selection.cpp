// Selecting: the element clicks, the preview clicks, and what every press and
// click that selects a thing does in the document.

#include <algorithm>

#include "editor/EditorWindow.h"
#include "editor/TopBandViews.h"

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
  document_.SetNamed({TNamed::Kind::Hint, element.Index});
  std::vector<int> slotNumbers;
  for (int s = 0; s < element.StateCount; ++s) slotNumbers.push_back(element.FirstSlot + s);
  document_.RecheckPictures(slotNumbers);
}

void TEditorWindow::ElementClick(const skin::SkinElement& element, QWidget*) {
  // The press selected already; the click is where a picture that cannot be
  // loaded is reported.
  SelectElement(element);
  if (element.IsLabel() || document_.PreviewElement() != &element) return;
  if (const std::optional<vk::EPictureError>& failed = topBand_->PreviewFailure())
    Dialogs.ShowError(this, failed->Message());
}

void TEditorWindow::PreviewClick(skin::State state, QWidget*) {
  const skin::SkinElement* element = document_.SelectedElement();
  if (!element) return;
  const std::optional<int> slot = element->SlotOf(state);
  if (!slot) return;  // the label, or da of a three-state element
  document_.SetNamed({TNamed::Kind::Slot, *slot});
}

}  // namespace editor
