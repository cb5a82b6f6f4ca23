#pragma once
// A plain text editor for a file's text: monospaced, without wrapping, the
// line numbers in a margin at its left, and lines that can be marked (a range
// lit as the current section, single lines as problems).

#include <QPlainTextEdit>
#include <vector>

namespace vk {

class TLineNumberedEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TLineNumberedEdit(QWidget* parent = nullptr);

  // Lights lines `first` to `last` (0-based, inclusive; none when first < 0).
  void SetLitLines(int first, int last);
  // Marks these 0-based lines as problems.
  void SetProblemLines(std::vector<int> lines);
  // Puts the cursor at the start of 0-based line `line` and scrolls it into the middle.
  void GoToLine(int line);
  // The width of the number margin.
  int MarginWidth() const;
  // Paints the margin; called by the margin itself.
  void PaintMargin(QPaintEvent* event);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Mark();
  QWidget* margin_;
  int litFirst_ = -1, litLast_ = -1;
  std::vector<int> problems_;
};

}  // namespace vk
