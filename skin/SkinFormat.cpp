/*
 * Builds the table of a saved skin's keys once, each add function pushing one kind of section in
 * the order of the file. SavedKeys keeps the result for the life of the program. SectionOrder and
 * KeyOfSlot derive their own tables from it, so a key added or moved here changes them as well.
 */
#include "skin/SkinFormat.h"

#include <array>
#include <cassert>

namespace skin {
namespace {

using F = ValueForm;
using S = ValueSource;

SkinKey Make(std::string_view section, std::string_view key, F form, S source, std::string_view def = {}, int slot = -1,
             Computed what = Computed::None, const SkinElement* element = nullptr) {
  return SkinKey{section, key, form, source, def, slot, what, element};
}

// A fixed bitmap's key, with the slot that the fixed-slot table gives it.
void AddFixedBitmap(std::vector<SkinKey>& keys, std::string_view section, std::string_view key) {
  // Without an entry in the fixed-slot table a debug build stops at the assert; otherwise the key
  // gets slot -1, which KeyOfSlot leaves out.
  const FixedSlot* fixed = FixedSlotByKey(section, key);
  assert(fixed);
  keys.push_back(Make(section, key, F::FileName, S::Bitmap, {}, fixed ? fixed->Slot : -1));
}

void AddDlgMain(std::vector<SkinKey>& keys) {
  const auto sec = SecDlgMain;
  keys.push_back(Make(sec, "position_m", F::Pair, S::Computed, {}, -1, Computed::PositionM));
  keys.push_back(Make(sec, "position_g", F::Pair, S::Computed, {}, -1, Computed::PositionG));
  keys.push_back(Make(sec, "size_m", F::Pair, S::Computed, {}, -1, Computed::SizeM));
  keys.push_back(Make(sec, "size_g", F::Pair, S::Computed, {}, -1, Computed::SizeG));
  for (std::string_view key : {"bmp_offset0", "bmp_offset1", "bmp_offset2"})
    keys.push_back(Make(sec, key, F::Text, S::Copied, "0"));
  for (std::string_view key : {"bitmap0", "bitmap1", "bitmap2"}) AddFixedBitmap(keys, sec, key);
  for (std::string_view key : {"region0", "region1", "region2"}) keys.push_back(Make(sec, key, F::Text, S::Copied, ""));
}

void AddPlayerView(std::vector<SkinKey>& keys) {
  const auto sec = SecPlayerView;
  keys.push_back(Make(sec, "height", F::Integer, S::Computed, {}, -1, Computed::PlayerViewHeight));
  for (std::string_view key :
       {"bitmap_left", "bitmap_right", "bitmap_center", "bitmap_stream", "bitmap_valid_start", "bitmap_valid_middle",
        "bitmap_valid_end", "bitmap_partvalid_start", "bitmap_partvalid_middle", "bitmap_partvalid_end",
        "bitmap_invalid_start", "bitmap_invalid_middle", "bitmap_invalid_end", "bitmap_curpos"})
    AddFixedBitmap(keys, sec, key);
  for (std::string_view key :
       {"color_transparent", "color_axis", "y_pos_axis_line", "font_axis", "color_font_axis", "y_pos_axis_text",
        "font_position", "color_font_position", "y_pos_current", "color_waveform", "color_mark_rect", "y_pos_marks",
        "y_size_marks", "font_track_info", "axis_timemark_small", "axis_timemark_middle", "axis_timemark_big"})
    keys.push_back(Make(sec, key, F::Text, S::Copied, ""));
}

void AddList(std::vector<SkinKey>& keys, std::string_view sec) {
  for (std::string_view key : {"color_fg", "font", "imagelist"})
    keys.push_back(Make(sec, key, F::Text, S::Copied, "0"));
  AddFixedBitmap(keys, sec, "bitmap_hd");
  AddFixedBitmap(keys, sec, "bitmap_bg");
}

void AddElement(std::vector<SkinKey>& keys, const SkinElement& e) {
  keys.push_back(Make(e.Section, "position", F::PaddedPair, S::Computed, {}, -1, Computed::ElementPosition, &e));
  keys.push_back(Make(e.Section, "size", F::Pair, S::Computed, {}, -1, Computed::ElementSize, &e));
  if (e.IsLabel()) return;
  static constexpr std::array<std::string_view, 4> bitmapKeys{"bitmap_up", "bitmap_do", "bitmap_mo", "bitmap_da"};
  // An element's slots are consecutive, in the order of bitmapKeys: with FirstSlot 30 and
  // StateCount 3, up, do and mo get 30, 31 and 32, and there is no bitmap_da key. StateCount may
  // not exceed the four names.
  for (int s = 0; s < e.StateCount; ++s)
    keys.push_back(Make(e.Section, bitmapKeys[static_cast<std::size_t>(s)], F::FileName, S::Bitmap, {}, e.FirstSlot + s,
                        Computed::None, &e));
  for (std::string_view key : {"font_color_up", "font_color_do", "font", "mouseover"})
    keys.push_back(Make(e.Section, key, F::Text, S::Copied, "0", -1, Computed::None, &e));
}

std::vector<SkinKey> BuildKeys() {
  std::vector<SkinKey> keys;
  keys.reserve(489);
  AddDlgMain(keys);
  AddPlayerView(keys);
  AddList(keys, SecScheduleList);
  AddList(keys, SecDescriptionList);
  // The loop variable must stay a reference: AddElement stores its address in the keys, and a copy
  // would leave them dangling.
  for (const SkinElement& element : Elements) AddElement(keys, element);
  // The sections before the elements give 13 + 32 + 5 + 5 = 55 keys, which leaves 434 for the
  // elements. A key added above changes this number and the reserve.
  assert(keys.size() == 489);
  return keys;
}

}  // namespace

const std::vector<SkinKey>& SavedKeys() {
  static const std::vector<SkinKey> keys = BuildKeys();
  return keys;
}

const std::vector<std::string_view>& SectionOrder() {
  // Comparing with the last name alone is enough while each section's keys stand together; a
  // section split in two would be listed twice.
  static const std::vector<std::string_view> order = [] {
    std::vector<std::string_view> names;
    for (const SkinKey& key : SavedKeys())
      if (names.empty() || names.back() != key.Section) names.push_back(key.Section);
    return names;
  }();
  return order;
}

const SkinKey& KeyOfSlot(int slot) {
  // The pointers stay valid because the vector behind SavedKeys is never changed once built.
  static const std::array<const SkinKey*, SlotCount> bySlot = [] {
    std::array<const SkinKey*, SlotCount> table{};
    for (const SkinKey& key : SavedKeys())
      if (key.Slot >= 0) table[static_cast<std::size_t>(key.Slot)] = &key;
    return table;
  }();
  // A slot outside the table makes at() throw std::out_of_range; a negative one becomes a huge
  // index through the cast and throws too.
  return *bySlot.at(static_cast<std::size_t>(slot));
}

}  // namespace skin
