#pragma once
// The editor's main window as the handlers and the views see it. The window
// app/Unit1.h (TForm1) derives from it and builds the controls; this class holds
// the skin document, the views that follow it and the handlers, where an event
// of a control becomes an edit of the document. The handlers live in editor/,
// one file per family:
//   editor/window/OpenClick.cpp       OpenClick
//   editor/window/SaveClick.cpp       SpeichernClick
//   editor/window/CheckClick.cpp      PruefenClick and the window "Skin prüfen"
//   editor/window/Fields.cpp         grossXChange, grossYChange, PositionXChange, PositionYChange
//   editor/window/SelectClicks.cpp      the element clicks (Image05pClick ... Image51dClick,
//                             Image25pClick), the preview clicks (Image01upClick ...)
//                             and the window's side of the selection actions
//   editor/window/ReplaceState.cpp   the preview double-clicks (Image01upDblClick ...)
//   editor/window/Drag.cpp           the pages' press, move and release handlers (the
//                             elements', the lists', Image05pMouseUp, the page
//                             backgrounds'), forwarded to the gesture
//   editor/window/FixedBitmaps.cpp   the fixed bitmaps' show and replace handlers, the page
//                             backgrounds' clicks, Image1Click, Transparent1Click
//   editor/window/Keyboard.cpp       the arrow keys of the pages
//   editor/window/SafetyNet.cpp      undo and redo, the questions before work is lost or
//                             a file replaced, Ctrl+S
//   editor/window/Bindings.cpp       every control's events bound to these handlers, one
//                             binder per family of controls, the window's shortcuts,
//                             and what is enabled once a skin is open
// The views (editor/views/) take the document and the controls they draw into
// (editor/views/ViewControls.h, which this window implements), not the window.
// What the mouse does on the pages from a press to its release (a drag, the
// rubber band, the player list's Ctrl grip, the hover raise, the snapping
// lines) is a gesture object with a state of its own (editor/window/PageGesture.*);
// the actions on the selection as a whole (the arrangements, select all,
// Escape, the context menus) are one object (editor/window/SelectionActions.*).
// A family of handlers (one per element, one per fixed bitmap) is one routine
// driven by the catalogue. The controls are protected: TForm1 creates them, the
// handlers' helpers, the tests and the tools reach them through the lookups
// below, or by their object names.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "editor/document/Arrange.h"
#include "editor/document/DocumentCommands.h"
#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"
#include "editor/window/ActionTable.h"
#include "skin/Catalogue.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Events.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPanel.h"
#include "toolkit/TSpinEdit.h"
#include "toolkit/TTabbedNotebook.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;

namespace editor {

class TSelectionOutline;
class TDiskWatch;
class TPreviewMode;
class TRecentSkins;
class TRecoveryKeeper;
struct TRecoveryCopy;
class TSnapGuides;
class TElementList;
class TSidePanels;
class TStatusBar;
class TPageZoom;
class TCheckDialog;
class TPageViews;
class TTopBandViews;
class TPageGesture;
class TSelectionActions;
class TWindowActions;
struct TSavePlan;
struct TSavedSkin;

class TEditorWindow : public QWidget, public TPageControls, public TTopBandControls {
  Q_OBJECT
 public:
  ~TEditorWindow() override;

  // ---- The skin being edited ----
  TSkinDocument& Document() { return document_; }
  const TSkinDocument& Document() const { return document_; }

  // ---- Keeping the author's work (editor/window/SafetyNet.cpp) ----
  // Asks before unsaved changes would be lost; true when the caller may go on
  // (nothing changed, the changes were saved, or the user lets them go).
  bool MayDiscardChanges();
  // Opens the skin `file` without asking (OpenSkinFile asks first).
  bool LoadSkinFile(const QString& file);
  // Opens the open skin's file again, as it is on disk now, keeping the page,
  // the zoom and the selection; the error's text when it cannot be opened, and
  // then the window keeps what it showed. Asks nothing and shows no error box.
  std::optional<QString> ReloadSkinFile();
  // Saves onto `file`; reports a failure in the error box. On success the skin
  // counts as unchanged.
  bool SaveOnto(const QString& file);
  // Ctrl+S: saves onto the opened skin's own file, without the dialog.
  bool SaveOntoOpened();
  // The file a save dialog's choice names: ".zrk" added to a name without any
  // extension. Nothing when it names an existing file other than the opened
  // skin's own and the user does not want it replaced.
  std::optional<QString> SaveTarget(const QString& chosen);
  // The opened (or last saved) skin file as it was when read or written.
  const TSkinStamp& SkinFileStamp() const { return document_.Stamp(); }
  void Undo();
  void Redo();

  // ---- Recovery of unsaved edits (editor/window/RecoveryOffer.cpp) ----
  // At start: offers each recovery copy whose instance is gone, one question
  // each; an entry that is no plain file is passed over and named in the status
  // bar. Returns the skin (its absolute path) that a restored copy left open,
  // or an empty text when none was restored.
  QString OfferRecovery();
  // Opens the copy's skin and puts the copy's geometry and slots in as one
  // step, so the skin counts as changed; the skin file is left as it is. A
  // slot naming a picture that is gone keeps the skin's value. False when the
  // skin cannot be opened (the error box says why) or the user kept the changes
  // of the open skin.
  bool RestoreCopy(const TRecoveryCopy& copy);
  // For a copy whose skin file or folder is gone: asks where the skin is to go
  // (the old folder if it is there, else the home folder), saves the copy's
  // text there with every picture that is still found, names those that are
  // not, and opens it. False when nothing was written (the author cancelled,
  // the copy is cut short, the save failed: the box says why).
  bool RestoreCopyElsewhere(const TRecoveryCopy& copy);
  // The keeper of this window's recovery copy.
  TRecoveryKeeper* Recovery() const { return recovery_; }

  // ---- What the views draw into (editor/views/ViewControls.h) ----
  QWidget* PageImage(const skin::SkinElement& element, skin::Page page) const override;
  vk::TImage* FixedImage(int slot) const override;
  vk::TImage* FixedImageCopy(int slot) const override;
  vk::TImage* Preview(skin::State state) const override;
  vk::TImage* PageBackground(int selectionIndex) const override;

  // ---- Lookups for the handlers' helpers, the tests and the tools ----
  vk::TPictureCache& PictureCache() { return document_.Pictures(); }
  const vk::TPictureCache& PictureCache() const { return document_.Pictures(); }
  vk::TDialogs& UserDialogs() const { return Dialogs; }
  // True from a left press on a thing until the release (the gesture's state).
  bool IsDragging() const;
  vk::TSpinEdit* Field(TField field) const override;
  QLineEdit* BitmapName() const override { return edit1; }
  vk::TPanel* ListPanel(skin::Page page) const override;
  std::array<QWidget*, 3> Pages() const override { return {PagePlayer, PageSchedule, PageDescription}; }
  // The player list's pictures Image1, Image2, Image3.
  std::array<vk::TImage*, 3> PlayerListPictures() const { return {Image1, Image2, Image3}; }
  vk::TTabbedNotebook* Notebook() const override { return TabbedNotebook1; }
  TSelectionOutline* Outline() const { return SelectionOutline; }
  TStatusBar* StatusBar() const { return StatusBar1; }
  TTopBandViews* TopBandViews() const { return topBand_; }
  // "Elemente", beside the pages.
  TElementList* ElementList() const { return elementList_; }
  // The panels beside the pages: "Elemente", "Eigenschaften" and the others.
  TSidePanels* SidePanels() const { return sidePanels_; }
  // What follows the open skin's files on disk.
  TDiskWatch* DiskWatch() const { return diskWatch_; }
  // "Vorschau": the pages as the host shows them (editor/views/PreviewMode.*).
  TPreviewMode* PreviewMode() const { return previewMode_; }
  bool Previewing() const;
  // Whether a shortcut or button may edit now: not while a drag owns the
  // geometry until its release, nor in the preview, which edits nothing.
  bool MayEdit() const { return !IsDragging() && !Previewing(); }
  // What edits the document without a press on a page: the four fields, undo
  // and redo, "Elemente". The preview mode disables them.
  std::vector<QWidget*> EditingControls() const;
  // The skins opened and saved last, and the menu of "Öffnen"'s arrow that lists them.
  TRecentSkins& RecentSkins() const { return *recent_; }
  QMenu* RecentMenu() const { return recentMenu_; }
  // "Skin prüfen", or nullptr before the first check.
  TCheckDialog* CheckDialog() const { return CheckDialog1; }

  // ---- The menu bar and the actions of the window (editor/window/Commands.cpp) ----
  // Every command of the window as an action made from the action table
  // (editor/window/ActionTable.h); the menu bar shows them.
  TWindowActions& Actions() const { return *actions_; }
  QAction* Action(TCommand command) const;
  QMenuBar* MenuBar() const { return menuBar_; }
  // The area below the menu bar, where the design's controls keep their
  // places: the top band, the pages, "Elemente" and the status bar.
  QWidget* DesignArea() const { return designArea_; }
  // "Neu laden": the open skin's file opened again as it is on disk, after the
  // question when there are unsaved changes.
  void ReloadClick();
  // "Als Bild exportieren …": the page in front or every page at the present
  // zoom as PNG, through the picture save dialog (editor/window/ExportPicture.cpp).
  void ExportPictureClick();
  // The picture "Im Bildprogramm öffnen" and Ctrl+E open: the selected
  // element's up picture, or the selected page background's; nothing when
  // nothing fits.
  std::optional<int> SelectedPictureSlot() const;

  // ---- Handlers ----
  void OpenClick(QWidget* Sender);  // editor/window/OpenClick.cpp
  // The one way a skin is opened: by "Öffnen", from the command line and by a
  // drop. Asks first when there are unsaved changes; all or nothing: on failure
  // the error box names the file and the window keeps what it showed. True when
  // the skin is open; false when the user cancelled or the opening failed.
  bool OpenSkinFile(const QString& path);
  void SpeichernClick(QWidget* Sender);  // editor/window/SaveClick.cpp
  // "Neu": a new skin from the template shipped with the program, written into
  // a folder the user chooses, then opened (editor/window/NewClick.cpp).
  void NeuClick(QWidget* Sender);
  // Where "Neu" takes its template from: share/velkar/template beside the
  // program's folder, unless set (the tests write one of their own).
  QString TemplateFolder() const;
  void SetTemplateFolder(const QString& folder) { templateFolder_ = folder; }
  // "Im Bildprogramm öffnen": `file` in the desktop's default program for its
  // type; a German message when there is none (editor/window/ImageProgram.cpp).
  void OpenInImageProgram(const QString& file);
  // Ctrl+E: the selected element's up picture, or the selected fixed picture's.
  void OpenSelectedInImageProgram();
  // The context menu of a fixed picture (slot 0 to 20).
  void ShowFixedContextMenu(int slot, QWidget* at, QPoint local);
  void PruefenClick(QWidget* Sender);  // editor/window/CheckClick.cpp
  void grossXChange(QWidget* Sender);  // editor/window/Fields.cpp
  void grossYChange(QWidget* Sender);
  void PositionXChange(QWidget* Sender);
  void PositionYChange(QWidget* Sender);
  // Image05pClick ... Image51dClick and Image25pClick, by catalogue row.
  void ElementClick(const skin::SkinElement& element, QWidget* Sender);  // editor/window/SelectClicks.cpp
  // Image01upClick ... Image01daClick.
  void PreviewClick(skin::State state, QWidget* Sender);
  // Image01upDblClick ... Image01daDblClick.
  void PreviewDblClick(skin::State state, QWidget* Sender);  // editor/window/ReplaceState.cpp
  // The pages' mouse handlers forward to the gesture (editor/window/PageGesture.*).
  // Image05pMouseDown ... Image51dMouseDown and ...MouseMove, by catalogue row.
  void ElementMouseDown(const skin::SkinElement& element, QWidget* Sender, vk::TMouseButton Button,
                        Qt::KeyboardModifiers Shift, int X, int Y);  // editor/window/Drag.cpp
  void ElementMouseMove(const skin::SkinElement& element, QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
  void ListPlayerMouseDown(QWidget* Sender, vk::TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void ListPlayerMouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
  void ListScheduleMouseDown(QWidget* Sender, vk::TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void ListScheduleMouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
  void Image05pMouseUp(QWidget* Sender, vk::TMouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  // ImageLeftClick ... ImageCurposClick (slots 0 to 17).
  void FixedBitmapClick(int slot, QWidget* Sender);  // editor/window/FixedBitmaps.cpp
  // ImageLeftDblClick ... ImageCurposDblClick, ImagePDblClick, ImageSDblClick, ImageDDblClick.
  void FixedBitmapDblClick(int slot, QWidget* Sender);
  // ImagePClick, ImageSClick, ImageDClick (selection index 47, 48, 49).
  void PageBackgroundClick(int selectionIndex, QWidget* Sender);
  void Image1Click(QWidget* Sender);
  void Transparent1Click(QWidget* Sender);
  // ImagePMouseDown ... ImageDMouseUp: a drag from a free spot of a page draws a
  // rubber band that selects every element it touches.
  void PageBackgroundMouseDown(int selectionIndex, QWidget* Sender, vk::TMouseButton Button,
                               Qt::KeyboardModifiers Shift, int X, int Y);
  void PageBackgroundMouseMove(int selectionIndex, QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
  void PageBackgroundMouseUp(int selectionIndex, QWidget* Sender, vk::TMouseButton Button, Qt::KeyboardModifiers Shift,
                             int X, int Y);

  // ---- The selection as a whole (editor/window/SelectClicks.cpp) ----
  // Scrolls the page in front so that the first selected thing shows there,
  // after a selection that the pointer on the page did not make ("Elemente",
  // a finding, Ctrl+A, undo and redo).
  void RevealSelection();
  // The context menu of a page image (`state` empty) or a preview, at `local` in
  // `at`: the selection actions' (editor/window/SelectionActions.*).
  void ShowContextMenu(QWidget* at, QPoint local, std::optional<skin::State> state);
  // The guide lines of the drag's snapping, or nullptr before the first snap.
  TSnapGuides* SnapGuides() const;
  // The last context menu shown, or nullptr.
  QMenu* ContextMenu() const;
  // The alignment actions in the order of the menu, "Alles auswählen".
  const std::vector<QAction*>& ArrangeActionList() const;
  QAction* SelectAllAction() const;

  // The one way a number field's value reaches the document: the selected
  // thing's width, height, left or top set to `value`, one undo step that
  // further changes of the same field on the same thing join.
  void WriteField(TField field, int value);
  // A step of a field (its arrows with several selected, the page keys): each
  // selected thing from its own value by `delta`, within the field's limits.
  void StepField(TField field, int delta);

 protected:
  // The dialogs and the error box go through `dialogs`, which must outlive the window.
  explicit TEditorWindow(vk::TDialogs& dialogs, QWidget* parent = nullptr);
  // Binds every control's events to its handler (editor/window/Bindings.cpp),
  // once the controls exist.
  void BindControls();
  // Binds a button's click to `run`, guarded like the toolkit's events, and
  // names the original design's handler on it.
  void BindClick(QAbstractButton* control, const char* handler, std::function<void(QWidget*)> run);
  // Makes the views and binds what follows them, once the controls are bound.
  void ConnectViews();
  void closeEvent(QCloseEvent* event) override;
  // The pages' area grows and shrinks with the window, "Elemente" stands at
  // its right.
  void resizeEvent(QResizeEvent* event) override;
  void PlaceWorkArea();
  // The width of "Elemente" beside the pages.
  static constexpr int ListWidth = 220;

  vk::TDialogs& Dialogs;

  // ---- Top band ----
  QGroupBox* GroupBox2 = nullptr;  // "Bildname"
  QLineEdit* edit1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // "Zusätzliche Bilder "
  vk::TPanel* Panel1 = nullptr;
  vk::TPanel* Panel2 = nullptr;
  vk::TPanel* Panel3 = nullptr;
  vk::TPanel* Panel4 = nullptr;
  vk::TImage* Image01up = nullptr;
  vk::TImage* Image01do = nullptr;
  vk::TImage* Image01mo = nullptr;
  vk::TImage* Image01da = nullptr;
  QLabel* LaGroese = nullptr;
  QLabel* LaGrosseX = nullptr;
  vk::TSpinEdit* grossX = nullptr;
  QLabel* LaGrosseY = nullptr;
  vk::TSpinEdit* grossY = nullptr;
  QLabel* LaPosition = nullptr;
  QLabel* LaPositionX = nullptr;
  vk::TSpinEdit* PositionX = nullptr;
  QLabel* LaPositionY = nullptr;
  vk::TSpinEdit* PositionY = nullptr;
  QPushButton* Neu = nullptr;              // "Neu"
  QPushButton* Open = nullptr;             // "Öffnen"
  QToolButton* OpenRecent = nullptr;       // the arrow beside "Öffnen": "Zuletzt geöffnet"
  QPushButton* Vorschau = nullptr;         // "Vorschau", checkable
  QCheckBox* DeaktiviertZeigen = nullptr;  // "Deaktiviert zeigen", in the preview mode
  QPushButton* Speichern = nullptr;        // "Speichern"
  QPushButton* About = nullptr;            // "Info"
  QPushButton* Pruefen = nullptr;          // "Prüfen"
  QPushButton* Rueckgaengig = nullptr;     // "Rückgängig"
  QPushButton* Wiederholen = nullptr;      // "Wiederholen"

  // ---- Notebook ----
  vk::TTabbedNotebook* TabbedNotebook1 = nullptr;
  QWidget* PagePlayer = nullptr;
  QWidget* PageSchedule = nullptr;
  QWidget* PageDescription = nullptr;
  QWidget* PagePlayerView = nullptr;  // "Player-Sicht"

  vk::TImage* ImageP = nullptr;  // page backgrounds
  vk::TImage* ImageS = nullptr;
  vk::TImage* ImageD = nullptr;

  vk::TLabel* Image25p = nullptr;  // the "Sender" labels of c_combo_streams
  vk::TLabel* Image25s = nullptr;
  vk::TLabel* Image25d = nullptr;

  vk::TPanel* ListPlayer = nullptr;
  vk::TPanel* ListSchedule = nullptr;
  vk::TPanel* ListDescription = nullptr;
  vk::TImage* Image1 = nullptr;  // in ListPlayer
  vk::TImage* Image2 = nullptr;
  vk::TImage* Image3 = nullptr;
  QGroupBox* GroupBox3 = nullptr;  // in ListSchedule
  QGroupBox* GroupBox4 = nullptr;
  vk::TImage* Listheader2 = nullptr;
  vk::TImage* List2 = nullptr;
  QGroupBox* GroupBox5 = nullptr;  // in ListDescription
  QGroupBox* GroupBox6 = nullptr;
  vk::TImage* Listheader3h = nullptr;
  vk::TImage* List3h = nullptr;

  // ---- "Player-Sicht" ----
  QLabel* LabelGray = nullptr;
  QLabel* LabelGreen = nullptr;
  QLabel* LabelYellow = nullptr;
  QLabel* LabelRed = nullptr;
  QLabel* LabelStream = nullptr;
  QLabel* LabelCurpos = nullptr;
  vk::TPanel* TabControl1 = nullptr;
  vk::TPanel* TabControl2 = nullptr;
  vk::TPanel* TabControl3 = nullptr;
  vk::TPanel* TabControl4 = nullptr;
  vk::TPanel* TabControl6 = nullptr;
  vk::TPanel* TabControl7 = nullptr;
  vk::TImage* ImageLeft = nullptr;
  vk::TImage* ImageCenter = nullptr;
  vk::TImage* ImageRight = nullptr;
  vk::TImage* Imagevldstart = nullptr;
  vk::TImage* Imagevldmiddle = nullptr;
  vk::TImage* Imagevldend = nullptr;
  vk::TImage* Imagepartvldstart = nullptr;
  vk::TImage* Imagepartvldmiddle = nullptr;
  vk::TImage* Imagepartvldend = nullptr;
  vk::TImage* Imageinvldstart = nullptr;
  vk::TImage* Imageinvldmiddle = nullptr;
  vk::TImage* Imageinvldend = nullptr;
  vk::TImage* ImageStream = nullptr;
  vk::TImage* ImageCurpos = nullptr;
  QCheckBox* Transparent1 = nullptr;
  QCheckBox* Einrasten = nullptr;  // snapping while dragging, on unless unticked

  // Page images by catalogue row and page; nullptr where the element has none.
  std::array<std::array<QWidget*, 3>, skin::ElementCount> pageImages_{};

 private:
  TSkinDocument document_;
  // The pages' press-move-release, from the window's making on (editor/window/PageGesture.*).
  std::unique_ptr<TPageGesture> gesture_;
  std::unique_ptr<TPageGesture> MakeGesture();  // editor/window/Drag.cpp
  // The actions on the selection, made with the views (editor/window/SelectionActions.*).
  std::unique_ptr<TSelectionActions> selectionActions_;
  TCheckDialog* CheckDialog1 = nullptr;  // "Skin prüfen", made by the first check
  // ---- Views of the document ----
  TPageViews* pageViews_ = nullptr;
  TTopBandViews* topBand_ = nullptr;
  TSelectionOutline* SelectionOutline = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TPageZoom* PageZoom = nullptr;
  TElementList* elementList_ = nullptr;
  TSidePanels* sidePanels_ = nullptr;
  TDiskWatch* diskWatch_ = nullptr;
  TPreviewMode* previewMode_ = nullptr;
  std::shared_ptr<TRecentSkins> recent_;  // shared with the dialogs, which read it
  QMenu* recentMenu_ = nullptr;
  QString templateFolder_;
  // The binders of each family of controls (editor/window/Bindings.cpp).
  void BindButtons();
  void BindFields();
  void BindPageImages();
  void BindListPanels();
  void BindPreviews();
  void BindFixedPictures();
  void BindSafetyNet();             // undo, redo, Ctrl+S, Ctrl+O
  void BindBesideTheImageEditor();  // new, recent, image program, preview mode
  // Locked and hidden elements, guides and rulers, the grid, the view kept per
  // skin: views and followers owned by the window's objects (editor/window/Placing.cpp).
  void BindPlacing();
  // The one place where the document's Opened enables what needs a skin.
  void EnableOnOpened();
  TRecoveryKeeper* recovery_ = nullptr;

  void BindSelectionActions();  // makes selectionActions_ (editor/window/SelectClicks.cpp)
  // What each action of the table runs and when it can act, and the menu bar
  // above the design area (editor/window/Commands.cpp).
  void BindCommands();
  void BindMenuBar();
  QWidget* designArea_ = nullptr;
  TWindowActions* actions_ = nullptr;
  QMenuBar* menuBar_ = nullptr;

  // The selected things that `field` reaches, and the one edit of all of them.
  std::vector<int> FieldThings(TField field) const;
  void EditThings(TField field, const std::function<int(const QRect&)>& valueFor);
  // Selects `thing` alone. A size beyond what the size fields can show is cut
  // to their limit, as an edit of its own: the fields never show another size
  // than the thing has.
  void SelectThing(int thing);
  // Selects an element as a press or click does: "Bildname" gives its hint, and
  // its pictures are asked for anew (one changed on disk shows as it is now).
  void SelectElement(const skin::SkinElement& element);
  // Opens `path` into the document, all or nothing; the error's text on failure.
  // `anyway`: with every value that can be read ("Trotzdem öffnen").
  std::optional<QString> OpenWhole(const QString& path, bool anyway = false);
};

}  // namespace editor
