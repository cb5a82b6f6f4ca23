#pragma once
// The panels beside the pages - "Elemente", "Eigenschaften" and the others -
// share the pages' right side as tabs: the tab bar at the side's foot, the
// panel in front above it. Each can be shown and hidden (the tab bar's context
// menu, or its "… anzeigen" action); a panel's key (a row of the window's
// action table) shows it, brings it to the front and puts the keyboard in it,
// and never hides it. The panels are children of the design area below the
// menu bar, placed by Place, so each keeps its place there. The strip holds the live check, which the panels that show
// findings share.

#include <QAction>
#include <QKeySequence>
#include <QRect>
#include <QTabBar>
#include <functional>
#include <span>
#include <vector>

#include "editor/document/SkinDocument.h"
#include "toolkit/Dialogs.h"

namespace editor {

class TElementList;
class TLiveCheck;
class TPropertiesPanel;
class TSkinTextPanel;
class TProblemsPanel;

// The keys that act in one panel only (where the keyboard is), in Qt's
// portable form, for the list "Tastenkürzel" beside the window's actions.
struct TPanelKeyRow {
  const char* Keys;     // "Ctrl+Return"
  const char* Panel;    // "Skin-Text"
  const char* Meaning;  // "Übernehmen"
};
std::span<const TPanelKeyRow> PanelKeyRows();

class TSidePanels : public QTabBar {
  Q_OBJECT
 public:
  // `window` takes the panels' keys, wherever the focus is in it. "Elemente"
  // is the first tab, the one in front.
  TSidePanels(TSkinDocument& document, vk::TDialogs& dialogs, TElementList* elements, QWidget* window);
  ~TSidePanels() override;

  TElementList* Elements() const { return elements_; }
  TPropertiesPanel* Properties() const { return properties_; }
  TSkinTextPanel* SkinText() const { return skinText_; }
  TProblemsPanel* Problems() const { return problems_; }
  TLiveCheck* LiveCheck() const { return check_; }

  // Places the tab bar along the foot of `side` and the panel in front above it.
  void Place(const QRect& side);
  // How wide the side is with the panel in front: `narrow` for "Elemente",
  // wider for the panels with columns and text, within half of `window`.
  int Width(int narrow, int window) const;
  // The panel in front, or nullptr when every panel is hidden.
  QWidget* Front() const;

  // Shows `panel`, brings it to the front and puts the keyboard in it.
  void ShowPanel(QWidget* panel);
  // The action that does so ("Eigenschaften", F4), and the one that shows or
  // hides the panel ("Eigenschaften anzeigen", checkable).
  QAction* ShowAction(QWidget* panel) const;
  QAction* ToggleAction(QWidget* panel) const;
  // Every panel's two actions, in the order of the tabs.
  std::vector<QAction*> Actions() const;

 signals:
  // Another panel is in front (or none): the side may take another width.
  void FrontChanged();

 private:
  // Adds `panel` as the tab `title`, shown by `keys` (none for an empty
  // sequence), which put the keyboard into what `keyboard` gives once the
  // panel is shown (a panel makes its widgets when first shown).
  void AddPanel(QWidget* panel, const QString& title, const QKeySequence& keys, std::function<QWidget*()> keyboard);
  struct TEntry {
    QWidget* Panel;
    std::function<QWidget*()> Keyboard;
    QAction* Show;
    QAction* Toggle;
  };
  void ShowFront();
  int IndexOf(QWidget* panel) const;
  static constexpr int WideWidth = 400;
  QWidget* shownFront_ = nullptr;
  QWidget* window_;
  QRect side_;
  std::vector<TEntry> entries_;
  TElementList* elements_;
  TLiveCheck* check_;
  TPropertiesPanel* properties_;
  TSkinTextPanel* skinText_;
  TProblemsPanel* problems_;
};

}  // namespace editor
