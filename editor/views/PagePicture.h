#pragma once
// The picture of one page as the edit view shows it at 100 %: pixel (0,0) is
// the page's corner, where its background begins, and the picture reaches as
// far as the last thing shown on the page. What the view lays over a page for
// the author (the selection's outline, the snapping guides, the rubber band)
// is left out. `velkar --render` and "Als Bild exportieren …" both draw
// through here, so a page's picture is the same from the command line and from
// the window.

#include <QImage>
#include <QString>
#include <optional>

#include "editor/document/SkinDocument.h"
#include "editor/views/ViewControls.h"
#include "skin/Catalogue.h"

namespace editor {

// The four pages in the notebook's order, with the names their pictures take:
// "player", "schedule", "description", "player-sicht".
inline constexpr int PicturePageCount = 4;
QString PagePictureName(int page);

// Marks a widget laid over a page for the author, never part of its picture.
void MarkPageOverlay(QWidget* widget);

// Page `page` (0 to 3) drawn as it is shown, each page pixel a block of
// `scale` × `scale` picture pixels (1 to 4, without smoothing). With `state`,
// every element of the page shows that state's picture first, as the preview
// does: an element without that state shows its up picture, one whose picture
// cannot be read shows as missing; the page is put back as it was afterwards.
// "Player-Sicht" has no elements and ignores `state`.
QImage PagePicture(TSkinDocument& document, const TPageControls& controls, int page, std::optional<skin::State> state,
                   int scale);

}  // namespace editor
