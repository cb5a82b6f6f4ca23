#pragma once
// The top band as a view of the skin document: the four number fields show the
// place and size of the first selected thing, the state previews the pictures
// of the last selected element, "Bildname" what the document names. They change
// only when the document announces a change, so no path through the window can
// leave them on another thing than the one an edit reaches.

#include <QObject>
#include <QString>
#include <optional>

#include "disk/PictureLoader.h"
#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

class TTopBandViews : public QObject {
  Q_OBJECT
 public:
  TTopBandViews(TSkinDocument& document, const TTopBandControls& controls, QObject* parent);

  // True while the fields are being set from the document: their change
  // handlers then write nothing back.
  bool Showing() const { return showing_ > 0; }
  // Why the first state picture of the previews' element could not be shown
  // when they were last shown: the message for the error box.
  const std::optional<QString>& PreviewFailure() const { return failure_; }
  // Sets every field that does not read what the document holds for the
  // selected thing (typed text that reads the same stays).
  void ShowFields();

 private:
  void ShowPreviews();
  void ClearPreviews();
  void ShowBitmapName();
  void ShowSelection();
  TSkinDocument& document_;
  const TTopBandControls& controls_;
  int showing_ = 0;
  bool loading_ = false;
  std::optional<QString> failure_;
  // The failed picture's file name as its slot names it, or what its key lacks.
  QString failedName_;
  int previewsShow_ = -1;  // the element the previews were last filled for
};

}  // namespace editor
