#pragma once
// One undo step per kind of edit. Each step holds the touched part of the skin
// and the top band before and after the edit; undo puts back the one, redo the
// other. The edit itself has already been done when its step is pushed, so the
// first redo, which the stack runs on push, changes nothing.

#include <QUndoCommand>

#include "editor/EditHistory.h"

namespace editor {

class TEditCommand : public QUndoCommand {
 public:
  TEditCommand(TEditHistory& history, const QString& text, TSkinPart before, TViewState viewBefore, TSkinPart after,
               TViewState viewAfter);
  void undo() override;
  void redo() override;

 protected:
  TEditHistory& history_;
  TSkinPart before_, after_;
  TViewState viewBefore_, viewAfter_;

 private:
  bool pushed_ = false;
};

// A whole drag of an element or a list panel, from press to release.
class TDragCommand : public TEditCommand {
 public:
  TDragCommand(TEditHistory& history, int selectionIndex, TSkinPart before, TViewState viewBefore, TSkinPart after,
               TViewState viewAfter);
};

// A change of one number field on one thing. Further changes of the same field
// on the same thing (arrow clicks, arrow keys, typed digits) merge into it; when
// they lead back to where it began, the step goes away.
class TFieldCommand : public TEditCommand {
 public:
  TFieldCommand(TEditHistory& history, TField field, int selectionIndex, TSkinPart before, TViewState viewBefore,
                TSkinPart after, TViewState viewAfter);
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  TField field_;
  int thing_;
};

// A state bitmap of an element replaced: its slot, and for up the pictures and
// sizes of its page images.
class TReplaceStateCommand : public TEditCommand {
 public:
  TReplaceStateCommand(TEditHistory& history, int selectionIndex, const QString& stateName, TSkinPart before,
                       TViewState viewBefore, TSkinPart after, TViewState viewAfter);
};

// A fixed bitmap replaced: a player-view piece, a list header or tile, a page background.
class TReplaceFixedCommand : public TEditCommand {
 public:
  TReplaceFixedCommand(TEditHistory& history, int slot, TSkinPart before, TViewState viewBefore, TSkinPart after,
                       TViewState viewAfter);
};

}  // namespace editor
