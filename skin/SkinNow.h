#pragma once
// The one snapshot of what is edited: the skin document's geometry and bitmap
// slots as an opening fills them and the edits change them. The document makes
// it (editor::TSkinDocument::Now), a save writes it and the skin check checks
// it. It lives here, with the skin's values it is made of, rather than with the
// document: the check, which takes it as its input, is a layer that may not
// include the editor, and the snapshot holds nothing of the editor's own.

#include <QRect>
#include <QString>
#include <array>

#include "skin/Catalogue.h"

namespace skin {

struct TSkinNow {
  QRect ListPlayer;                      // its height is the player view's
  QRect ListSchedule;                    // the description list shares it
  std::array<QRect, ElementCount> Lead;  // each element's geometry, by catalogue row
  // Fixed slots hold the value as read, element slots the skin's folder followed
  // by it; a replaced bitmap holds the chosen file's full path.
  std::array<QString, SlotCount> BitmapPath;
};

}  // namespace skin
