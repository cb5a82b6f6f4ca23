#include "editor/Keyboard.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <climits>

#include "app/Unit1.h"
#include "editor/SelectionTargets.h"

namespace editor {
namespace {

class PageKeys : public QObject {
 public:
  PageKeys(TForm1& form) : QObject(&form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (PageKeyPress(form_, key->key(), key->modifiers())) return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TForm1& form_;
};

// The fields first show the selected thing as it stands (a press selects a list
// without filling them), so that a step starts from its real place and size.
// A field already showing the value runs nothing.
void ShowGeometryOf(TForm1& form, const QWidget* control) {
  form.Field(editor::TField::PositionX)->SetValue(control->x());
  form.Field(editor::TField::PositionY)->SetValue(control->y());
  form.Field(editor::TField::grossX)->SetValue(control->width());
  form.Field(editor::TField::grossY)->SetValue(control->height());
}

// A step of the field through its setter: the limits apply as for its arrows.
void StepField(vk::TSpinEdit* field, int delta) {
  const long long next = static_cast<long long>(field->Value()) + delta;
  field->SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

}  // namespace

void InstallPageKeys(TForm1& form) {
  auto* keys = new PageKeys(form);
  for (QWidget* page : form.Pages()) {
    // A press anywhere on the page, its pictures and panels included, focuses
    // it; Tab never stops on it.
    page->setFocusPolicy(Qt::ClickFocus);
    page->installEventFilter(keys);
  }
}

bool PageKeyPress(TForm1& form, int key, Qt::KeyboardModifiers modifiers) {
  const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  if (!horizontal && !vertical) return false;
  // Only Shift and Alt mean something here; other combinations are left alone.
  const Qt::KeyboardModifiers extra = modifiers & ~(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier);
  if (extra) return false;
  if (!form.EditorState().HasSelection()) return true;

  const bool resize = modifiers & Qt::AltModifier;
  const int index = form.EditorState().Selection;
  // A page background has no place of its own: only its size can be stepped.
  if (!resize && PositionTargets(form, index).empty()) return true;
  const std::vector<QWidget*> things = SizeTargets(form, index);
  if (things.empty()) return true;

  const int amount = (modifiers & Qt::ShiftModifier) ? 10 : 1;
  const int delta = (key == Qt::Key_Left || key == Qt::Key_Up) ? -amount : amount;
  ShowGeometryOf(form, things.front());
  if (resize)
    StepField(horizontal ? form.Field(editor::TField::grossX) : form.Field(editor::TField::grossY), delta);
  else
    StepField(horizontal ? form.Field(editor::TField::PositionX) : form.Field(editor::TField::PositionY), delta);
  return true;
}

}  // namespace editor
