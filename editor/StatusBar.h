#pragma once
// The status bar along the bottom of the main window, below the notebook: on
// the left what is selected with its size and place, on the right the mouse
// pointer's place in page pixels while the pointer is over a page. Both parts
// are labels whose accessible name is their text, so a screen reader reads them.

#include <QLabel>
#include <QStatusBar>
#include <array>

namespace editor {

class TEditorWindow;

// "btn_exit — 64 × 28 bei 856, 8" for an element (its lead image's size and
// place), "Player-Liste — ...", "Schedule-/Description-Liste — ...",
// "Hintergrund Player — ..." for the other selectable things, and
// "Nichts ausgewählt" with nothing selected.
QString SelectionText(const TEditorWindow& form);
// "Maus bei 120, 45".
QString PointerText(QPoint onPage);

class TStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit TStatusBar(TEditorWindow& form);
  QLabel* SelectionLabel() const { return selection_; }
  QLabel* PointerLabel() const { return pointer_; }
  // A message beside the selection (a file changed on disk, the preview mode's
  // element); empty hides it. It stays until the next notice.
  void ShowNotice(const QString& text);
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
  TEditorWindow& form_;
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
};

}  // namespace editor
