#pragma once
// The actions on the selection as a whole, in one place: the ten arrangements
// (editor/document/Arrange.h holds their arithmetic), "Alles auswählen"
// (Ctrl+A), "Auswahl aufheben" (Escape), and the context menus of page images,
// previews and fixed pictures, which show these same actions. Their rows are
// in the window's action table (editor/window/ActionTable.h); this binds what
// they run and when they can act, so that a menu, the menu bar and a shortcut
// always agree; the window only places the menus where it is asked to.

#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "editor/document/Arrange.h"
#include "editor/document/SkinDocument.h"
#include "editor/window/WindowActions.h"
#include "skin/Catalogue.h"

class QAction;
class QMenu;
class QWidget;

namespace editor {

class TSelectionActions : public QObject {
  Q_OBJECT
 public:
  // What the actions need of the window.
  struct TWindowSide {
    // True while nothing may act on the selection: a drag holds the button, or
    // the preview mode shows the pages.
    std::function<bool()> Busy;
    // The page in front (0 to 2 are the element pages).
    std::function<int()> ShownPage;
    // Scrolls the page in front to the first selected thing.
    std::function<void()> RevealSelection;
    // "Bild ersetzen …": a state's picture of the selected element, or a fixed picture.
    std::function<void(skin::State state)> ReplaceState;
    std::function<void(int slot, QWidget* at)> ReplaceFixed;
    // "Im Bildprogramm öffnen".
    std::function<void(const QString& file)> OpenInImageProgram;
    // "Einpassen": the whole page in front in the window.
    std::function<void()> FitPage;
  };

  // The menu belongs to `window`; the actions are `actions`', which this binds.
  TSelectionActions(TSkinDocument& document, QWidget* window, TWindowSide side, TWindowActions& actions);

  // Aligns or distributes the selected things: one undo step.
  void Arrange(TArrange what);
  // Ctrl+A: every element of the shown page, in the order of the catalogue.
  void SelectAllOnPage();
  // The context menu of a page image (`state` empty) or a preview, at `local` in `at`.
  void ShowContextMenu(QWidget* at, QPoint local, std::optional<skin::State> state);
  // The context menu of a fixed picture (slot 0 to 20).
  void ShowFixedContextMenu(int slot, QWidget* at, QPoint local);
  // The context menu of "Elemente": the placing commands on what is selected there.
  void ShowListContextMenu(QWidget* at, QPoint local);

 signals:
  // "Kopieren" took something, or an opening let it go.
  void CopiedChanged();

 public:
  // The last context menu shown, or nullptr.
  QMenu* ContextMenu() const { return contextMenu_; }
  // The arrangements in the order of the menu; "Alles auswählen".
  const std::vector<QAction*>& ArrangeActionList() const { return arrangeActions_; }
  QAction* SelectAllAction() const { return selectAll_; }
  // The command of an arrangement in the action table.
  static TCommand CommandOf(TArrange what);
  // The commands of placing precisely (editor/window/PlacingCommands.cpp), in
  // the order a menu shows them, each a row of the action table with its German
  // name and shortcut; and one of them by its object name ("ActionFitPage"
  // ...), or nullptr.
  const std::vector<QAction*>& PlacingCommands() const { return placingCommands_; }
  QAction* Command(const QString& objectName) const;

 private:
  // The selected guide as the reference of `what`, when it is one along it on the page in front.
  std::optional<QRect> GuideReference(TArrange what) const;
  void EnsureContextMenu();
  // "Im Bildprogramm öffnen" for the picture of `slot` (disabled without one).
  void AddImageProgramAction(std::optional<int> slot);
  // The placing commands of a selection's context menu: copy and paste, lock and hide.
  void AddPlacingEntries(QMenu* menu);
  // Makes the commands of placing precisely, once (editor/window/PlacingCommands.cpp).
  void MakePlacingCommands();
  // Binds the table's row of `command` to `run`, which can act when `canAct`
  // says so (and is on when `checked` says so), and lists its action.
  QAction* AddCommand(TCommand command, std::function<void()> run, std::function<bool()> canAct,
                      std::function<bool()> checked = {});

  TSkinDocument& document_;
  QWidget* window_;
  TWindowSide side_;
  TWindowActions& actions_;
  QMenu* contextMenu_ = nullptr;
  std::vector<QAction*> arrangeActions_;
  QAction* selectAll_ = nullptr;
  std::vector<QAction*> placingCommands_;
  // What "Kopieren" took: the first selected element's size, place and state
  // pictures (the slots' values, by state), until the next copy.
  struct TCopied {
    QRect Rect;
    std::vector<std::pair<skin::State, QString>> Pictures;
  };
  std::optional<TCopied> copied_;
  QString openedFile_;  // the skin the copy was taken from
  void Copy();
  // "Größe einfügen", "Position einfügen", "Bilder einfügen": one undo step each.
  enum class TPaste { Size, Place, Pictures };
  void Paste(TPaste what);
};

// The line "Kopieren" puts on the clipboard for a text editor: "btn_exit 856,8 64×24".
QString CopiedLine(const QString& section, const QRect& rect);

}  // namespace editor
