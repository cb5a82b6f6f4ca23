#include "editor/views/ThingSections.h"

#include "skin/Catalogue.h"
#include "skin/SkinFormat.h"

namespace editor {

std::vector<std::string> SectionsOf(int thing) {
  if (const skin::SkinElement* element = skin::ElementByIndex(thing)) return {std::string(element->Section)};
  switch (thing) {
    case skin::SelPlayerList:
      return {std::string(skin::SecPlayerView)};
    case skin::SelScheduleLists:
      return {std::string(skin::SecScheduleList), std::string(skin::SecDescriptionList)};
    default:
      return {std::string(skin::SecDlgMain)};
  }
}

}  // namespace editor
