#pragma once
// The history of the author's edits. Every edit becomes one step on an undo
// stack whose clean state is the skin as last opened or saved. The handlers
// report their edits here; a step is kept only when something really changed.
//
// A step holds, before and after the edit, the part of the skin it touched
// (places and sizes, bitmap slots, the pictures shown) and the top band as it
// stood (selection, the four fields, "Bildname", the previews), so that undo
// and redo put both back exactly, without running any handler. A picture is
// held by its file, never by its pixels: undo and redo ask the window's picture
// cache for it again, so the history stays small whatever was replaced, and a
// file that can no longer be read then shows as missing.

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <array>
#include <utility>
#include <vector>

#include "toolkit/FileStamp.h"
#include "toolkit/TImage.h"

class TForm1;

namespace editor {

// The four number fields, in the order the view keeps them.
enum class TField { grossX = 0, grossY = 1, PositionX = 2, PositionY = 3 };

// A picture as a step keeps it: the file it was decoded from (or that failed to
// load; empty for none) and that file's stamp at the time.
struct TPictureRef {
  QString File;
  vk::TFileStamp Stamp;

  bool operator==(const TPictureRef&) const = default;
};

// What the top band shows.
struct TViewState {
  int Selection = -1;
  std::array<int, 4> Fields{};  // by TField
  QString BildName;             // the text of edit1
  std::array<TPictureRef, 4> Previews;
  bool DaShown = false;
};

// The part of the skin that one edit changes.
struct TSkinPart {
  std::vector<std::pair<QPointer<QWidget>, QRect>> Geometry;
  std::vector<std::pair<int, QString>> Slots;
  std::vector<std::pair<QPointer<vk::TImage>, TPictureRef>> Pictures;

  bool operator==(const TSkinPart& other) const;
};

// What `image` shows, as a step keeps it.
TPictureRef RefOf(const TForm1& form, const vk::TImage& image);
// Shows on `image` the picture `ref` names, as the picture cache has it now
// (within the opening's budget), or none when it cannot be loaded.
void ShowRef(TForm1& form, vk::TImage& image, const TPictureRef& ref);

// The places and sizes of `controls`, the paths of `slotNumbers`, the pictures of `images`.
TSkinPart Capture(const TForm1& form, const std::vector<QWidget*>& controls, const std::vector<int>& slotNumbers = {},
                  const std::vector<vk::TImage*>& images = {});
// The same controls, slots and images as `like`, as they stand now.
TSkinPart CaptureLike(const TForm1& form, const TSkinPart& like);

// The controls that a field or a drag can change for a selection index: every
// control that the size or the position fields write.
std::vector<QWidget*> GeometryTargets(const TForm1& form, int selectionIndex);

// How a step names the thing it changed: the element's section, the page
// background or the list ("btn_exit", "Hintergrund Player", "Liste Player").
QString ThingName(int selectionIndex);

class TEditHistory {
 public:
  explicit TEditHistory(TForm1& form);

  QUndoStack& Stack() { return stack_; }

  TViewState CaptureView() const;
  // Puts the skin part and the view back; no field handler writes meanwhile.
  void Restore(const TSkinPart& part, const TViewState& view);
  // True while undo or redo puts things back: the field handlers write nothing.
  bool Restoring() const { return restoring_; }
  // Whether a field change now would become a step of its own: not during
  // undo or redo, a drag, or a replacement.
  bool RecordsFields() const { return !restoring_ && quiet_ == 0 && !dragging_; }

  // A field handler ran with `value`; `before` is its targets' geometry before
  // it wrote, `selection` what it wrote into. Adds a step when the geometry changed,
  // unless a drag or another edit that writes the fields is being recorded.
  // Called for every run, so that the history knows what each field showed.
  void FieldRan(TField field, int value);
  void FieldWrote(TField field, int selection, const TSkinPart& before);

  // A press on a draggable thing about to be selected, and the release that
  // ends the drag: the whole drag is one step.
  void DragStarts(int selectionIndex);
  void DragEnds();

  // An edit that writes the fields on its own way (a bitmap replacement) keeps
  // the field handlers from adding steps while it runs.
  void BeginQuiet() { ++quiet_; }
  void EndQuiet() { --quiet_; }

  // Opening a skin: a new, empty history, and the skin unchanged.
  void Reset();

 private:
  TForm1& form_;
  QUndoStack stack_;
  bool restoring_ = false;
  int quiet_ = 0;
  std::array<int, 4> shown_{};  // what each field showed after its last run
  int fieldBefore_ = 0;         // what the running field showed before this run
  bool dragging_ = false;
  int dragThing_ = -1;
  TViewState dragView_;
  TSkinPart dragPart_;
};

// Records a bitmap replacement as one step: created before the replacement
// changes anything, Done() after it has changed everything. A replacement that
// stops early (cancelled, failed) never calls Done() and leaves no step.
class TReplacementRecord {
 public:
  // A state bitmap of an element.
  TReplacementRecord(TForm1& form, int selectionIndex, int slot, const QString& stateName);
  // A fixed bitmap (slots 0 to 20).
  TReplacementRecord(TForm1& form, int slot);
  ~TReplacementRecord();
  TReplacementRecord(const TReplacementRecord&) = delete;
  TReplacementRecord& operator=(const TReplacementRecord&) = delete;

  void Done();

 private:
  TForm1& form_;
  bool fixed_;
  int thing_;
  int slot_;
  QString stateName_;
  TViewState view_;
  TSkinPart part_;
  bool done_ = false;
};

}  // namespace editor
