// The four number fields. Each change of a field's value (an arrow, a typed
// number, a key on a page) becomes one edit of the selected things in the
// document; the fields themselves only show what the document holds.

#include <algorithm>

#include "editor/document/PushEdit.h"
#include "editor/views/TopBandViews.h"
#include "editor/window/EditorWindow.h"

namespace editor {
namespace {

bool IsSize(TField field) { return field == TField::grossX || field == TField::grossY; }

}  // namespace

std::vector<int> TEditorWindow::FieldThings(TField field) const {
  std::vector<int> things;
  for (int thing : document_.Selection())
    // A page background has no place of its own: it always stands at its page's corner.
    // A locked element shows its values and keeps them.
    if (document_.HasGeometry(thing) && (IsSize(field) || document_.HasPlace(thing)) &&
        !document_.Working().IsLocked(thing))
      things.push_back(thing);
  return things;
}

void TEditorWindow::WriteField(TField field, int value) {
  // The fields being set from the document write nothing back.
  if (topBand_ && topBand_->Showing()) return;
  EditThings(field, [&](const QRect&) { return value; });
  // A value the document did not take (nothing selected, a background's place,
  // a size beyond what a control holds) does not stay in the field.
  if (topBand_) topBand_->ShowFields();
}

void TEditorWindow::StepField(TField field, int delta) {
  // Each thing steps from its own value, within the field's limits, as its arrows do.
  const vk::TSpinEdit* control = Field(field);
  EditThings(field, [&](const QRect& rect) {
    const long long next = static_cast<long long>(PropertyOf(field, rect)) + delta;
    return static_cast<int>(std::clamp<long long>(next, control->MinValue(), control->MaxValue()));
  });
  if (topBand_) topBand_->ShowFields();
}

void TEditorWindow::EditThings(TField field, const std::function<int(const QRect&)>& valueFor) {
  const std::vector<int> things = FieldThings(field);
  if (things.empty()) return;
  const auto change = [&] {
    for (int thing : things) {
      const QRect rect = document_.ThingRect(thing);
      document_.SetThingRect(thing, WithProperty(field, rect, valueFor(rect)));
    }
  };
  // During a drag (a key pressed while the button is held) the drag's step takes it.
  if (IsDragging()) return change();
  PushFieldEdit(document_, field, things, change);
}

// The value as the field shows it, typed text included (unclamped); an emptied
// field reads as its minimum.
void TEditorWindow::grossXChange(QWidget*) { WriteField(TField::grossX, grossX->Value()); }
void TEditorWindow::grossYChange(QWidget*) { WriteField(TField::grossY, grossY->Value()); }
void TEditorWindow::PositionXChange(QWidget*) { WriteField(TField::PositionX, PositionX->Value()); }
void TEditorWindow::PositionYChange(QWidget*) { WriteField(TField::PositionY, PositionY->Value()); }

}  // namespace editor
