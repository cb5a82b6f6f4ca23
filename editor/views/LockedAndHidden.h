#pragma once
// Locked and hidden elements on the pages. A locked element's page images let
// the pointer through, so that a press on one acts on what lies beneath (or on
// the page background); a hidden element's page images are not shown in the
// edit view, so that what it covers can be reached. The preview mode shows
// every element as the host does, hidden or locked. The status bar says "2
// gesperrt, 1 ausgeblendet" while any are.

#include <QLabel>
#include <QObject>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"

namespace editor {

class TPreviewMode;
class TStatusBar;

// "2 gesperrt, 1 ausgeblendet", "1 gesperrt", "3 ausgeblendet"; empty with none.
QString LockedAndHiddenText(int locked, int hidden);

class TLockedAndHidden : public QObject {
  Q_OBJECT
 public:
  TLockedAndHidden(const TSkinDocument& document, const TPageControls& controls, const TPreviewMode& preview,
                   TStatusBar& bar, QObject* parent);
  QLabel* Label() const { return label_; }

 private:
  void Apply();
  const TSkinDocument& document_;
  const TPageControls& controls_;
  const TPreviewMode& preview_;
  QLabel* label_;
};

}  // namespace editor
