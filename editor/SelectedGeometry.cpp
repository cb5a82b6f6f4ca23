#include "editor/SelectedGeometry.h"

#include "app/Unit1.h"
#include "skin/SkinPaths.h"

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

std::optional<vk::EPictureError> ShowSelected(TForm1& form) {
  const skin::SkinElement* element = form.EditorState().SelectedElement();
  if (!element) {
    ShowSelectedGeometry(form);
    return std::nullopt;
  }
  vk::TImage* da = form.Preview(skin::State::Da);
  if (element->IsLabel()) {
    // "Sender" has no bitmaps: the previews keep what they showed.
    da->setVisible(false);
    ShowElementGeometry(form, *element);
    return std::nullopt;
  }
  // Every state shows its own picture or none: a failed one does not end the
  // previews, so none of them is left on the element shown before.
  skin::TEditorState& state = form.EditorState();  // the folder listings are kept there
  std::optional<vk::EPictureError> failed;
  QString failedName;
  for (skin::State s : skin::AllStates) {
    const std::optional<int> slot = element->SlotOf(s);
    if (!slot) continue;
    const QString& path = state.BitmapPath[static_cast<std::size_t>(*slot)];
    const QString file = skin::ResolveBitmapPath(state.SkinDir, path, state.FolderNames);
    try {
      form.Preview(s)->SetPicture(form.PictureCache().Load(file), file);
    } catch (const vk::EPictureError& error) {
      form.Preview(s)->SetPicture(QImage(), file);
      if (!failed) {
        failed = error;
        failedName = skin::FileNamePart(path);
      }
    }
  }
  // The pictures of the element shown before are let go.
  form.PictureCache().DropUnshown();
  da->setVisible(element->StateCount == 4);
  ShowElementGeometry(form, *element);
  form.BitmapName()->setText(failed                     ? failedName
                             : element->StateCount == 4 ? QStringLiteral("Einen von 4 Bilder auswählen.")
                                                        : QStringLiteral("Einen von 3 Bilder auswählen."));
  return failed;
}

}  // namespace editor
