#pragma once
// The four number fields show the place and size of what is selected. Every
// path that selects something, or that replaces what the selected thing looks
// like (an opening), sets them, so that an arrow click on a field moves the
// thing by one step from where it is and never from a value left over.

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

}  // namespace editor
