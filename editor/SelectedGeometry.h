#pragma once
// The four number fields show the place and size of what is selected. Every
// path that selects something, or that replaces what the selected thing looks
// like (an opening), sets them, so that an arrow click on a field moves the
// thing by one step from where it is and never from a value left over.

#include <optional>

#include "toolkit/PictureLoader.h"

class TForm1;
namespace skin {
struct SkinElement;
}

namespace editor {

// The lead image's place and size, through the fields' change handlers.
void ShowElementGeometry(TForm1& form, const skin::SkinElement& element);
// The selected thing's geometry, as its own selection path shows it: an
// element's lead image, a page background's size, a list panel's place and
// size. Nothing with nothing selected.
void ShowSelectedGeometry(TForm1& form);
// Everything the top band shows of the selected thing, as a press, a click and
// an opening leave it: the fields; for an element with bitmaps also its state
// previews (one that cannot be loaded shows empty, never another element's
// picture) and "Bildname" (the missing picture's file name when one failed).
// Returns the first state picture that could not be loaded; nothing is reported here.
std::optional<vk::EPictureError> ShowSelected(TForm1& form);

}  // namespace editor
