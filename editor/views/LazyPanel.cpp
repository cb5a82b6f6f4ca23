#include "editor/views/LazyPanel.h"

namespace editor {

void TLazyPanel::setVisible(bool visible) {
  if (visible) EnsureBuilt();
  QWidget::setVisible(visible);
}

void TLazyPanel::EnsureBuilt() const {
  if (built_) return;
  // The panel itself is never const; its accessors are.
  auto* self = const_cast<TLazyPanel*>(this);
  self->built_ = true;
  self->Build();
}

}  // namespace editor
