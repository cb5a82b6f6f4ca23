#pragma once
// The pages as views of the skin document: every element's page images, the
// list panels, the page backgrounds and the fixed bitmaps take their places,
// sizes and pictures from the document, and only from its signals. Pictures come
// from the document's one cache, so a page and a preview never show two
// versions of one file.

#include <QObject>
#include <QString>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

class TPageViews : public QObject {
  Q_OBJECT
 public:
  TPageViews(TSkinDocument& document, const TPageControls& controls, QObject* parent);

 private:
  void ShowGeometry(int thing);
  // `fresh`: the cache's pictures were just decoded (an opening), so the files
  // are not looked at again.
  void ShowSlot(int slot, bool fresh = false);
  void ShowOpened();
  void ShowReloaded(const QString& file);
  TSkinDocument& document_;
  const TPageControls& controls_;
};

}  // namespace editor
