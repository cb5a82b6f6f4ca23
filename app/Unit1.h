#pragma once
// The main window. Its construction and the binding of every control's events
// live in app/Unit1.cpp; the skin document, its views and the handlers, where
// an event becomes an edit of the document, live in editor/ (editor/window/EditorWindow.h).
// The binding names each member's handler name from the original design in the
// control's "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove" and "OnMouseUp"
// properties, so a reader (and a test) can find it.

#include "editor/window/EditorWindow.h"

class TForm2;

class TForm1 : public editor::TEditorWindow {
  Q_OBJECT
 public:
  // The dialogs and the error box go through `dialogs`, which must outlive the window.
  explicit TForm1(vk::TDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // "Info": made on first use, hidden until shown; lives as long as the window.
  TForm2* AboutDialog();
  void AboutClick(QWidget* Sender);

 protected:
  // A dropped .zrk file opens as by "Öffnen"; anything else is refused
  // (app/DropSkin.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  TForm2* Form2 = nullptr;  // the about dialog, one instance for the whole run

  // The smallest window: the whole top band, a little of the pages, the status bar.
  QSize LeastSize() const;
  // The top band, one maker per family: "Bildname", the previews, the four
  // fields, the row of buttons.
  void CreateTopBand();
  void CreateBitmapName();
  void CreatePreviews();
  void CreateFields();
  void CreateButtonRow();
  void CreateNotebook();
  void CreateElementPages();
  void CreateListPanels();
  void CreatePlayerViewPage();
  // Every control's events to its handler.
  void BindEvents();
};
