#include "editor/window/Keyboard.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "editor/window/EditorWindow.h"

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

std::span<const TPageKeyRow> PageKeyRows() {
  static constexpr TPageKeyRow Rows[] = {
      {"Pfeiltasten", "das Ausgewählte um 1 Pixel verschieben"},
      {"Umschalt+Pfeiltasten", "das Ausgewählte um 10 Pixel verschieben"},
      {"Alt+Links, Alt+Rechts", "1 Pixel schmaler, breiter"},
      {"Alt+Hoch, Alt+Runter", "1 Pixel niedriger, höher"},
      {"Umschalt+Alt+Pfeiltasten", "dasselbe um 10 Pixel"},
  };
  return Rows;
}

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
  const bool resize = modifiers & Qt::AltModifier;
  const int amount = (modifiers & Qt::ShiftModifier) ? 10 : 1;
  const int delta = (key == Qt::Key_Left || key == Qt::Key_Up) ? -amount : amount;
  // Every selected thing steps; a page background has no place of its own, so
  // only its size can be stepped.
  form.StepField(
      resize ? (horizontal ? TField::grossX : TField::grossY) : (horizontal ? TField::PositionX : TField::PositionY),
      delta);
  return true;
}

bool TakesTyping(const QWidget* focused) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(focused)) return !edit->isReadOnly();
  return qobject_cast<const QAbstractSpinBox*>(focused) != nullptr;
}

void GiveKeysToShownPage(const TPageControls& pages) {
  vk::TTabbedNotebook* notebook = pages.Notebook();
  const int shown = notebook->PageIndex();
  if (shown >= 0 && shown < notebook->PageCount()) notebook->PageView(shown)->GiveKeys();
}

}  // namespace editor
