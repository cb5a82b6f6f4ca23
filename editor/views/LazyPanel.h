#pragma once
// A panel beside the pages whose widgets are made the first time it is shown,
// or one of them is asked for: the start makes only the panel itself, with its
// names, its actions and what it follows of the document, and most sessions
// never open most panels. A panel made late builds from the document as it
// then stands, as a hidden panel that was made early brings itself up to date
// when shown. Its widgets join the window's keyboard order at its end, where
// the panels' widgets stand when made at the start, so Tab meets the same
// controls.

#include <QWidget>

namespace editor {

class TLazyPanel : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // Shown, the widgets are made first, so that they are shown with the panel.
  void setVisible(bool visible) override;
  // Whether the widgets are made.
  bool Built() const { return built_; }

 protected:
  // Makes the widgets, once; the panel's accessors and its public calls ask
  // for them through this.
  void EnsureBuilt() const;
  virtual void Build() = 0;

 private:
  bool built_ = false;
};

}  // namespace editor
