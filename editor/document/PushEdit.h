#pragma once
// Every edit of the skin becomes one step of the history here, and only here:
// what the edit touches is captured, the edit is made, and one step is pushed,
// marked as done - or none when the skin stands as it stood (the same picture
// chosen again, a field set to the value it holds, a drag released where it
// began). The selection and "Bildname" change with an edit and come back with
// its undo, but alone they make no step.
//
// Three kinds of callers:
// - An edit made at once (a picture replaced, a copy restored, an arrangement):
//     PushEdit(document, text, things, slotNumbers, [&] { document.SetThingRect(...); ... });
//   `things` are the things whose geometry the change may set, `slotNumbers` the
//   bitmap slots it may set; the change goes through the document's methods.
// - A number field's edit (a typed value, an arrow, a page key):
//     PushFieldEdit(document, field, things, [&] { ... });
//   as above, pushed as a `TFieldCommand`, which merges with the previous step
//   of the same field on the same things.
// - An edit applied in steps before it is pushed (a drag, from press to release):
//     TDocumentPart before = Capture(document, TouchedThings(things));  // at the press
//     ...                                     // each step through the document
//     PushEdit(document, text, std::move(before));  // at the release
//   `before` may carry the selection and "Bildname" from before the press,
//   which the undo then puts back.

#include <QString>
#include <functional>
#include <vector>

#include "editor/document/DocumentCommands.h"

namespace editor {

// The things an edit of `things` moves: each with those that move along with
// it (GeometryThings: the player list behind the schedule lists), once each.
std::vector<int> TouchedThings(const std::vector<int>& things);

// Captures `things` (with what moves along) and `slotNumbers`, runs `change`, and
// pushes one step named `text` when the skin changed. Whether it pushed one.
bool PushEdit(TSkinDocument& document, const QString& text, const std::vector<int>& things,
              const std::vector<int>& slotNumbers, const std::function<void()>& change);

// The same for an edit already in the document: `before` was captured when it
// began; the part after is taken now, of the same things and slots.
bool PushEdit(TSkinDocument& document, const QString& text, TDocumentPart before);

// An edit of the skin's text as well (a carried-over value, a key added or
// removed, a whole text taken): as the first PushEdit, with the text captured
// before and after; the change sets it through TSkinDocument::SetText.
bool PushTextEdit(TSkinDocument& document, const QString& text, const std::vector<int>& things,
                  const std::vector<int>& slotNumbers, const std::function<void()>& change);

// A change of `field` on `things`, which merges with the previous one.
bool PushFieldEdit(TSkinDocument& document, TField field, const std::vector<int>& things,
                   const std::function<void()>& change);

}  // namespace editor
