#include "editor/views/ViewControls.h"

namespace editor {

vk::TImage* TPageControls::PageImageAsImage(const skin::SkinElement& element, skin::Page page) const {
  return qobject_cast<vk::TImage*>(PageImage(element, page));
}

std::vector<QWidget*> TPageControls::PageImages(const skin::SkinElement& element) const {
  std::vector<QWidget*> images;
  for (skin::Page page : skin::AllPages)
    if (QWidget* image = PageImage(element, page)) images.push_back(image);
  return images;
}

QWidget* TPageControls::LeadImage(const skin::SkinElement& element) const {
  return PageImage(element, element.LeadPage);
}

std::vector<QWidget*> TPageControls::ThingControls(int thing) const {
  if (const skin::SkinElement* element = skin::ElementByIndex(thing)) return PageImages(*element);
  switch (thing) {
    case skin::SelPlayerBackground:
    case skin::SelScheduleBackground:
    case skin::SelDescriptionBackground:
      return {PageBackground(thing)};
    case skin::SelScheduleLists:
      return {ListPanel(skin::Page::Schedule), ListPanel(skin::Page::Description)};
    case skin::SelPlayerList:
      return {ListPanel(skin::Page::Player)};
    default:
      return {};
  }
}

}  // namespace editor
