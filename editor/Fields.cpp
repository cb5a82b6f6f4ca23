// The four number fields. Each change of a field's value (an arrow, a typed
// digit, a key on a page) becomes one edit of the selected thing in the
// document; the fields themselves only show what the document holds.

#include "editor/EditorWindow.h"
#include "editor/TopBandViews.h"

namespace editor {

void TEditorWindow::WriteField(TField field, int value) {
  // The fields being set from the document write nothing back.
  if (topBand_ && topBand_->Showing()) return;
  EditField(field, value);
  // A value the document did not take (nothing selected, a background's place,
  // a size beyond what a control holds) does not stay in the field.
  if (topBand_) topBand_->ShowFields();
}

void TEditorWindow::EditField(TField field, int value) {
  TSkinDocument& document = document_;
  const int thing = document.Selected();
  if (!document.HasGeometry(thing)) return;
  const bool size = field == TField::grossX || field == TField::grossY;
  // A page background has no place of its own: it always stands at its page's corner.
  if (!size && !document.HasPlace(thing)) return;
  QRect rect = document.ThingRect(thing);
  // Qt keeps a rectangle's size when it moves and its place when it resizes,
  // which is what the classic toolkit's Left/Top/Width/Height setters do.
  switch (field) {
    case TField::grossX:
      rect.setWidth(value);
      break;
    case TField::grossY:
      rect.setHeight(value);
      break;
    case TField::PositionX:
      rect.moveLeft(value);
      break;
    case TField::PositionY:
      rect.moveTop(value);
      break;
  }
  // During a drag (a key pressed while the button is held) the drag's step takes it.
  if (IsDragging()) return document.SetThingRect(thing, rect);
  const TDocumentPart before = Capture(document, GeometryThings(thing));
  document.SetThingRect(thing, rect);
  TDocumentPart after = CaptureLike(document, before);
  if (after.SameSkin(before)) return;
  document.UndoStack().push(new TFieldCommand(document, field, thing, before, std::move(after), true));
}

// The value as the field shows it, typed text included (unclamped); an emptied
// field reads as its minimum.
void TEditorWindow::grossXChange(QWidget*) { WriteField(TField::grossX, grossX->Value()); }
void TEditorWindow::grossYChange(QWidget*) { WriteField(TField::grossY, grossY->Value()); }
void TEditorWindow::PositionXChange(QWidget*) { WriteField(TField::PositionX, PositionX->Value()); }
void TEditorWindow::PositionYChange(QWidget*) { WriteField(TField::PositionY, PositionY->Value()); }

}  // namespace editor
