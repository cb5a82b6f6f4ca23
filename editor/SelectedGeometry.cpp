#include "editor/SelectedGeometry.h"

#include "app/Unit1.h"

namespace editor {

void ShowElementGeometry(TForm1& form, const skin::SkinElement& element) {
  // Each write that changes a field writes it back into all copies, which
  // already share it.
  QWidget* lead = form.LeadImage(element);
  form.PositionX->SetValue(lead->x());
  form.PositionY->SetValue(lead->y());
  form.grossX->SetValue(lead->width());
  form.grossY->SetValue(lead->height());
}

void ShowSelectedGeometry(TForm1& form) {
  const int index = form.State.Selection;
  if (const skin::SkinElement* element = skin::ElementByIndex(index)) return ShowElementGeometry(form, *element);
  QWidget* shown = nullptr;
  switch (index) {
    case skin::SelPlayerBackground:
    case skin::SelScheduleBackground:
    case skin::SelDescriptionBackground: {
      // A page background has a size only.
      QWidget* background = form.PageBackground(index);
      form.grossX->SetValue(background->width());
      form.grossY->SetValue(background->height());
      return;
    }
    case skin::SelScheduleLists: shown = form.ListSchedule; break;
    case skin::SelPlayerList: shown = form.ListPlayer; break;
    default: return;
  }
  form.PositionX->SetValue(shown->x());
  form.PositionY->SetValue(shown->y());
  form.grossX->SetValue(shown->width());
  form.grossY->SetValue(shown->height());
}

}  // namespace editor
