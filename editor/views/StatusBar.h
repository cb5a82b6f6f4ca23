#pragma once
// The status bar along the bottom of the main window, below the notebook: on
// the left what is selected with its size and place, then, in a field of its
// own set off by a line, the notice, and on the right the mouse pointer's place
// in page pixels while the pointer is over a page. All parts are labels whose
// accessible name is their text, so a screen reader reads them.

#include <QLabel>
#include <QStatusBar>
#include <array>
#include <utility>
#include <vector>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

// Who stands behind a notice. Each of them says one thing at a time and
// withdraws it when its cause ends; a Message is a one-off word that only the
// next Message replaces.
enum class TNotice { Message, Preview, Recovery, SkinFile, Pictures };

// "btn_exit — 64 × 28 bei 856, 8" for an element (its lead image's size and
// place), "Player-Liste — ...", "Schedule-/Description-Liste — ...",
// "Hintergrund Player — ..." for the other selectable things, and
// "Nichts ausgewählt" with nothing selected.
QString SelectionText(const TSkinDocument& document, const TPageControls& controls);
// "Maus bei 120, 45".
QString PointerText(QPoint onPage);

class TStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  // Stands along the bottom of `window`, below the notebook.
  TStatusBar(const TSkinDocument& document, const TPageControls& controls, QWidget& window);
  QLabel* SelectionLabel() const { return selection_; }
  QLabel* PointerLabel() const { return pointer_; }
  // Sets what `kind` says; an empty text withdraws it. The field shows the
  // newest notice that stands, its tooltip every one of them; without any it
  // is hidden.
  void SetNotice(TNotice kind, const QString& text);
  void WithdrawNotice(TNotice kind) { SetNotice(kind, QString()); }
  // A one-off message (a skin not opened, a file made anew); the next one
  // replaces it.
  void ShowNotice(const QString& text) { SetNotice(TNotice::Message, text); }
  // What `kind` says now; empty when it says nothing.
  QString Notice(TNotice kind) const;
  QLabel* NoticeLabel() const { return notice_; }
  // Along the bottom of the window, but never above the notebook's lower edge.
  void Place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSelection();
  void ShowPointer(const QString& text);
  QWidget* PageOf(QObject* object) const;
  // The labels side by side in texts_: the selection's, the notice's when
  // there is one, the pointer's at the right.
  void PlaceTexts();
  const TSkinDocument& document_;
  const TPageControls& controls_;
  QWidget& window_;
  std::array<QWidget*, 3> pages_{};
  // The labels stand in a widget of their own, placed by hand rather than by
  // the bar's layout: a drag changes the selection's text on every step and
  // the pointer's on every move, and in the layout each change of text had the
  // layout ask both labels for their sizes again (laying their texts out
  // anew) and the whole bar repainted. Here a new text repaints its label only.
  QWidget* texts_;
  QLabel* selection_;
  QLabel* pointer_;
  QLabel* notice_;
  int pointerWidth_ = 0;
  // The notices that stand, oldest first.
  std::vector<std::pair<TNotice, QString>> notices_;
};

}  // namespace editor
