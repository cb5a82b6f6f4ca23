// What each row of the action table runs and when it can act, for the
// commands whose code is the window's (the selection's are bound by
// TSelectionActions, "Info", "Handbuch" and "Tastenkürzel" by TForm1), and the
// menu bar above the design area. A command that a button also starts can act
// exactly when its button is enabled, so a menu entry, a key and a button
// never disagree.

#include <QFileInfo>
#include <QMenuBar>
#include <QTabBar>
#include <iterator>

#include "editor/views/ElementList.h"
#include "editor/views/PageZoom.h"
#include "editor/views/PreviewMode.h"
#include "editor/views/ProblemsPanel.h"
#include "editor/views/PropertiesPanel.h"
#include "editor/views/SidePanels.h"
#include "editor/views/SkinTextPanel.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/WindowActions.h"

namespace editor {

QAction* TEditorWindow::Action(TCommand command) const { return actions_->Action(command); }

void TEditorWindow::ReloadClick() {
  if (!document_.IsOpen() || !MayDiscardChanges()) return;
  if (const std::optional<QString> error = ReloadSkinFile()) Dialogs.ShowError(this, *error);
}

void TEditorWindow::BindCommands() {
  TWindowActions& actions = *actions_;
  const auto enabled = [](QWidget* control) { return [control] { return control->isEnabled(); }; };
  const auto checked = [](QAbstractButton* control) { return [control] { return control->isChecked(); }; };
  const auto always = std::function<bool()>();

  actions.Bind(TCommand::New, {[this] { NeuClick(Neu); }, enabled(Neu), {}});
  actions.Bind(TCommand::Open, {[this] { OpenClick(Open); }, enabled(Open), {}});
  // Ctrl+S saves onto the open skin; the button, like "Speichern unter …", asks for a file.
  actions.Bind(TCommand::Save, {[this] { SaveOntoOpened(); }, enabled(Speichern), {}});
  actions.Bind(TCommand::SaveAs, {[this] { SpeichernClick(Speichern); }, enabled(Speichern), {}});
  // A skin file that is gone cannot be read again (its notice in the status bar says so).
  actions.Bind(TCommand::Reload,
               {[this] { ReloadClick(); },
                [this] { return document_.IsOpen() && MayEdit() && QFileInfo(document_.SkinFile()).isFile(); },
                {}});
  actions.Bind(TCommand::ExportPicture, {[this] { ExportPictureClick(); }, [this] { return document_.IsOpen(); }, {}});
  actions.Bind(TCommand::Check, {[this] { PruefenClick(Pruefen); }, enabled(Pruefen), {}});
  actions.Bind(TCommand::Quit, {[this] { close(); }, always, {}});

  actions.Bind(TCommand::Undo, {[this] { Undo(); }, enabled(Rueckgaengig), {}});
  actions.Bind(TCommand::Redo, {[this] { Redo(); }, enabled(Wiederholen), {}});
  // The up picture of the one selected element, as the page image's context
  // menu replaces it, or the selected page background's, as its double-click does.
  actions.Bind(TCommand::ReplacePicture,
               {[this] {
                  if (document_.SelectedElement())
                    PreviewDblClick(skin::State::Up, Image01up);
                  else if (const std::optional<int> slot = SelectedPictureSlot())
                    FixedBitmapDblClick(*slot, PageBackground(document_.Selected()));
                },
                [this] { return MayEdit() && document_.Selection().size() == 1 && SelectedPictureSlot().has_value(); },
                {}});
  actions.Bind(TCommand::OpenInImageProgram,
               {[this] { OpenSelectedInImageProgram(); }, [this] { return SelectedPictureSlot().has_value(); }, {}});
  actions.Bind(TCommand::Snap, {[this] { Einrasten->toggle(); }, enabled(Einrasten), checked(Einrasten)});

  actions.Bind(
      TCommand::ZoomIn,
      {[this] { PageZoom->Step(1); }, [this] { return PageZoom->Percent() < std::end(TPageZoom::Levels)[-1]; }, {}});
  actions.Bind(TCommand::ZoomOut,
               {[this] { PageZoom->Step(-1); }, [this] { return PageZoom->Percent() > TPageZoom::Levels[0]; }, {}});
  // Ctrl+0 returns to 100 % at the page's corner; the other levels keep the middle of what is seen.
  actions.Bind(TCommand::Zoom100, {[this] { PageZoom->SetPercent(100, QPoint(0, 0)); }, always,
                                   [this] { return PageZoom->Percent() == 100; }});
  for (const auto& [command, level] :
       {std::pair{TCommand::Zoom25, 25}, std::pair{TCommand::Zoom50, 50}, std::pair{TCommand::Zoom200, 200},
        std::pair{TCommand::Zoom300, 300}, std::pair{TCommand::Zoom400, 400}})
    actions.Bind(command, {[this, level = level] { PageZoom->SetPercentAboutMiddle(level); }, always,
                           [this, level = level] { return PageZoom->Percent() == level; }});
  actions.Bind(TCommand::Preview, {[this] { Vorschau->toggle(); }, enabled(Vorschau), checked(Vorschau)});
  actions.Bind(TCommand::ShowDisabled,
               {[this] { DeaktiviertZeigen->toggle(); }, enabled(DeaktiviertZeigen), checked(DeaktiviertZeigen)});
  // A click, as on the box: its handler draws the picture anew.
  actions.Bind(TCommand::Transparent,
               {[this] { Transparent1->click(); }, enabled(Transparent1), checked(Transparent1)});

  // The side panels: shown, brought to the front and given the keyboard.
  for (const auto& [command, panel] : {std::pair<TCommand, QWidget*>{TCommand::ShowElements, sidePanels_->Elements()},
                                       {TCommand::ShowProperties, sidePanels_->Properties()},
                                       {TCommand::ShowSkinText, sidePanels_->SkinText()},
                                       {TCommand::ShowProblems, sidePanels_->Problems()}})
    actions.Bind(command, {[this, panel = panel] { sidePanels_->ShowPanel(panel); }, always, {}});

  // F10, as desktops have it: the first menu opens, the arrow keys go on.
  actions.Bind(TCommand::OpenMenuBar, {[this] {
                                         if (menuBar_ && !menuBar_->actions().isEmpty())
                                           menuBar_->setActiveAction(menuBar_->actions().constFirst());
                                       },
                                       always,
                                       {}});

  // What the commands' states follow.
  for (QAbstractButton* control :
       {static_cast<QAbstractButton*>(Neu), static_cast<QAbstractButton*>(Open),
        static_cast<QAbstractButton*>(Speichern), static_cast<QAbstractButton*>(Pruefen),
        static_cast<QAbstractButton*>(Rueckgaengig), static_cast<QAbstractButton*>(Wiederholen),
        static_cast<QAbstractButton*>(Vorschau), static_cast<QAbstractButton*>(DeaktiviertZeigen),
        static_cast<QAbstractButton*>(Einrasten), static_cast<QAbstractButton*>(Transparent1)})
    actions.Follow(control);
  for (auto signal : {&TSkinDocument::Opened, &TSkinDocument::SelectionChanged, &TSkinDocument::FileChanged})
    connect(&document_, signal, actions_, &TWindowActions::Refresh);
  connect(PageZoom, &TPageZoom::ZoomChanged, actions_, &TWindowActions::Refresh);
  connect(TabbedNotebook1->Tabs(), &QTabBar::currentChanged, actions_, &TWindowActions::Refresh);
  connect(previewMode_, &TPreviewMode::ActiveChanged, actions_, &TWindowActions::Refresh);
}

void TEditorWindow::BindMenuBar() {
  menuBar_ = actions_->MakeMenuBar(this, recentMenu_);
  PlaceWorkArea();
}

}  // namespace editor
