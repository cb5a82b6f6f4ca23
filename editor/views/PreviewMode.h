#pragma once
// "Vorschau": the pages act as the host shows them. An element under the
// pointer shows its mo picture, a pressed one its do picture, and with
// "Deaktiviert zeigen" every element that has a da picture shows that one (a
// disabled element reacts to nothing). Nothing can be selected, moved or
// replaced meanwhile: presses, clicks, double-clicks, context menus and the
// pages' keys stop here, the fields and undo are disabled, the outline is
// hidden. Leaving puts every page image back to the picture the document gives
// it, so the edit view is exactly as it was, and gives the keyboard to the page
// in front. The document never changes.

#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <vector>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"
#include "skin/Catalogue.h"

namespace editor {

class TSelectionOutline;
class TStatusBar;

class TPreviewMode : public QObject {
  Q_OBJECT
 public:
  // `editing`: what edits the document without a press on a page, disabled
  // while the preview is on. The notice goes to `bar`; the outline is hidden.
  TPreviewMode(TSkinDocument& document, const TPageControls& pages, const TTopBandControls& topBand,
               TSelectionOutline& outline, TStatusBar& bar, std::vector<QWidget*> editing, QObject* parent);
  bool IsActive() const { return active_; }
  void SetActive(bool on);
  bool ShowsDisabled() const { return showDisabled_; }
  void SetShowDisabled(bool on);
  // The state an element's page images show now.
  skin::State ShownState(const skin::SkinElement& element) const;

 signals:
  void ActiveChanged(bool active);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const skin::SkinElement* ElementOf(QObject* object) const;
  const skin::SkinElement* ElementAt(QObject* watched, const QMouseEvent& event) const;
  void Show(const skin::SkinElement& element);
  void ShowAll();
  // The pointer is over `element` now (nullptr: over none).
  void Hover(const skin::SkinElement* element);
  void ShowNotice();
  std::vector<QObject*> Watched() const;
  TSkinDocument& document_;
  const TPageControls& pages_;
  const TTopBandControls& topBand_;
  TSelectionOutline& outline_;
  TStatusBar& bar_;
  std::vector<QWidget*> editing_;
  bool active_ = false;
  bool showDisabled_ = false;
  const skin::SkinElement* hovered_ = nullptr;
  const skin::SkinElement* pressed_ = nullptr;
  std::vector<std::pair<QWidget*, bool>> disabled_;  // what leaving enables again
};

}  // namespace editor
