#pragma once
// The pages as views of the skin document: every element's page images, the
// list panels, the page backgrounds and the fixed bitmaps take their places,
// sizes and pictures from the document, and only from its signals. Pictures come
// from the document's one cache, so a page and a preview never show two
// versions of one file.

#include <QObject>
#include <QString>

namespace editor {

class TEditorWindow;

class TPageViews : public QObject {
  Q_OBJECT
 public:
  explicit TPageViews(TEditorWindow& window);

 private:
  void ShowGeometry(int thing);
  void ShowSlot(int slot);
  void ShowOpened();
  // After a save every slot names its picture under the saved skin's folder.
  void ShowMovedFiles();
  void ShowReloaded(const QString& file);
  TEditorWindow& window_;
};

}  // namespace editor
