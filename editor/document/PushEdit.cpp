#include "editor/document/PushEdit.h"

#include <algorithm>
#include <utility>

namespace editor {
namespace {

// The one test of every edit: the part as it stands now against `before`.
// A step is made by `step` only when the skin differs.
bool PushIfChanged(TSkinDocument& document, TDocumentPart before,
                   const std::function<QUndoCommand*(TDocumentPart, TDocumentPart)>& step) {
  TDocumentPart after = CaptureLike(document, before);
  if (after.SameSkin(before)) return false;
  document.UndoStack().push(step(std::move(before), std::move(after)));
  return true;
}

}  // namespace

std::vector<int> TouchedThings(const std::vector<int>& things) {
  std::vector<int> touched;
  for (int thing : things)
    for (int moved : GeometryThings(thing))
      if (std::find(touched.begin(), touched.end(), moved) == touched.end()) touched.push_back(moved);
  return touched;
}

bool PushEdit(TSkinDocument& document, const QString& text, const std::vector<int>& things,
              const std::vector<int>& slotNumbers, const std::function<void()>& change) {
  TDocumentPart before = Capture(document, TouchedThings(things), slotNumbers);
  change();
  return PushEdit(document, text, std::move(before));
}

bool PushTextEdit(TSkinDocument& document, const QString& text, const std::vector<int>& things,
                  const std::vector<int>& slotNumbers, const std::function<void()>& change) {
  TDocumentPart before = Capture(document, TouchedThings(things), slotNumbers, true);
  change();
  return PushEdit(document, text, std::move(before));
}

bool PushEdit(TSkinDocument& document, const QString& text, TDocumentPart before) {
  return PushIfChanged(document, std::move(before), [&](TDocumentPart was, TDocumentPart is) {
    return new TEditCommand(document, text, std::move(was), std::move(is), true);
  });
}

bool PushFieldEdit(TSkinDocument& document, TField field, const std::vector<int>& things,
                   const std::function<void()>& change) {
  TDocumentPart before = Capture(document, TouchedThings(things));
  change();
  return PushIfChanged(document, std::move(before), [&](TDocumentPart was, TDocumentPart is) {
    return new TFieldCommand(document, field, things, std::move(was), std::move(is), true);
  });
}

}  // namespace editor
