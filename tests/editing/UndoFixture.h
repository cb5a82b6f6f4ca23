#pragma once
// The demo skin opened in a window whose dialogs are scripted, with what the
// undo, caption and question tests share: saving a copy of the skin as it now
// stands without touching the history, and a picture of everything an edit
// and its undo may change.

#ifdef VELKAR_HAVE_DEMO_SKIN

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "tests/support/DemoSkinIn.h"

// Every copy's place, size and picture, the list panels and page backgrounds,
// the slots, and the top band: the selection, fields, "Bildname" and previews.
struct WindowPicture {
  std::vector<QRect> Geometry;
  std::vector<QImage> Pictures;
  std::vector<QString> Slots;
  int Selection = 0;
  std::vector<int> Fields;
  QString BildName;
  bool DaShown = false;

  bool operator==(const WindowPicture&) const = default;
};

class DemoSkinTest : public ::testing::Test {
 protected:
  void SetUp() override;

  QString SkinFile() const { return dir.path() + "/skin/demo.zrk"; }
  // The bytes a save of the window as it stands writes into a new file.
  std::string SavedNow();
  WindowPicture Picture() const;
  QUndoStack& Stack() { return form->Document().UndoStack(); }
  // A bitmap of our own in a folder apart from the skin.
  QString NewBitmap(const QString& name, QSize size, QRgb colour);
  // Presses on `control` at `from` and moves it by `by` in one step, then releases.
  void DragBy(QWidget* control, QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton);
  QWidget* Lead(const char* section) const;

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  int saves = 0;
};

#endif
