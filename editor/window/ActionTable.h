#pragma once
// The window's commands in one table: each row names a command, its German
// text with its mnemonic, its shortcuts, its tooltip and the menu it appears
// in. The menu bar, the shortcuts, the context menus and the list
// "Tastenkürzel" are all made from these rows, so a command and its key are
// written down once (editor/window/WindowActions.* makes the actions).
//
// Adding a command: an enumerator in TCommand, a row in ActionTable.cpp in the
// place of its menu (rows appear in their menu in the table's order), and a
// binding of what it runs and when it can act (TWindowActions::Bind) where its
// code lives. A test holds every row bound and no key given twice.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <array>
#include <span>

namespace editor {

enum class TCommand {
  // "Datei"
  New,
  Open,
  RecentSkins,  // the submenu "Zuletzt geöffnet"
  Save,
  SaveAs,
  Reload,
  ExportPicture,
  Check,
  Quit,
  // "Bearbeiten"
  Undo,
  Redo,
  ReplacePicture,
  OpenInImageProgram,
  SelectAll,
  SelectNothing,
  Snap,
  CopyElement,  // placing precisely: copy and paste, lock and hide
  PasteSize,
  PastePlace,
  PastePictures,
  LockSelection,
  HideSelection,
  // "Anordnen", in the order of TArrange (editor/document/Arrange.h)
  ArrangeLefts,
  ArrangeHorizontalCentres,
  ArrangeRights,
  ArrangeTops,
  ArrangeVerticalCentres,
  ArrangeBottoms,
  DistributeHorizontally,
  DistributeVertically,
  SameWidth,
  SameHeight,
  // "Ansicht"
  ZoomIn,
  ZoomOut,
  Zoom25,
  Zoom50,
  Zoom100,
  Zoom200,
  Zoom300,
  Zoom400,
  FitPage,
  ShowGrid,
  Preview,
  ShowDisabled,
  Transparent,
  ShowElements,  // the side panels: each shown, brought to the front and given the keyboard
  ShowProperties,
  ShowSkinText,
  ShowProblems,
  // "Hilfe"
  Manual,
  Shortcuts,
  About,
  // in no menu
  OpenMenuBar,
};

// Where a command appears; None: only its shortcut (and "Tastenkürzel").
enum class TMenu { None, File, Edit, Arrange, View, Help };
inline constexpr std::array<TMenu, 5> MenuBarMenus{TMenu::File, TMenu::Edit, TMenu::Arrange, TMenu::View, TMenu::Help};

struct TActionRow {
  TCommand Command;
  const char* Name;                 // the action's object name, "ActionSave"
  const char* Text;                 // "&Speichern": the German text, "&" before its mnemonic
  std::array<const char*, 2> Keys;  // in QKeySequence's portable form ("Ctrl+S"); the first is shown
  const char* Tip;                  // the tooltip and status tip
  TMenu Menu;
  bool Checkable = false;
  bool StartsGroup = false;  // a separator before it in its menu
  // Checkable rows of one name are choices of which one is on ("Zoom": the
  // levels), shown as such.
  const char* Choice = nullptr;
};

std::span<const TActionRow> ActionRows();
const TActionRow& ActionRow(TCommand command);
// "&Datei", "&Bearbeiten", …
QString MenuTitle(TMenu menu);
// The text without its mnemonic's "&": "Speichern".
QString PlainText(const char* text);
QList<QKeySequence> KeysOf(const TActionRow& row);

}  // namespace editor
