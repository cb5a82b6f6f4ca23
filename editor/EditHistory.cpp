/*
 * Records edits as snapshots of controls, bitmap slots and pictures, and puts a snapshot back when
 * undo or redo asks for it. Field changes, drags and bitmap replacements each hold a TSkinPart
 * from before the edit, recapture the same things afterwards with CaptureLike, and push a command
 * with both states. The flags restoring_ and dragging_ and the counter quiet_ are shared between
 * them: while one is set, field handlers add no step, so a larger edit is not split up. The first
 * capture must come before any change, as nothing else keeps the old state.
 */
#include "editor/EditHistory.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/Unit1.h"
#include "editor/SelectionTargets.h"
#include "editor/UndoCommands.h"
#include "skin/Catalogue.h"
#include "toolkit/PictureLoader.h"

namespace editor {

// Compares entry by entry, so the same entries in another order count as different; CaptureLike
// keeps the order of its model, which makes the two comparable. The sizes come first because the
// loops index both sides with one counter.
bool TSkinPart::operator==(const TSkinPart& other) const {
  if (Geometry.size() != other.Geometry.size() || Slots != other.Slots || Pictures.size() != other.Pictures.size())
    return false;
  for (std::size_t i = 0; i < Geometry.size(); ++i)
    if (Geometry[i].first != other.Geometry[i].first || Geometry[i].second != other.Geometry[i].second) return false;
  // A picture differs by file or by stamp: the same path with another stamp still counts as a
  // change.
  for (std::size_t i = 0; i < Pictures.size(); ++i)
    if (Pictures[i] != other.Pictures[i]) return false;
  return true;
}

TPictureRef RefOf(const TForm1& form, const vk::TImage& image) {
  const QString& file = image.PictureFile();
  if (file.isEmpty()) return {};
  return {file, form.PictureCache().StampHeld(file)};
}

void ShowRef(TForm1& form, vk::TImage& image, const TPictureRef& ref) {
  QImage picture;
  if (!ref.File.isEmpty()) {
    try {
      picture = form.PictureCache().Load(ref.File, vk::OpeningPictureBudget);
    } catch (const vk::EPictureError&) {
      // Shown as missing: the file is gone, unreadable or too large by now.
    }
  }
  // The file name goes along even when loading failed and the picture is null, so the image still
  // says which file it lacks and a later undo or redo can try that file again.
  image.SetPicture(picture, ref.File);
}

TSkinPart Capture(const TForm1& form, const std::vector<QWidget*>& controls, const std::vector<int>& slotNumbers,
                  const std::vector<vk::TImage*>& images) {
  TSkinPart part;
  for (QWidget* control : controls) part.Geometry.emplace_back(control, control->geometry());
  // Slot numbers must be valid indexes of BitmapPath; a negative one would turn into a huge index
  // through the cast.
  for (int slot : slotNumbers)
    part.Slots.emplace_back(slot, form.EditorState().BitmapPath[static_cast<std::size_t>(slot)]);
  for (vk::TImage* image : images) part.Pictures.emplace_back(image, RefOf(form, *image));
  return part;
}

// A control or image destroyed since `like` was taken has a null QPointer. Its old rectangle or
// reference is carried over, so that comparing the result with `like` shows no change for it.
TSkinPart CaptureLike(const TForm1& form, const TSkinPart& like) {
  TSkinPart part;
  for (const auto& [control, rect] : like.Geometry)
    part.Geometry.emplace_back(control, control ? control->geometry() : rect);
  for (const auto& [slot, path] : like.Slots)
    part.Slots.emplace_back(slot, form.EditorState().BitmapPath[static_cast<std::size_t>(slot)]);
  for (const auto& [image, ref] : like.Pictures) part.Pictures.emplace_back(image, image ? RefOf(form, *image) : ref);
  return part;
}

std::vector<QWidget*> GeometryTargets(const TForm1& form, int selectionIndex) {
  std::vector<QWidget*> targets = SizeTargets(form, selectionIndex);
  // A control in both lists is captured once: sizes on A and B with positions on B and C give A,
  // B, C.
  for (QWidget* control : PositionTargets(form, selectionIndex))
    if (std::find(targets.begin(), targets.end(), control) == targets.end()) targets.push_back(control);
  return targets;
}

QString ThingName(int selectionIndex) {
  if (const skin::SkinElement* element = skin::ElementByIndex(selectionIndex))
    return QString::fromUtf8(element->Section);
  switch (selectionIndex) {
    case skin::SelPlayerBackground:
      return QStringLiteral("Hintergrund Player");
    case skin::SelScheduleBackground:
      return QStringLiteral("Hintergrund Schedule");
    case skin::SelDescriptionBackground:
      return QStringLiteral("Hintergrund Description");
    case skin::SelScheduleLists:
      return QStringLiteral("Liste Schedule");
    case skin::SelPlayerList:
      return QStringLiteral("Liste Player");
    default:
      return QString();
  }
}

TEditHistory::TEditHistory(TForm1& form) : form_(form) {}

TViewState TEditHistory::CaptureView() const {
  TViewState view;
  view.Selection = form_.EditorState().Selection;
  // The order must be that of TField, since FieldWrote puts the old number back by using the field
  // as the index.
  view.Fields = {form_.Field(editor::TField::grossX)->Value(), form_.Field(editor::TField::grossY)->Value(),
                 form_.Field(editor::TField::PositionX)->Value(), form_.Field(editor::TField::PositionY)->Value()};
  view.BildName = form_.BitmapName()->text();
  for (skin::State state : skin::AllStates)
    view.Previews[static_cast<std::size_t>(state)] = RefOf(form_, *form_.Preview(state));
  // Asked relative to the parent, this tells whether the preview itself is hidden; isVisible()
  // would also be false whenever the whole window is not showing.
  view.DaShown = form_.Preview(skin::State::Da)->isVisibleTo(form_.Preview(skin::State::Da)->parentWidget());
  return view;
}

void TEditHistory::Restore(const TSkinPart& part, const TViewState& view) {
  // While this is set RecordsFields() is false, so the SetValue calls below push no new steps in
  // the middle of an undo or redo.
  restoring_ = true;
  // Pictures first: an image that sizes itself to its picture then gets its
  // recorded size back.
  for (const auto& [image, ref] : part.Pictures)
    if (image) ShowRef(form_, *image, ref);
  for (const auto& [control, rect] : part.Geometry)
    if (control) control->setGeometry(rect);
  for (const auto& [slot, path] : part.Slots) form_.EditorState().BitmapPath[static_cast<std::size_t>(slot)] = path;

  // Through the selection's setter, so that the outline and the status bar follow it.
  form_.EditorState().Select(view.Selection);
  // The numbers and the name go in after the selection, so the recorded values have the last word
  // over anything Select changes there.
  form_.Field(editor::TField::grossX)->SetValue(view.Fields[0]);
  form_.Field(editor::TField::grossY)->SetValue(view.Fields[1]);
  form_.Field(editor::TField::PositionX)->SetValue(view.Fields[2]);
  form_.Field(editor::TField::PositionY)->SetValue(view.Fields[3]);
  form_.BitmapName()->setText(view.BildName);
  for (skin::State state : skin::AllStates)
    ShowRef(form_, *form_.Preview(state), view.Previews[static_cast<std::size_t>(state)]);
  form_.Preview(skin::State::Da)->setVisible(view.DaShown);
  // The pictures the step replaced on screen are let go.
  form_.PictureCache().DropUnshown();
  restoring_ = false;
}

// Must run before FieldWrote for the same change, which reads fieldBefore_. If grossX showed 40
// and now runs with 55, fieldBefore_ becomes 40 and shown_[0] becomes 55.
void TEditHistory::FieldRan(TField field, int value) {
  fieldBefore_ = shown_[static_cast<std::size_t>(field)];
  shown_[static_cast<std::size_t>(field)] = value;
}

void TEditHistory::FieldWrote(TField field, int selection, const TSkinPart& before) {
  if (!RecordsFields()) return;
  TSkinPart after = CaptureLike(form_, before);
  // A value that moved or resized nothing leaves no step.
  if (after == before) return;
  TViewState viewAfter = CaptureView();
  // The handler has already run, so the earlier view can no longer be captured. It is rebuilt from
  // the present one with only this field's number put back, 40 instead of 55.
  TViewState viewBefore = viewAfter;
  viewBefore.Fields[static_cast<std::size_t>(field)] = fieldBefore_;
  stack_.push(new TFieldCommand(*this, field, selection, before, std::move(viewBefore), std::move(after),
                                std::move(viewAfter)));
}

void TEditHistory::DragStarts(int selectionIndex) {
  if (dragging_) DragEnds();  // a second button pressed during a drag
  dragging_ = true;
  dragThing_ = selectionIndex;
  // Taken before the pressed thing is selected, so undoing the drag also brings back the earlier
  // selection.
  dragView_ = CaptureView();
  dragPart_ = Capture(form_, GeometryTargets(form_, selectionIndex));
}

void TEditHistory::DragEnds() {
  // A release without a recorded press, or a second release, does nothing.
  if (!dragging_) return;
  dragging_ = false;
  TSkinPart after = CaptureLike(form_, dragPart_);
  if (after == dragPart_) {
    // A press and release without a move. The click between them may have
    // shown another element: the pictures the press held go with the capture.
    dragPart_ = {};
    dragView_ = {};
    form_.PictureCache().DropUnshown();
    return;
  }
  // The exchanges hand the captures to the command and leave the members empty for the next press.
  // The view after the drag is captured only now, with the fields as the last move left them.
  stack_.push(new TDragCommand(*this, dragThing_, std::exchange(dragPart_, {}), std::exchange(dragView_, {}),
                               std::move(after), CaptureView()));
}

// A drag in progress is dropped without a step. quiet_ is left alone, because a TReplacementRecord
// still alive lowers it itself.
void TEditHistory::Reset() {
  dragging_ = false;
  dragPart_ = {};
  dragView_ = {};
  stack_.clear();
}

namespace {

// The images that show a fixed slot: its own, and for the menu bar's pieces
// their copy inside the player list.
std::vector<vk::TImage*> FixedImages(const TForm1& form, int slot) {
  // The image of the slot itself comes first; slot 1, for example, gives two images and slot 5
  // just one.
  std::vector<vk::TImage*> images{form.FixedImage(slot)};
  if (slot == 0) images.push_back(form.PlayerListPictures()[0]);
  if (slot == 1) images.push_back(form.PlayerListPictures()[1]);
  if (slot == 2) images.push_back(form.PlayerListPictures()[2]);
  return images;
}

std::vector<QWidget*> AsWidgets(const std::vector<vk::TImage*>& images) {
  return std::vector<QWidget*>(images.begin(), images.end());
}

}  // namespace

TReplacementRecord::TReplacementRecord(TForm1& form, int selectionIndex, int slot, const QString& stateName)
    : form_(form), fixed_(false), thing_(selectionIndex), slot_(slot), stateName_(stateName) {
  std::vector<vk::TImage*> images;
  // Pages where the element has no image, or a control that is not a TImage, give nullptr and are
  // left out; their geometry is still captured if GeometryTargets names them.
  if (const skin::SkinElement* element = skin::ElementByIndex(selectionIndex))
    for (skin::Page page : skin::AllPages)
      if (vk::TImage* image = form.PageImageAsImage(*element, page)) images.push_back(image);
  view_ = form.EditHistory().CaptureView();
  part_ = Capture(form, GeometryTargets(form, selectionIndex), {slot}, images);
  // From here until Done() or the destructor, field handlers that the replacement sets off add no
  // steps of their own.
  form.EditHistory().BeginQuiet();
}

// A fixed bitmap belongs to no selectable element, so the geometry captured is that of the images
// showing the slot, and thing_ stays -1.
TReplacementRecord::TReplacementRecord(TForm1& form, int slot) : form_(form), fixed_(true), thing_(-1), slot_(slot) {
  const std::vector<vk::TImage*> images = FixedImages(form, slot);
  view_ = form.EditHistory().CaptureView();
  part_ = Capture(form, AsWidgets(images), {slot}, images);
  form.EditHistory().BeginQuiet();
}

TReplacementRecord::~TReplacementRecord() {
  // Balances BeginQuiet when the replacement stopped early. After Done() it must not run again:
  // quiet_ would fall to -1, and RecordsFields() asks for exactly 0.
  if (!done_) form_.EditHistory().EndQuiet();
}

void TReplacementRecord::Done() {
  // A second call would lower quiet_ again and push a step from captures already moved away.
  if (done_) return;
  done_ = true;
  TEditHistory& history = form_.EditHistory();
  history.EndQuiet();
  // The replaced picture stays only with its file: nothing here holds its pixels.
  form_.PictureCache().DropUnshown();
  // Must come before the push, which moves part_ out; CaptureLike needs its list of controls,
  // slots and images.
  TSkinPart after = CaptureLike(form_, part_);
  TViewState viewAfter = history.CaptureView();
  if (fixed_)
    history.Stack().push(new TReplaceFixedCommand(history, slot_, std::move(part_), std::move(view_), std::move(after),
                                                  std::move(viewAfter)));
  else
    history.Stack().push(new TReplaceStateCommand(history, thing_, stateName_, std::move(part_), std::move(view_),
                                                  std::move(after), std::move(viewAfter)));
}

}  // namespace editor
