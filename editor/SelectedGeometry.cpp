#include "editor/SelectedGeometry.h"

#include "app/Unit1.h"

namespace editor {

void ShowElementGeometry(TForm1& form, const skin::SkinElement& element) {
  // Each write that changes a field writes it back into all copies, which
  // already share it.
  QWidget* lead = form.LeadImage(element);
  form.Field(editor::TField::PositionX)->SetValue(lead->x());
  form.Field(editor::TField::PositionY)->SetValue(lead->y());
  form.Field(editor::TField::grossX)->SetValue(lead->width());
  form.Field(editor::TField::grossY)->SetValue(lead->height());
}

void ShowSelectedGeometry(TForm1& form) {
  const int index = form.EditorState().Selection;
  if (const skin::SkinElement* element = skin::ElementByIndex(index)) return ShowElementGeometry(form, *element);
  QWidget* shown = nullptr;
  switch (index) {
    case skin::SelPlayerBackground:
    case skin::SelScheduleBackground:
    case skin::SelDescriptionBackground: {
      // A page background has a size only.
      QWidget* background = form.PageBackground(index);
      form.Field(editor::TField::grossX)->SetValue(background->width());
      form.Field(editor::TField::grossY)->SetValue(background->height());
      return;
    }
    case skin::SelScheduleLists:
      shown = form.ListPanel(skin::Page::Schedule);
      break;
    case skin::SelPlayerList:
      shown = form.ListPanel(skin::Page::Player);
      break;
    default:
      return;
  }
  form.Field(editor::TField::PositionX)->SetValue(shown->x());
  form.Field(editor::TField::PositionY)->SetValue(shown->y());
  form.Field(editor::TField::grossX)->SetValue(shown->width());
  form.Field(editor::TField::grossY)->SetValue(shown->height());
}

}  // namespace editor
