#pragma once
// "Skin-Text": the skin's whole text as a save would write it now, in a plain
// text editor with line numbers, the selected thing's section lit and scrolled
// to. The author may edit it; "Übernehmen" (Ctrl+Return) reads the edited text
// as a new state of the document, one undo step, all or nothing: a text that
// would not open is not taken, its problems are listed at their lines and the
// edit stays in the view. "Verwerfen" shows the skin as it is again.
//
// The view follows the document only while it is shown and the author has not
// typed into it, a short wait after the last change (a drag makes one text, not
// one per step); typing copies nothing.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "editor/document/SkinDocument.h"
#include "editor/views/LazyPanel.h"
#include "toolkit/TLineNumberedEdit.h"

namespace editor {

class TSkinTextPanel : public TLazyPanel {
  Q_OBJECT
 public:
  TSkinTextPanel(TSkinDocument& document, QWidget* parent);

  // Made the first time the panel is shown or one of them is asked for.
  vk::TLineNumberedEdit* Editor() const { return EnsureBuilt(), editor_; }
  QAction* ApplyAction() const { return apply_; }                     // "Übernehmen", Ctrl+Return
  QAction* DiscardAction() const { return discard_; }                 // "Verwerfen"
  QListWidget* Problems() const { return EnsureBuilt(), problems_; }  // "Probleme im Text"
  QLabel* Note() const { return EnsureBuilt(), note_; }

  // "Übernehmen": whether the text was taken (or was the skin's already).
  bool Apply();
  // "Verwerfen": the skin as it now stands, the problems gone.
  void Discard();
  // Puts the cursor at the start of 1-based line `line` and shows it.
  void ShowLine(int line);
  // Shows the line of `key` in `section` as the view has it (the whole
  // section for an empty key), else 1-based line `line`.
  void ShowKey(const std::string& section, const std::string& key, int line);
  // Whether the author typed into the view since it last showed the skin.
  bool Edited() const;
  // Brings the view up to the document now, unless the author typed into it.
  void Update();
  // The wait after a change of the document, in milliseconds.
  static constexpr int Delay = 150;

 private:
  void Build() override;
  void showEvent(QShowEvent* event) override;
  void Schedule();
  // Lights the selected thing's section; `scroll` brings it into view.
  void Highlight(bool scroll);
  QString ViewText() const;
  TSkinDocument& document_;
  vk::TLineNumberedEdit* editor_ = nullptr;
  QListWidget* problems_ = nullptr;
  QLabel* note_ = nullptr;
  QAction* apply_;
  QAction* discard_;
  QTimer refresh_;
  bool stale_ = true;
  std::string shown_;  // the skin's text as the view last showed it, lines ending in LF
  bool shownAny_ = false;
  struct TShownSection {
    std::string Name;
    int First = 0;  // 0-based lines of its first header and of the block's last line
    int Last = 0;
  };
  std::vector<TShownSection> sections_;
};

}  // namespace editor
