#include "app/Unit1.h"
#include "editor/SelectedGeometry.h"
#include "skin/SkinPaths.h"
#include "toolkit/PictureLoader.h"

void TForm1::ElementClick(const skin::SkinElement& element, QWidget*) {
  // Selected first, so that the field writes below reach this element.
  State.Select(element.Index);

  if (element.IsLabel()) {
    // "Sender" has no bitmaps: the previews keep what they showed.
    Image01da->setVisible(false);
    editor::ShowElementGeometry(*this, element);
    return;
  }

  // A preview that cannot be loaded ends the previews there: those before it
  // already show this element, the rest keep what they showed. The fields
  // still show this element, so that they never move it from another's place.
  try {
    for (skin::State state : skin::AllStates) {
      const std::optional<int> slot = element.SlotOf(state);
      if (!slot) continue;
      Preview(state)->SetPicture(Pictures.Load(skin::ResolveBitmapPath(
          State.SkinDir, State.BitmapPath[static_cast<std::size_t>(*slot)], State.FolderNames)));
    }
  } catch (const vk::EPictureError& error) {
    Pictures.DropUnshown();
    editor::ShowElementGeometry(*this, element);
    Dialogs.ShowError(this, error.Message());
    return;
  }
  // The pictures of the element shown before are let go.
  Pictures.DropUnshown();
  Image01da->setVisible(element.StateCount == 4);

  editor::ShowElementGeometry(*this, element);
  edit1->setText(element.StateCount == 4 ? QStringLiteral("Einen von 4 Bilder auswählen.")
                                         : QStringLiteral("Einen von 3 Bilder auswählen."));
}

void TForm1::PreviewClick(skin::State state, QWidget*) {
  const skin::SkinElement* element = State.SelectedElement();
  if (!element) return;
  const std::optional<int> slot = element->SlotOf(state);
  if (!slot) return;  // the label, or da of a three-state element
  edit1->setText(skin::FileNamePart(State.BitmapPath[static_cast<std::size_t>(*slot)]));
}
