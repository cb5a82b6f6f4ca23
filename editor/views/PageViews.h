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
  // Why a slot is shown anew: its value changed (the file is looked at), an
  // opening (the cache's pictures were just decoded, so the files are not
  // looked at again, and nothing is let go before all is shown), or the disk
  // watch had its file decoded anew (the cache holds it as it is now).
  enum class TCause { SlotChanged, Opening, Reloaded };
  void ShowSlot(int slot, TCause cause = TCause::SlotChanged);
  void ShowOpened();
  void ShowReloaded(const QString& file);
  TSkinDocument& document_;
  const TPageControls& controls_;
};

}  // namespace editor
