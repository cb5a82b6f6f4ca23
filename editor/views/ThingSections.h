#pragma once
// The sections of the skin's text that hold a selectable thing's keys: an
// element's own section, player_view for the player list, schedule_list and
// description_list for the lists they share, dlg_main for a page background
// (whose bitmaps it names).

#include <string>
#include <vector>

namespace editor {

std::vector<std::string> SectionsOf(int thing);

}  // namespace editor
