#pragma once
// "Elemente": beside the pages, every element of the shown page by its section
// name (with its text where it shows one), filtered by what is typed above it.
// Selecting there selects on the page, Ctrl and Shift for several, so that an
// element hidden under another or under a list can be reached; the list follows
// the selection made anywhere else.

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <functional>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

class TElementList : public QGroupBox {
  Q_OBJECT
 public:
  // `chooseOne` selects one element as a click on its page image does (with
  // the list as the sender); `reveal` scrolls the page to the selection.
  using TChooseOne = std::function<void(const skin::SkinElement& element, QWidget* sender)>;
  TElementList(TSkinDocument& document, const TPageControls& controls, QWidget* parent, TChooseOne chooseOne,
               std::function<void()> reveal);
  QLineEdit* Filter() const { return filter_; }
  QListWidget* List() const { return list_; }
  // The list's context menu, shown by `show` at a point of the list's viewport.
  void SetContextMenu(std::function<void(QWidget* at, QPoint local)> show);

 private:
  void Fill();            // the shown page's elements
  void ShowSelection();   // the document's selection, marked in the list
  void ApplyFilter();     // hides what the typed text does not match
  void SelectFromList();  // the list's marks, into the document
  void ShowMarks();       // a lock on the locked, the hidden greyed
  TSkinDocument& document_;
  const TPageControls& controls_;
  TChooseOne chooseOne_;
  std::function<void()> reveal_;
  QLineEdit* filter_;
  QListWidget* list_;
  bool showing_ = false;
  // The page whose elements the list holds, -1 for none: the items depend on
  // nothing else, so another skin on the same page keeps them.
  int filledPage_ = -1;
};

}  // namespace editor
