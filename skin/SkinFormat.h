#pragma once
// The skin text format: names, value forms and every key that a saved skin holds,
// in file order. Opening and saving both walk this one table.

#include <string>
#include <string_view>
#include <vector>

#include "skin/Catalogue.h"
#include "store/NumberText.h"

namespace skin {

// The first line of a skin written from scratch.
inline constexpr std::string_view HeaderLine = "PP_ZRK = Velkar Skin";
// A position carries the suffix ", 0, 0" after its two numbers.
inline constexpr std::string_view PaddedSuffix = store::PaddedSuffix;

inline constexpr std::string_view SecDlgMain = "dlg_main";
inline constexpr std::string_view SecPlayerView = "player_view";
inline constexpr std::string_view SecScheduleList = "schedule_list";
inline constexpr std::string_view SecDescriptionList = "description_list";

enum class ValueForm { Text, FileName, Integer, Pair, PaddedPair };
enum class ValueSource { Computed, Bitmap, Copied };

// What a computed key is derived from.
enum class Computed {
  None,
  PositionM,         // dlg_main position_m: ListPlayer left + 100, top + 50
  PositionG,         // dlg_main position_g: always 100,50
  SizeM,             // dlg_main size_m: ListSchedule width, ListPlayer height
  SizeG,             // dlg_main size_g: ListSchedule width + 1, ListPlayer height + 36
  PlayerViewHeight,  // player_view height: ListPlayer height
  ElementPosition,   // an element's position: its lead image's left and top
  ElementSize,       // an element's size: its lead image's width and height
};

struct SkinKey {
  std::string_view Section;
  std::string_view Key;
  ValueForm Form;
  ValueSource Source;
  std::string_view Default;  // for copied keys: "0" or empty
  int Slot = -1;             // for bitmap keys: the BitmapPath slot
  Computed What = Computed::None;
  const SkinElement* Element = nullptr;  // for keys of element sections
};

// All 489 keys of a saved skin, section by section in file order and, within a
// section, in key order.
const std::vector<SkinKey>& SavedKeys();

// The 50 section names in file order.
const std::vector<std::string_view>& SectionOrder();

// The key that a BitmapPath slot is read from and saved to.
const SkinKey& KeyOfSlot(int slot);

// Default with which every bitmap key is read when opening.
inline constexpr std::string_view BitmapDefault = "0";

}  // namespace skin
