#include "editor/views/PageViews.h"

#include "disk/PictureLoader.h"

namespace editor {
namespace {

const skin::FixedSlot& Fixed(int slot) { return skin::FixedSlots[static_cast<std::size_t>(slot)]; }

}  // namespace

TPageViews::TPageViews(TSkinDocument& document, const TPageControls& controls, QObject* parent)
    : QObject(parent), document_(document), controls_(controls) {
  connect(&document, &TSkinDocument::GeometryChanged, this, &TPageViews::ShowGeometry);
  connect(&document, &TSkinDocument::SlotChanged, this, [this](int slot) { ShowSlot(slot); });
  connect(&document, &TSkinDocument::Opened, this, &TPageViews::ShowOpened);
  connect(&document, &TSkinDocument::PictureReloaded, this, &TPageViews::ShowReloaded);
}

void TPageViews::ShowGeometry(int thing) {
  const QRect rect = document_.ThingRect(thing);
  for (QWidget* control : controls_.ThingControls(thing))
    if (control->geometry() != rect) control->setGeometry(rect);
}

void TPageViews::ShowSlot(int slot, TCause cause) {
  TSkinDocument& document = document_;
  std::vector<vk::TImage*> images;
  if (slot < skin::FixedSlotCount) {
    images.push_back(controls_.FixedImage(slot));
    if (vk::TImage* copy = controls_.FixedImageCopy(slot)) images.push_back(copy);
  } else if (const skin::SkinElement* element = skin::ElementBySlot(slot); element && element->FirstSlot == slot) {
    // The pages show the up bitmap.
    for (skin::Page page : skin::AllPages)
      if (vk::TImage* image = controls_.PageImageAsImage(*element, page)) images.push_back(image);
  }
  if (images.empty()) return;
  // A reload shows the file the images show (the one decoded anew), an
  // opening or a changed value the file the slot names now.
  const QString file = cause == TCause::Reloaded ? images.front()->PictureFile() : document.SlotFile(slot);
  QImage picture;
  bool missing = false;
  try {
    picture = cause == TCause::SlotChanged ? document.Picture(file) : document.FreshPicture(file);
  } catch (const vk::EPictureError&) {
    // Shown as missing, a crossed box in its place: the file is gone,
    // unreadable or too large by now, or was so when the skin was opened anyway.
    missing = true;
  }
  for (vk::TImage* image : images) {
    if (image->PictureFile() != file || image->Picture().cacheKey() != picture.cacheKey())
      image->SetPicture(picture, file);
    image->SetMissing(missing);
  }
  // A list header or tile sizes itself to its picture; a page background keeps
  // the size the document gives it; the element images keep theirs.
  if (slot < skin::FixedSlotCount && Fixed(slot).Group == skin::FixedGroup::PageBackground)
    ShowGeometry(Fixed(slot).Selection);
  // An opening lets go of what no view took once everything is shown; a
  // picture decoded anew replaced its old one in the cache, which goes as the
  // views let go of it.
  if (cause == TCause::SlotChanged) document.DropUnshownPictures();
}

void TPageViews::ShowOpened() {
  for (const int thing : {skin::SelScheduleLists, skin::SelPlayerList}) ShowGeometry(thing);
  for (skin::Page page : skin::AllPages) controls_.ListPanel(page)->show();
  for (const skin::FixedSlot& fixed : skin::FixedSlots) {
    ShowSlot(fixed.Slot, TCause::Opening);
    if (fixed.Group != skin::FixedGroup::ListPicture) controls_.FixedImage(fixed.Slot)->show();
    if (fixed.Group == skin::FixedGroup::PageBackground) ShowGeometry(fixed.Selection);
  }
  for (const skin::SkinElement& element : skin::Elements) {
    ShowGeometry(element.Index);
    if (!element.IsLabel()) ShowSlot(element.FirstSlot, TCause::Opening);
    for (QWidget* image : controls_.PageImages(element)) image->show();
  }
}

void TPageViews::ShowReloaded(const QString& file) {
  std::vector<int> slotNumbers;
  for (const skin::FixedSlot& fixed : skin::FixedSlots)
    if (controls_.FixedImage(fixed.Slot)->PictureFile() == file) slotNumbers.push_back(fixed.Slot);
  for (const skin::SkinElement& element : skin::Elements)
    if (!element.IsLabel() && static_cast<vk::TImage*>(controls_.LeadImage(element))->PictureFile() == file)
      slotNumbers.push_back(element.FirstSlot);
  for (int slot : slotNumbers) ShowSlot(slot, TCause::Reloaded);
}

}  // namespace editor
