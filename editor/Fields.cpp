#include "app/Unit1.h"
#include "editor/SelectionTargets.h"

namespace {

enum class Property { Width, Height, Left, Top };

// The four fields share this: the value is read once, as the field shows it
// (typed text included, unclamped), and written into every control the current
// selection names. Nothing is checked, so an emptied field makes a thing 0 wide.
void WriteField(TForm1& form, const vk::TSpinEdit& field, Property property) {
  const int value = field.Value();
  // The four properties are listed in the order of the history's fields.
  const auto historyField = static_cast<editor::TField>(property);
  form.EditHistory().FieldRan(historyField, value);
  // Undo and redo put the geometry back themselves.
  if (form.EditHistory().Restoring()) return;
  if (!form.EditorState().HasSelection()) return;
  const int index = form.EditorState().Selection;
  const bool size = property == Property::Width || property == Property::Height;
  const std::vector<QWidget*> targets = size ? editor::SizeTargets(form, index) : editor::PositionTargets(form, index);
  // Only a change that becomes a step of its own needs the geometry it replaces.
  const bool recorded = form.EditHistory().RecordsFields();
  const editor::TSkinPart before = recorded ? editor::Capture(form, targets) : editor::TSkinPart{};
  for (QWidget* control : targets) {
    switch (property) {
      case Property::Width:
        editor::SetWidth(control, value);
        break;
      case Property::Height:
        editor::SetHeight(control, value);
        break;
      case Property::Left:
        editor::SetLeft(control, value);
        break;
      case Property::Top:
        editor::SetTop(control, value);
        break;
    }
  }
  if (recorded) form.EditHistory().FieldWrote(historyField, index, before);
}

}  // namespace

void TForm1::grossXChange(QWidget*) { WriteField(*this, *grossX, Property::Width); }
void TForm1::grossYChange(QWidget*) { WriteField(*this, *grossY, Property::Height); }
void TForm1::PositionXChange(QWidget*) { WriteField(*this, *PositionX, Property::Left); }
void TForm1::PositionYChange(QWidget*) { WriteField(*this, *PositionY, Property::Top); }
