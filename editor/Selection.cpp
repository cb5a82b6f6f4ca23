#include "app/Unit1.h"
#include "editor/SelectedGeometry.h"
#include "skin/SkinPaths.h"
#include "toolkit/PictureLoader.h"

void TForm1::ElementClick(const skin::SkinElement& element, QWidget*) {
  // Selected first, so that the field writes reach this element. The press
  // showed the same already; the click is where a picture that cannot be
  // loaded is reported.
  State.Select(element.Index);
  if (const std::optional<vk::EPictureError> failed = editor::ShowSelected(*this))
    Dialogs.ShowError(this, failed->Message());
}

void TForm1::PreviewClick(skin::State state, QWidget*) {
  const skin::SkinElement* element = State.SelectedElement();
  if (!element) return;
  const std::optional<int> slot = element->SlotOf(state);
  if (!slot) return;  // the label, or da of a three-state element
  edit1->setText(skin::FileNamePart(State.BitmapPath[static_cast<std::size_t>(*slot)]));
}
