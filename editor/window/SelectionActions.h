#pragma once
// The actions on the selection as a whole, in one place: the ten arrangements
// (editor/document/Arrange.h holds their arithmetic), "Alles auswählen"
// (Ctrl+A), "Auswahl aufheben" (Escape), and the context menus of page images,
// previews and fixed pictures, which show these same actions. Their rows are
// in the window's action table (editor/window/ActionTable.h); this binds what
// they run and when they can act, so that a menu, the menu bar and a shortcut
// always agree; the window only places the menus where it is asked to.

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>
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

  // The last context menu shown, or nullptr.
  QMenu* ContextMenu() const { return contextMenu_; }
  // The arrangements in the order of the menu; "Alles auswählen".
  const std::vector<QAction*>& ArrangeActionList() const { return arrangeActions_; }
  QAction* SelectAllAction() const { return selectAll_; }
  // The command of an arrangement in the action table.
  static TCommand CommandOf(TArrange what);

 private:
  void EnsureContextMenu();
  // "Im Bildprogramm öffnen" for the picture of `slot` (disabled without one).
  void AddImageProgramAction(std::optional<int> slot);

  TSkinDocument& document_;
  QWidget* window_;
  TWindowSide side_;
  QMenu* contextMenu_ = nullptr;
  std::vector<QAction*> arrangeActions_;
  QAction* selectAll_ = nullptr;
};

}  // namespace editor
