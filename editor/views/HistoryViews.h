#pragma once
// The window's caption and the history's buttons as views of the skin
// document. The caption is the program's name until a skin is open, then the
// skin's file name before it, with the marker of unsaved changes, and the same
// without the marker as what a screen reader says; it is made here and
// nowhere else. "Rückgängig" and "Wiederholen" are enabled when there is a
// step to take, and their tooltips name it.

#include <QAbstractButton>
#include <QObject>
#include <QWidget>

#include "editor/document/SkinDocument.h"

namespace editor {

class THistoryViews : public QObject {
  Q_OBJECT
 public:
  // Shows the program's caption on `window` at once.
  THistoryViews(const TSkinDocument& document, QWidget& window, QAbstractButton& undo, QAbstractButton& redo);

 private:
  void ShowHistory();   // the buttons' state and tooltips, the caption's marker
  void ShowSkinName();  // the open skin's name in the caption
  const TSkinDocument& document_;
  QWidget& window_;
  QAbstractButton& undo_;
  QAbstractButton& redo_;
};

}  // namespace editor
