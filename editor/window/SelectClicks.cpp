// Selecting: the element clicks, the preview clicks, what every press and
// click that selects a thing does in the document, and the window's side of
// the actions on the selection (editor/window/SelectionActions.*).

#include <algorithm>

#include "editor/views/PageZoom.h"
#include "editor/views/TopBandViews.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/PageGesture.h"
#include "editor/window/SelectionActions.h"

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
  document_.NameSelectionHint();
  std::vector<int> slotNumbers;
  for (int s = 0; s < element.StateCount; ++s) slotNumbers.push_back(element.FirstSlot + s);
  document_.RecheckPictures(slotNumbers);
}

void TEditorWindow::ElementClick(const skin::SkinElement& element, QWidget*) {
  // The press selected already, unless it added to the selection or moved
  // several; the click is where a picture that cannot be loaded is reported.
  const bool keep = gesture_->TakeClickKeepsSelection();
  if (!keep) SelectElement(element);
  if (document_.Selection().size() > 1) return;
  if (element.IsLabel() || document_.PreviewElement() != &element) return;
  if (const std::optional<QString>& failed = topBand_->PreviewFailure()) Dialogs.ShowError(this, *failed);
}

void TEditorWindow::PreviewClick(skin::State state, QWidget*) {
  const skin::SkinElement* element = document_.SelectedElement();
  if (!element) return;
  const std::optional<int> slot = element->SlotOf(state);
  if (!slot) return;  // the label, or da of a three-state element
  document_.SetNamed({TNamed::Kind::Slot, *slot});
}

// ---- The actions on the selection as a whole ----

void TEditorWindow::BindSelectionActions() {
  TSelectionActions::TWindowSide side;
  side.Busy = [this] { return !MayEdit(); };
  side.ShownPage = [this] { return TabbedNotebook1->PageIndex(); };
  side.RevealSelection = [this] { RevealSelection(); };
  side.ReplaceState = [this](skin::State state) { PreviewDblClick(state, Preview(state)); };
  side.ReplaceFixed = [this](int slot, QWidget* at) { FixedBitmapDblClick(slot, at); };
  side.OpenInImageProgram = [this](const QString& file) { OpenInImageProgram(file); };
  side.FitPage = [this] { PageZoom->FitShownPage(); };
  selectionActions_ = std::make_unique<TSelectionActions>(document_, this, std::move(side), *actions_);
}

void TEditorWindow::ShowContextMenu(QWidget* at, QPoint local, std::optional<skin::State> state) {
  selectionActions_->ShowContextMenu(at, local, state);
}

void TEditorWindow::ShowFixedContextMenu(int slot, QWidget* at, QPoint local) {
  selectionActions_->ShowFixedContextMenu(slot, at, local);
}

QMenu* TEditorWindow::ContextMenu() const { return selectionActions_ ? selectionActions_->ContextMenu() : nullptr; }

const std::vector<QAction*>& TEditorWindow::ArrangeActionList() const { return selectionActions_->ArrangeActionList(); }

QAction* TEditorWindow::SelectAllAction() const { return selectionActions_->SelectAllAction(); }

void TEditorWindow::RevealSelection() {
  const int shown = TabbedNotebook1->PageIndex();
  if (!document_.HasSelection() || shown < 0 || shown >= TabbedNotebook1->PageCount()) return;
  QWidget* page = TabbedNotebook1->Page(shown);
  // The copy on the page in front; a thing that has none there stays unseen.
  for (QWidget* control : ThingControls(document_.Selected()))
    if (control->parentWidget() == page) return TabbedNotebook1->PageView(shown)->Reveal(control->geometry());
}

}  // namespace editor
