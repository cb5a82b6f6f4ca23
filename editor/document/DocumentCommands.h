#pragma once
// The undo steps. Each holds the part of the document that one edit changes,
// before and after, and puts it back through the document's own edit methods,
// so that the views follow an undo as they follow the edit. A picture is held
// by the slot's value and the stamp its file had, never by its pixels: the
// pixels come from the document's picture cache again, so the history stays
// small whatever was replaced.

#include <QRect>
#include <QString>
#include <QUndoCommand>
#include <optional>
#include <utility>
#include <vector>

#include "disk/FileStamp.h"
#include "editor/document/SkinDocument.h"
#include "store/TextLines.h"

namespace editor {

// The four number fields, in the order the view keeps them.
enum class TField { grossX = 0, grossY = 1, PositionX = 2, PositionY = 3 };

// The value a field shows of `rect`, and `rect` with that value set: Qt keeps a
// rectangle's size when it moves and its place when it resizes, which is what
// the classic toolkit's Left/Top/Width/Height setters do.
int PropertyOf(TField field, const QRect& rect);
QRect WithProperty(TField field, QRect rect, int value);

// A bitmap slot as a step keeps it: its value, and the stamp of the file that
// value named at the time.
struct TPictureRef {
  QString Path;
  vk::TFileStamp Stamp;

  bool operator==(const TPictureRef&) const = default;
};

// The skin's text as a step keeps it: the readers' lines, shared and never
// copied, the same when they are the same lines.
struct TTextRef {
  store::TTextLines Lines;

  bool operator==(const TTextRef& other) const { return Lines.Identity() == other.Lines.Identity(); }
};

// The part of the document that one edit changes, with the selection and what
// "Bildname" named around it.
struct TDocumentPart {
  std::vector<std::pair<int, QRect>> Geometry;  // by selection index
  std::vector<std::pair<int, TPictureRef>> Slots;
  // The text, for an edit of the carried-over values; none when the edit leaves it.
  std::optional<TTextRef> Text;
  std::vector<int> Selection;
  TNamed Named;

  bool operator==(const TDocumentPart&) const = default;
  // Whether the skin itself differs (the selection and "Bildname" aside).
  bool SameSkin(const TDocumentPart& other) const {
    return Geometry == other.Geometry && Slots == other.Slots && Text == other.Text;
  }
};

// The things whose geometry changes when `thing`'s does: itself, and for the
// schedule lists the player list, which shares their place.
std::vector<int> GeometryThings(int thing);
// `things`' geometry and the slots `slotNumbers` as they stand, with the selection.
TDocumentPart Capture(const TSkinDocument& document, const std::vector<int>& things,
                      const std::vector<int>& slotNumbers = {}, bool withText = false);
// The same things and slots as `like`, as they stand now.
TDocumentPart CaptureLike(const TSkinDocument& document, const TDocumentPart& like);
// Puts `part` into the document through its edit methods.
void Apply(TSkinDocument& document, const TDocumentPart& part);

// How a step names the thing it changed: the element's section, the page
// background or the list ("btn_exit", "Hintergrund Player", "Liste Player").
QString ThingName(int thing);

class TEditCommand : public QUndoCommand {
 public:
  // `applied`: the edit is already in the document (a drag, done step by step),
  // so the redo that the stack runs on push changes nothing.
  TEditCommand(TSkinDocument& document, const QString& text, TDocumentPart before, TDocumentPart after,
               bool applied = false);
  void undo() override;
  void redo() override;

 protected:
  TSkinDocument& document_;
  TDocumentPart before_, after_;

 private:
  bool skipRedo_;
};

// How a step names several things or one: "3 Elemente" or the thing's name.
QString ThingsName(const std::vector<int>& things);
// A whole drag of things, from press to release.
QString DragText(const std::vector<int>& things);
// A state bitmap of an element replaced, and a fixed bitmap replaced.
QString ReplaceStateText(int thing, const QString& stateName);
QString ReplaceFixedText(int slot);

// A change of one number field on one thing. Further changes of the same field
// on the same thing (arrow clicks, arrow keys, typed digits) merge into it; when
// they lead back to where it began, the step goes away.
class TFieldCommand : public TEditCommand {
 public:
  TFieldCommand(TSkinDocument& document, TField field, std::vector<int> things, TDocumentPart before,
                TDocumentPart after, bool applied = false);
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  TField field_;
  std::vector<int> things_;
};

}  // namespace editor
