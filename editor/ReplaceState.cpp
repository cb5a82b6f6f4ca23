#include "app/Unit1.h"
#include "editor/BitmapChoice.h"
#include "skin/SkinPaths.h"

namespace {

// These two keep the size they have in the skin whatever the new bitmap's size.
bool KeepsSizeOnNewUp(const skin::SkinElement& element) {
  return element.Section == "btn_goweb_player" || element.Section == "btn_goweb_description";
}

}  // namespace

void TForm1::PreviewDblClick(skin::State state, QWidget*) {
  const skin::SkinElement* element = State.SelectedElement();
  if (!element) return;
  const std::optional<int> slot = element->SlotOf(state);
  if (!slot) return;  // the label, or da of a three-state element: no dialog

  // The bitmap is loaded before anything is stored, so a file the editor cannot
  // show never reaches the slot and so never the saved skin.
  const std::optional<editor::BitmapChoice> choice = editor::ChooseBitmap(*this);
  if (!choice) return;
  editor::TReplacementRecord record(*this, element->Index, *slot, QString::fromUtf8(skin::StateName(state)));

  State.BitmapPath[static_cast<std::size_t>(*slot)] = choice->Path;
  Preview(state)->SetPicture(choice->Picture, choice->File);

  if (state == skin::State::Up) {
    // The pages show the up bitmap; each copy takes the new size where it stands.
    for (skin::Page page : skin::AllPages) {
      vk::TImage* image = PageImageAsImage(*element, page);
      if (!image) continue;
      image->SetPicture(choice->Picture, choice->File);
      if (!KeepsSizeOnNewUp(*element)) image->resize(choice->Picture.size());
    }
  }

  edit1->setText(skin::FileNamePart(choice->Path));

  if (state == skin::State::Up) {
    QWidget* lead = LeadImage(*element);
    PositionX->SetValue(lead->x());
    PositionY->SetValue(lead->y());
    grossX->SetValue(lead->width());
    grossY->SetValue(lead->height());
  }
  record.Done();
}
