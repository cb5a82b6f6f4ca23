/*
 * Holds the two constant tables that divide the bitmap slots 0 to 182, and the searches over them.
 * FixedSlots covers 0 to 20, Elements the rest with three or four slots in a row per element that
 * has states. The searches hand out pointers into the tables, so nothing is to be freed, and
 * nullptr means that no row fits. Names and slots follow from arithmetic: an image name holds
 * index + 5, and a state's slot is the first slot plus the state's number.
 */
#include "skin/Catalogue.h"

#include <cstdio>

namespace skin {

char PageLetter(Page page) {
  switch (page) {
    case Page::Player:
      return 'p';
    case Page::Schedule:
      return 's';
    case Page::Description:
      return 'd';
  }
  return '?';
}

// The names stand in the order of the enum's values, which index them unchecked: Mo is 2 and gives
// "mo". The view points at a literal and stays valid.
std::string_view StateName(State state) {
  static constexpr std::array<std::string_view, 4> names{"up", "do", "mo", "da"};
  return names[static_cast<int>(state)];
}

// Number 5 gives "Image05p" on the player page. The page is not checked against OnPage: number 15
// on the schedule page gives "Image15s", which ElementByImageName turns down because
// btn_del_stream has no image there.
std::string SkinElement::ImageName(Page page) const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "Image%02d%c", Number, PageLetter(page));
  return buffer;
}

// The state test keeps the result inside the element's block: btn_schedule has three states from
// 21, and Da would give 24, the first slot of btn_player. It also keeps the label's -1 out of the
// sum.
std::optional<int> SkinElement::SlotOf(State state) const {
  if (!HasState(state)) return std::nullopt;
  return FirstSlot + static_cast<int>(state);
}

// Index, Number, Section, {Player, Schedule, Description}, lead page, first slot, states.
// The slot blocks follow one another without gaps from 21 to 182.
const std::array<SkinElement, ElementCount> Elements{{
    {0, 5, "btn_schedule", {true, true, true}, Page::Player, 21, 3},
    {2, 7, "btn_player", {true, true, true}, Page::Player, 24, 3},
    {3, 8, "btn_description", {true, true, true}, Page::Player, 27, 3},
    {4, 9, "btn_exit", {true, true, true}, Page::Player, 30, 3},
    {5, 10, "btn_minimize", {true, true, true}, Page::Player, 33, 3},
    {6, 11, "btn_skin", {true, true, true}, Page::Player, 36, 3},
    {7, 12, "btn_options", {true, true, true}, Page::Player, 39, 3},
    {8, 13, "btn_dummy3", {true, true, true}, Page::Player, 42, 4},
    {9, 14, "btn_import_desc", {true, false, true}, Page::Player, 46, 4},
    {10, 15, "btn_del_stream", {true, false, false}, Page::Player, 50, 3},
    {11, 16, "btn_refresh", {true, false, false}, Page::Player, 53, 4},
    {12, 17, "btn_export", {true, true, true}, Page::Player, 57, 3},
    {13, 18, "btn_upload", {true, true, true}, Page::Player, 60, 3},
    {14, 19, "lbl_recording", {true, true, true}, Page::Player, 63, 3},
    {15, 20, "btn_recording", {true, true, true}, Page::Player, 66, 3},
    {16, 21, "btn_dummy1", {true, true, true}, Page::Player, 69, 3},
    {17, 22, "btn_about", {true, true, true}, Page::Player, 72, 3},
    {18, 23, "btn_dummy2", {true, true, true}, Page::Player, 75, 3},
    {19, 24, "btn_edit_stream", {true, true, true}, Page::Player, 78, 4},
    {20, 25, "c_combo_streams", {true, true, true}, Page::Player, -1, 0},
    {21, 26, "btn_schedule_create", {false, true, false}, Page::Schedule, 82, 4},
    {22, 27, "btn_schedule_modify", {false, true, false}, Page::Schedule, 86, 4},
    {23, 28, "btn_schedule_delete", {false, true, false}, Page::Schedule, 90, 4},
    {24, 29, "btn_play", {true, false, true}, Page::Player, 94, 4},
    {25, 30, "btn_stop", {true, false, true}, Page::Player, 98, 4},
    {26, 31, "btn_play1Track", {true, false, false}, Page::Player, 102, 4},
    {27, 32, "btn_zoom_5min", {true, false, false}, Page::Player, 106, 4},
    {28, 33, "btn_zoom_1h", {true, false, false}, Page::Player, 110, 4},
    {29, 34, "btn_zoom_1d", {true, false, false}, Page::Player, 114, 4},
    {30, 35, "btn_zoom_in", {true, false, false}, Page::Player, 118, 4},
    {31, 36, "btn_zoom_out", {true, false, false}, Page::Player, 122, 4},
    {32, 37, "btn_silence_det", {true, false, false}, Page::Player, 126, 4},
    {33, 38, "btn_desc_start", {true, false, false}, Page::Player, 130, 4},
    {34, 39, "btn_desc_end", {true, false, false}, Page::Player, 134, 4},
    {35, 40, "btn_chadesc_start", {true, false, false}, Page::Player, 138, 4},
    {36, 41, "btn_chadesc_end", {true, false, false}, Page::Player, 142, 4},
    {37, 42, "btn_silence_start", {true, false, false}, Page::Player, 146, 4},
    {38, 43, "btn_silence_end", {true, false, false}, Page::Player, 150, 4},
    {39, 44, "btn_streamdelete_start", {true, false, false}, Page::Player, 154, 4},
    {40, 45, "btn_streamdelete_end", {true, false, false}, Page::Player, 158, 4},
    {41, 46, "btn_desc_edit", {true, false, true}, Page::Player, 162, 4},
    {42, 47, "btn_remove_desc", {true, false, true}, Page::Player, 166, 4},
    {43, 48, "btn_reminv_desc", {true, false, true}, Page::Player, 170, 4},
    {44, 49, "btn_goweb_scheduler", {false, true, false}, Page::Schedule, 174, 3},
    {45, 50, "btn_goweb_player", {true, false, false}, Page::Player, 177, 3},
    {46, 51, "btn_goweb_description", {false, false, true}, Page::Description, 180, 3},
}};

// Goes by row position and does not look at the Index field, so a row inserted or moved in the
// table would make indices answer with the wrong element.
const SkinElement* ElementByIndex(int index) {
  // Index 1 belongs to nothing, so the rows from index 2 on sit one place lower.
  if (index == 0) return &Elements[0];
  // NoSelection (-1) and the background and list selections from 47 on end here too, which lets
  // TEditorState::SelectedElement pass its selection straight in.
  if (index < 2 || index > 46) return nullptr;
  return &Elements[static_cast<std::size_t>(index - 1)];
}

// Undoes ImageName: "Image05s" gives 0 * 10 + 5 - 5 = 0, btn_schedule. "Image06p" gives the unused
// index 1 and numbers below 05 a negative one, both nullptr. The length test also turns away fixed
// controls such as "ImageLeft".
const SkinElement* ElementByImageName(std::string_view name) {
  // "Image" + two digits + page letter
  if (name.size() != 8 || name.substr(0, 5) != "Image") return nullptr;
  const char tens = name[5], ones = name[6], letter = name[7];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return nullptr;
  const SkinElement* element = ElementByIndex((tens - '0') * 10 + (ones - '0') - 5);
  if (!element) return nullptr;
  for (Page page : AllPages)
    if (PageLetter(page) == letter && element->HasPage(page)) return element;
  return nullptr;
}

// The blocks do not overlap, so the first hit is the only one: btn_dummy3 has four states from 42,
// so 45 is its last slot and 46 goes to btn_import_desc. The fixed slots lie below the first block
// and give nullptr.
const SkinElement* ElementBySlot(int slot) {
  for (const SkinElement& element : Elements)
    if (element.StateCount > 0 && slot >= element.FirstSlot && slot < element.FirstSlot + element.StateCount)
      return &element;
  return nullptr;
}

using G = FixedGroup;
// Rows without the last two values keep the defaults, no list copy and NoSelection; the
// backgrounds pass {} for the copy to reach the selection. bitmap0 belongs to the schedule page
// and bitmap1 to the player, the reverse of their selection indices 48 and 47.
const std::array<FixedSlot, FixedSlotCount> FixedSlots{{
    {0, G::MenuBar, "player_view", "bitmap_left", "ImageLeft", "Menü Sicht links", "Image1"},
    {1, G::MenuBar, "player_view", "bitmap_center", "ImageCenter", "Menü Sicht Mitte", "Image2"},
    {2, G::MenuBar, "player_view", "bitmap_right", "ImageRight", "Menü Sicht rechts", "Image3"},
    {3, G::QualityBar, "player_view", "bitmap_valid_start", "Imagevldstart", "Qualität grün Anfang"},
    {4, G::QualityBar, "player_view", "bitmap_valid_middle", "Imagevldmiddle", "Qualität grün Mitte"},
    {5, G::QualityBar, "player_view", "bitmap_valid_end", "Imagevldend", "Qualität grün Ende"},
    {6, G::QualityBar, "player_view", "bitmap_partvalid_start", "Imagepartvldstart", "Qualität gelb Anfang"},
    {7, G::QualityBar, "player_view", "bitmap_partvalid_middle", "Imagepartvldmiddle", "Qualität gelb Mitte"},
    {8, G::QualityBar, "player_view", "bitmap_partvalid_end", "Imagepartvldend", "Qualität gelb Ende"},
    {9, G::QualityBar, "player_view", "bitmap_invalid_start", "Imageinvldstart", "Qualität rot Anfang"},
    {10, G::QualityBar, "player_view", "bitmap_invalid_middle", "Imageinvldmiddle", "Qualität rot Mitte"},
    {11, G::QualityBar, "player_view", "bitmap_invalid_end", "Imageinvldend", "Qualität rot Ende"},
    {12, G::ListPicture, "schedule_list", "bitmap_hd", "Listheader2", "Kopfleiste Schedule-Liste"},
    {13, G::ListPicture, "schedule_list", "bitmap_bg", "List2", "Kachel Schedule-Liste"},
    {14, G::ListPicture, "description_list", "bitmap_hd", "Listheader3h", "Kopfleiste Description-Liste"},
    {15, G::ListPicture, "description_list", "bitmap_bg", "List3h", "Kachel Description-Liste"},
    {16, G::Marker, "player_view", "bitmap_stream", "ImageStream", "Stream Bild"},
    {17, G::Marker, "player_view", "bitmap_curpos", "ImageCurpos", "Curpos Bild"},
    {18, G::PageBackground, "dlg_main", "bitmap0", "ImageS", "Hintergrund Schedule", {}, SelScheduleBackground},
    {19, G::PageBackground, "dlg_main", "bitmap1", "ImageP", "Hintergrund Player", {}, SelPlayerBackground},
    {20, G::PageBackground, "dlg_main", "bitmap2", "ImageD", "Hintergrund Description", {}, SelDescriptionBackground},
}};

// Both names are needed: bitmap_bg is slot 13 in schedule_list and slot 15 in description_list.
const FixedSlot* FixedSlotByKey(std::string_view section, std::string_view key) {
  for (const FixedSlot& slot : FixedSlots)
    if (slot.Section == section && slot.Key == key) return &slot;
  return nullptr;
}

// ListCopy is not searched, so "Image1" gives nullptr although it is the copy of the piece in
// "ImageLeft".
const FixedSlot* FixedSlotByControl(std::string_view control) {
  for (const FixedSlot& slot : FixedSlots)
    if (slot.Control == control) return &slot;
  return nullptr;
}

}  // namespace skin
