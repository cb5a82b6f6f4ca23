// The undo steps on the document alone: a field's changes merge into one step
// only for the same field on the same things, a step puts the schedule lists
// back before the player list, and Now() follows every edit, undo and redo.

#include <QUndoStack>
#include <vector>

#include "OpenedDocument.h"
#include "editor/document/DocumentCommands.h"
#include "editor/document/PushEdit.h"

namespace documenttest {
namespace {

using editor::TDocumentPart;
using editor::TField;

class DocumentCommands : public OpenedDocument {
 protected:
  // Sets `field` of `things` to `value` and pushes the field's step, as the
  // number fields do, through the one routine that pushes a field's edits.
  void EditField(TField field, const std::vector<int>& things, int value) {
    editor::PushFieldEdit(Document, field, things, [&] {
      for (int thing : things)
        Document.SetThingRect(thing, editor::WithProperty(field, Document.ThingRect(thing), value));
    });
  }
  QUndoStack& Stack() { return Document.UndoStack(); }
};

// A second change of the same field on the same things merges into the first
// step (one undo goes back before both); another field or other things make a
// step of their own; a change back to where the step began takes the step away.
TEST_F(DocumentCommands, AFieldStepMergesOnlyTheSameFieldOnTheSameThings) {
  const int a = ElementA(), b = ElementB();
  struct Row {
    const char* What;
    TField Field;
    std::vector<int> Things;
    int Value;  // as an offset from a's left or top, or a width
    int Steps;  // on the stack after the second change
  };
  const Row rows[] = {
      {"the same field on the same thing", TField::PositionX, {a}, 9, 1},
      {"back to where the step began", TField::PositionX, {a}, 0, 0},
      {"another field on the same thing", TField::PositionY, {a}, 9, 2},
      {"another field of the size", TField::grossX, {a}, 9, 2},
      {"the same field on another thing", TField::PositionX, {b}, 9, 2},
      {"the same field on more things", TField::PositionX, {a, b}, 9, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    Reopen();
    const auto opened = Document.Now();
    const QRect start = Document.ThingRect(a);
    EditField(TField::PositionX, {a}, start.x() + 5);
    const int base = row.Field == TField::PositionY ? start.y() : row.Field == TField::grossX ? 0 : start.x();
    EditField(row.Field, row.Things, base + row.Value);
    const auto edited = Document.Now();
    ASSERT_EQ(Stack().count(), row.Steps);
    EXPECT_EQ(Stack().isClean(), row.Steps == 0);

    // Every step undone: the skin as opened; every step redone: as edited.
    while (Stack().canUndo()) Stack().undo();
    EXPECT_TRUE(Held(Document.Now()) == Held(opened));
    EXPECT_TRUE(Stack().isClean());
    while (Stack().canRedo()) Stack().redo();
    EXPECT_TRUE(Held(Document.Now()) == Held(edited));
  }
}

// The schedule lists take the player list along, so a step that moved them
// holds the player list too and puts the lists back first: the player list
// then stands where it stood before, at a place of its own if it had one.
TEST_F(DocumentCommands, AStepPutsTheScheduleListsBackBeforeThePlayerList) {
  EXPECT_EQ(editor::GeometryThings(skin::SelScheduleLists),
            (std::vector<int>{skin::SelScheduleLists, skin::SelPlayerList}));
  const QRect lists = Document.ThingRect(skin::SelScheduleLists);
  const QRect player = Document.ThingRect(skin::SelPlayerList).translated(0, 9);
  Document.SetThingRect(skin::SelPlayerList, player);  // moved away alone
  const auto before = Document.Now();

  const TDocumentPart was = editor::Capture(Document, editor::GeometryThings(skin::SelScheduleLists));
  Document.SetThingRect(skin::SelScheduleLists, lists.translated(20, 30));
  ASSERT_EQ(Document.ThingRect(skin::SelPlayerList).topLeft(), lists.topLeft() + QPoint(20, 30));
  TDocumentPart is = editor::CaptureLike(Document, was);
  const auto after = Document.Now();
  Stack().push(new editor::TEditCommand(Document, QStringLiteral("Liste Schedule verschieben"), was, is, true));

  Stack().undo();
  EXPECT_EQ(Document.ThingRect(skin::SelScheduleLists), lists);
  EXPECT_EQ(Document.ThingRect(skin::SelPlayerList), player);
  EXPECT_TRUE(Held(Document.Now()) == Held(before));
  Stack().redo();
  EXPECT_TRUE(Held(Document.Now()) == Held(after));

  // Applied the other way round, the lists would take the player list off its place.
  TDocumentPart reversed = was;
  std::swap(reversed.Geometry[0], reversed.Geometry[1]);
  editor::Apply(Document, reversed);
  EXPECT_EQ(Document.ThingRect(skin::SelPlayerList).topLeft(), lists.topLeft());
  editor::Apply(Document, was);
  EXPECT_EQ(Document.ThingRect(skin::SelPlayerList), player);
}

// Now() is what a save writes and a check reads: it follows a step that moves
// an element and replaces a picture, its undo and its redo, and it takes the
// selection and "Bildname" back with them.
TEST_F(DocumentCommands, NowFollowsEditsUndoAndRedo) {
  const int a = ElementA();
  const skin::SkinElement& element = *skin::ElementByIndex(a);
  const int slot = element.FirstSlot + 1;
  const auto opened = Document.Now();
  const std::size_t row = static_cast<std::size_t>(&element - skin::Elements.data());

  Document.SetSelection({a});
  const TDocumentPart before = editor::Capture(Document, {a}, {slot});
  const QRect moved = Document.ThingRect(a).translated(-4, 6);
  Document.SetThingRect(a, moved);
  Document.SetSlot(slot, QStringLiteral("/anderswo/neu.bmp"));
  auto now = Document.Now();
  EXPECT_EQ(now.Lead[row], moved);
  EXPECT_EQ(now.BitmapPath[static_cast<std::size_t>(slot)], QStringLiteral("/anderswo/neu.bmp"));
  const auto edited = now;
  Document.SetSelection({ElementB()});
  Stack().push(new editor::TEditCommand(Document, QStringLiteral("Bearbeiten"), before,
                                        editor::CaptureLike(Document, before), true));

  Stack().undo();
  EXPECT_TRUE(Held(Document.Now()) == Held(opened));
  EXPECT_EQ(Document.Selection(), std::vector<int>{a});
  Stack().redo();
  EXPECT_TRUE(Held(Document.Now()) == Held(edited));
  EXPECT_EQ(Document.Selection(), std::vector<int>{ElementB()});
  Stack().undo();
  EXPECT_TRUE(Held(Document.Now()) == Held(opened));
}

}  // namespace
}  // namespace documenttest
