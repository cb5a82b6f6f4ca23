/*
 * Turns finished edits into steps for Qt's undo stack. The derived constructors only word the
 * step's text; the snapshots of skin part and view go on to the base class, whose undo and redo
 * hand one pair of them to the history's Restore. The history is held by reference, so it must
 * outlive the steps. Field changes alone can merge, through an id and mergeWith.
 */
#include "editor/UndoCommands.h"

#include "skin/Catalogue.h"

namespace editor {

TEditCommand::TEditCommand(TEditHistory& history, const QString& text, TSkinPart before, TViewState viewBefore,
                           TSkinPart after, TViewState viewAfter)
    : QUndoCommand(text),
      history_(history),
      before_(std::move(before)),
      after_(std::move(after)),
      viewBefore_(std::move(viewBefore)),
      viewAfter_(std::move(viewAfter)) {}

void TEditCommand::undo() { history_.Restore(before_, viewBefore_); }

// QUndoStack calls this once from push and again after each undo; only the later calls restore.
void TEditCommand::redo() {
  if (!pushed_) {
    pushed_ = true;  // the edit is already done
    return;
  }
  history_.Restore(after_, viewAfter_);
}

TDragCommand::TDragCommand(TEditHistory& history, int selectionIndex, TSkinPart before, TViewState viewBefore,
                           TSkinPart after, TViewState viewAfter)
    : TEditCommand(history, QStringLiteral("%1 verschieben").arg(ThingName(selectionIndex)), std::move(before),
                   std::move(viewBefore), std::move(after), std::move(viewAfter)) {}

namespace {

QString FieldStepText(TField field, int selectionIndex) {
  const QString thing = ThingName(selectionIndex);
  switch (field) {
    case TField::grossX:
      return QStringLiteral("Breite von %1 ändern").arg(thing);
    case TField::grossY:
      return QStringLiteral("Höhe von %1 ändern").arg(thing);
    // Both coordinates share the wording below, the same as a drag's.
    case TField::PositionX:
    case TField::PositionY:
      break;
  }
  return QStringLiteral("%1 verschieben").arg(thing);
}

}  // namespace

TFieldCommand::TFieldCommand(TEditHistory& history, TField field, int selectionIndex, TSkinPart before,
                             TViewState viewBefore, TSkinPart after, TViewState viewAfter)
    : TEditCommand(history, FieldStepText(field, selectionIndex), std::move(before), std::move(viewBefore),
                   std::move(after), std::move(viewAfter)),
      field_(field),
      thing_(selectionIndex) {}

// One id per field; the thing is compared in mergeWith.
int TFieldCommand::id() const { return 0x4600 + static_cast<int>(field_); }

// The stack offers a newly pushed step here when its id equals the top step's. Refusing keeps two
// steps, as when the same field is changed on another thing.
bool TFieldCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const TFieldCommand*>(other);
  if (!next || next->field_ != field_ || next->thing_ != thing_) return false;
  // before_ stays, so one undo spans the whole run: widths 64 to 65, then 65 to 66, become 64 to
  // 66.
  after_ = next->after_;
  viewAfter_ = next->viewAfter_;
  // Going 64, 65, 64 makes both parts equal, and the stack drops an obsolete step. The views are
  // not compared.
  setObsolete(after_ == before_);
  return true;
}

TReplaceStateCommand::TReplaceStateCommand(TEditHistory& history, int selectionIndex, const QString& stateName,
                                           TSkinPart before, TViewState viewBefore, TSkinPart after,
                                           TViewState viewAfter)
    : TEditCommand(history, QStringLiteral("Bild %1 von %2 ersetzen").arg(stateName, ThingName(selectionIndex)),
                   std::move(before), std::move(viewBefore), std::move(after), std::move(viewAfter)) {}

namespace {

// A slot not in the table gives an empty role.
QString FixedRole(int slot) {
  for (const skin::FixedSlot& fixed : skin::FixedSlots)
    if (fixed.Slot == slot) return QString::fromUtf8(fixed.Role);
  return QString();
}

}  // namespace

TReplaceFixedCommand::TReplaceFixedCommand(TEditHistory& history, int slot, TSkinPart before, TViewState viewBefore,
                                           TSkinPart after, TViewState viewAfter)
    : TEditCommand(history, QStringLiteral("%1 ersetzen").arg(FixedRole(slot)), std::move(before),
                   std::move(viewBefore), std::move(after), std::move(viewAfter)) {}

}  // namespace editor
