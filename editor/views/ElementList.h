#pragma once
// "Elemente": beside the pages, every element of the shown page by its section
// name (with its text where it shows one), filtered by what is typed above it.
// Selecting there selects on the page, Ctrl and Shift for several, so that an
// element hidden under another or under a list can be reached; the list follows
// the selection made anywhere else.

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>

namespace editor {

class TEditorWindow;

class TElementList : public QGroupBox {
  Q_OBJECT
 public:
  explicit TElementList(TEditorWindow& window);
  QLineEdit* Filter() const { return filter_; }
  QListWidget* List() const { return list_; }

 private:
  void Fill();            // the shown page's elements
  void ShowSelection();   // the document's selection, marked in the list
  void ApplyFilter();     // hides what the typed text does not match
  void SelectFromList();  // the list's marks, into the document
  TEditorWindow& window_;
  QLineEdit* filter_;
  QListWidget* list_;
  bool showing_ = false;
  // The page whose elements the list holds, -1 for none: the items depend on
  // nothing else, so another skin on the same page keeps them.
  int filledPage_ = -1;
};

}  // namespace editor
