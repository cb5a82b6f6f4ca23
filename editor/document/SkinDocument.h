#pragma once
// The skin being edited: the one place that holds what a save writes and what
// the window shows. Each element's place and size once (its page images on the
// three pages all show it), the list panels, the page backgrounds' sizes, every
// bitmap slot, the opened skin's folder, file, stamp and readers (which carry
// every key the editor does not edit), the undo stack and its clean state, the
// selection, and what "Bildname" names.
//
// Every change goes through one of the methods below, and each method that
// changes something announces it with one signal saying what changed. The
// widgets are views: they follow these signals and never hold a value of their
// own that a save or a check reads. Undo commands (editor/document/DocumentCommands.h)
// hold old and new values and call the same methods.

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "disk/FileStamp.h"
#include "disk/PictureCache.h"
#include "editor/document/SkinStamp.h"
#include "editor/document/SlotKeys.h"
#include "editor/document/WorkingState.h"
#include "editor/files/SaveInput.h"
#include "skin/Catalogue.h"
#include "skin/SkinNow.h"
#include "skin/SkinPaths.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace editor {

struct LoadedSkin;

// What "Bildname" names: the hint of an element (or, when one of its state
// pictures cannot be loaded, that picture's file), one bitmap slot's file, or
// the note of the player list's pictures.
struct TNamed {
  enum class Kind { Nothing, Hint, Slot, PlayerListNote };
  Kind What = Kind::Nothing;
  int Index = -1;  // the element's selection index for Hint, the slot for Slot

  bool operator==(const TNamed&) const = default;
};

class TSkinDocument : public QObject {
  Q_OBJECT
 public:
  TSkinDocument();
  ~TSkinDocument() override;

  // ---- What is open ----
  bool IsOpen() const { return ini_ != nullptr; }
  const QString& SkinFile() const { return file_; }
  const QString& SkinDir() const { return dir_; }  // ends with "/"
  const TSkinStamp& Stamp() const { return stamp_; }
  // The reader on the opened (or last saved) text; never written.
  const TIniFile* SkinIni() const { return ini_.get(); }
  const TIniFile4* SkinCoords() const { return coords_.get(); }

  // ---- Geometry, by selection index ----
  // An element's place and size; a list panel's; a page background's size at
  // its page's corner. An empty rectangle for anything else.
  QRect ThingRect(int thing) const;
  QRect ElementRect(const skin::SkinElement& element) const;
  bool HasPlace(int thing) const;  // false for a page background: it always stands at the corner
  bool HasGeometry(int thing) const;

  // ---- Bitmaps ----
  // Slots 0 to 20 hold the fixed bitmaps' values as read, 21 to 182 the skin's
  // folder followed by the value; a replacement holds the chosen full path.
  const std::array<QString, skin::SlotCount>& BitmapPath() const { return slots_; }
  const QString& Slot(int slot) const { return slots_.at(static_cast<std::size_t>(slot)); }
  // The file a slot's value names, resolved in the skin's folder (names that
  // differ in case from their files included).
  QString SlotFile(int slot) const;
  // Whether the slot names no picture, its key missing from the opened text or
  // empty there (editor/document/SlotKeys.h); Named for every slot that names a file.
  TSlotKey SlotKey(int slot) const;
  // The picture of `file` from the one cache that pages and previews share,
  // within the opening's budget; throws vk::EPictureError. When the file
  // changed on disk since its picture was decoded, the new picture replaces the
  // old one and PictureReloaded tells every view that shows it.
  QImage Picture(const QString& file);
  // The same without looking at the disk when the cache holds the file: for
  // what an opening has just decoded.
  QImage FreshPicture(const QString& file);
  vk::TPictureCache& Pictures() { return pictures_; }
  const vk::TPictureCache& Pictures() const { return pictures_; }
  // Asks the cache again for the held pictures of `slots`: one whose file
  // changed on disk is decoded anew (or found gone) and announced.
  void RecheckPictures(const std::vector<int>& slotNumbers);
  // Lets go of the pictures that no view shows any more.
  void DropUnshownPictures() { pictures_.DropUnshown(); }
  // `file` changed on disk: a held picture is decoded anew, and every view that
  // shows the file (as missing, too) is told. The German reason when the file
  // can no longer be read.
  std::optional<QString> ReloadPicture(const QString& file);

  // ---- Selection ----
  // The selected things in the order they were selected; the first is the one
  // the fields and previews show.
  const std::vector<int>& Selection() const { return selection_; }
  int Selected() const { return selection_.empty() ? skin::NoSelection : selection_.front(); }
  bool HasSelection() const { return !selection_.empty(); }
  bool IsSelected(int thing) const;
  const skin::SkinElement* SelectedElement() const { return skin::ElementByIndex(Selected()); }
  // The smallest rectangle round every selected thing.
  QRect SelectionBounds() const;
  // The element whose state pictures the previews show: the last selected
  // element that has bitmaps, kept while other things are selected.
  const skin::SkinElement* PreviewElement() const { return skin::ElementByIndex(previewElement_); }
  const TNamed& Named() const { return named_; }
  // What "Bildname" names for the selection: the first selected element's
  // hint. A label ("Sender") has no bitmaps and no hint, nor has any other thing.
  std::optional<TNamed> SelectionHint() const;

  // ---- The history ----
  QUndoStack& UndoStack() { return undo_; }
  const QUndoStack& UndoStack() const { return undo_; }

  // ---- What a save writes and a check reads, as it stands ----
  skin::TSkinNow Now() const;

  // ---- Edits; each announces itself ----
  // Sets a thing's place and size, brought into the bounds a control can hold
  // (skin/Geometry.h). The schedule lists take the player list's place along.
  void SetThingRect(int thing, QRect rect);
  void SetSlot(int slot, const QString& path);
  // Selects exactly `things` (1 and 50 select nothing and are left out).
  void SetSelection(std::vector<int> things);
  void SelectOnly(int thing) { SetSelection({thing}); }
  void ClearSelection() { SetSelection({}); }
  // Escape: selects nothing, and the previews and "Bildname" let go of the
  // element they showed last.
  void SelectNothing();
  void SetNamed(TNamed named);
  // "Bildname" names the selection's hint (SelectionHint); without one it
  // keeps what it names.
  void NameSelectionHint();
  // Takes a loaded skin whole: its geometry, slots, readers and pictures. The
  // selection stays; the history starts empty and clean.
  void Open(LoadedSkin& skin);
  // A save wrote `text` into `file`: it becomes the open skin, every slot
  // naming the picture beside it (`names`, by slot); the history is clean.
  // `layout`, when there is one, made the text and makes the next saves' text.
  void Saved(const QString& file, const std::array<QString, skin::SlotCount>& names, std::string text,
             std::shared_ptr<const TSaveLayout> layout = nullptr);
  // What saves of this document keep between them.
  const std::shared_ptr<TSaveMemo>& SaveMemo() const { return saveMemo_; }
  // The skin's text becomes `lines` (a value edited, a key added or removed):
  // both readers read them from now on, and a save carries their values over.
  // Geometry and bitmap slots stay as the document holds them. Nothing happens
  // without an open skin or when the readers already hold these lines.
  void SetText(store::TTextLines lines);

  // The author's working state beside the skin (locked and hidden elements,
  // guides, the grid): never saved into it, never undone.
  TWorkingState& Working() { return working_; }
  const TWorkingState& Working() const { return working_; }

 signals:
  // A thing's place or size changed.
  void GeometryChanged(int thing);
  void SlotChanged(int slot);
  void SelectionChanged();
  void NamedChanged();
  // The picture of `file` was decoded anew (changed on disk) or can no longer be had.
  void PictureReloaded(const QString& file);
  // A whole skin was opened: everything changed.
  void Opened();
  // The open skin's file, folder or stamp changed (a save).
  void FileChanged();
  // The readers' lines were replaced (SetText): the carried-over values changed.
  void TextChanged();

 private:
  QRect* RectOf(int thing);
  TWorkingState working_;
  QString file_;
  QString dir_;
  TSkinStamp stamp_;
  std::unique_ptr<TIniFile> ini_;
  std::unique_ptr<TIniFile4> coords_;
  std::shared_ptr<TSaveMemo> saveMemo_ = std::make_shared<TSaveMemo>();
  std::array<QRect, skin::ElementCount> elements_{};
  QRect playerList_;
  QRect scheduleLists_;
  std::array<QRect, 3> backgrounds_{};  // by page; always at 0, 0
  std::array<QString, skin::SlotCount> slots_;
  mutable skin::TFolderNames folderNames_;  // listings kept for names that differ in case
  // While the views follow an opening: the files the opening resolved, by slot.
  const std::array<QString, skin::SlotCount>* openingFiles_ = nullptr;
  vk::TPictureCache pictures_;
  std::vector<int> selection_;
  int previewElement_ = skin::NoSelection;
  TNamed named_;
  QUndoStack undo_;
};

}  // namespace editor
