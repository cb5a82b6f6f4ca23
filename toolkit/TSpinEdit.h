#pragma once
// The classic toolkit's spin edit: a text field with up and down arrows.
//  1. SetValue clamps to the limits unless MinValue equals MaxValue (then there
//     are none), shows the decimal text and runs OnChange at once, before it
//     returns, when that text differs from the text shown; otherwise nothing runs.
//  2. Value() parses the shown text as a whole number; text that does not parse
//     reads as MinValue.
//  3. The arrows and the Up and Down keys set Value() + 1 or - 1 through SetValue,
//     Page Up and Page Down Value() + 10 or - 10; when OnStep is set and takes
//     the step (returns true), it is its owner's instead.
//  4. With EditorEnabled, digits and signs may be typed; every keystroke that
//     changes the text runs OnChange with the value as typed, unclamped. On
//     leaving the field, a value outside the limits is set to the nearer limit.
//  5. Without EditorEnabled, typing, pasting and cutting are refused.
//  6. With SetAppliesOnCommit, typed text runs OnChange only on Enter or when
//     the field is left, not keystroke by keystroke.
//  7. A typed whole number outside SetTypedRange (by default every int) is
//     refused as it is typed, so the field never holds a value its owner
//     cannot take; text that is no whole number yet ("-") may stand.
// The text shows in full at any size the field is given: in the field's font
// while it fits, else at the largest smaller size that fits.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "toolkit/Events.h"

namespace vk {

class TTypedNumber;

class TSpinEdit : public QWidget {
  Q_OBJECT
 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetMinValue(int v) { min_ = v; }
  void SetMaxValue(int v) { max_ = v; }
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool on);
  void SetTypedRange(int lowest, int highest);
  void SetAppliesOnCommit(bool on) { appliesOnCommit_ = on; }

  int Value() const;
  void SetValue(int v);
  QString Text() const;
  // Shows no value at all (several things with differing values); runs OnChange
  // as a change of the text does.
  void ShowNoValue();

  TNotifyEvent OnChange;
  std::function<bool(int delta)> OnStep;

  QLineEdit* Edit() const { return edit_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  // Sets the accessible name of the field and of its text field, which is what
  // a screen reader meets when the field has the focus. A name set with
  // setAccessibleName alone reaches the text field when the field is shown.
  void SetAccessibleName(const QString& name);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void Step(int delta);
  void TextChanged(const QString& text);
  void SyncAccessibleName();
  // Shows the text in the field's font, or smaller where that does not fit.
  void FitText();
  int TextRoom() const;  // the width the text may take
  // The widest digit or sign in widestIn_, the field's font: a number whose
  // every character is that wide fits without being laid out.
  QFont widestIn_;
  int widest_ = 0;
  void Commit();
  QString shownText_;  // the text as of the last OnChange
  bool appliesOnCommit_ = false;
  bool committing_ = false;
  int min_ = 0;
  int max_ = 0;
  bool editorEnabled_ = true;
  QLineEdit* edit_;
  TTypedNumber* typed_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace vk
