#include "editor/Keyboard.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

#include "editor/EditorWindow.h"

namespace editor {
namespace {

class PageKeys : public QObject {
 public:
  PageKeys(TEditorWindow& form) : QObject(&form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (PageKeyPress(form_, key->key(), key->modifiers())) return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TEditorWindow& form_;
};

}  // namespace

void InstallPageKeys(TEditorWindow& form) {
  auto* keys = new PageKeys(form);
  for (QWidget* page : form.Pages()) {
    // A press anywhere on the page, its pictures and panels included, focuses
    // it; Tab never stops on it.
    page->setFocusPolicy(Qt::ClickFocus);
    page->installEventFilter(keys);
  }
}

bool PageKeyPress(TEditorWindow& form, int key, Qt::KeyboardModifiers modifiers) {
  const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  if (!horizontal && !vertical) return false;
  // Only Shift and Alt mean something here; other combinations are left alone.
  const Qt::KeyboardModifiers extra = modifiers & ~(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier);
  if (extra) return false;
  const TSkinDocument& document = form.Document();
  const int thing = document.Selected();
  if (!document.HasGeometry(thing)) return true;

  const bool resize = modifiers & Qt::AltModifier;
  // A page background has no place of its own: only its size can be stepped.
  if (!resize && !document.HasPlace(thing)) return true;
  const int amount = (modifiers & Qt::ShiftModifier) ? 10 : 1;
  const int delta = (key == Qt::Key_Left || key == Qt::Key_Up) ? -amount : amount;
  const QRect rect = document.ThingRect(thing);
  const TField field =
      resize ? (horizontal ? TField::grossX : TField::grossY) : (horizontal ? TField::PositionX : TField::PositionY);
  const int now = resize ? (horizontal ? rect.width() : rect.height()) : (horizontal ? rect.x() : rect.y());
  // The field's limits apply, as for its arrows.
  const vk::TSpinEdit* control = form.Field(field);
  const long long next = static_cast<long long>(now) + delta;
  form.WriteField(field, static_cast<int>(std::clamp<long long>(next, control->MinValue(), control->MaxValue())));
  return true;
}

}  // namespace editor
