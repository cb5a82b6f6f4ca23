/*
 * Pins down the table of keys that a save writes: their order and number, the form of each value
 * and where it comes from. The tests walk SavedKeys from several sides, by section, by bitmap slot
 * and by source, and compare it with lists written out here or with the element table. The slot
 * test joins the two lookups, KeyOfSlot and ElementBySlot, so a change to the elements has to keep
 * slots, sections and key names in step.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "skin/SkinFormat.h"

using namespace skin;

namespace {

TEST(Format, SectionsInFileOrderWithTheirKeyCounts) {
  const std::vector<SkinKey>& keys = SavedKeys();
  // The four fixed sections hold 13, 32, 5 and 5 keys, 55 together, which leaves 434 for the
  // elements.
  EXPECT_EQ(keys.size(), 489u);

  // The fixed sections come first, then one section per element in the order of the element table.
  // Moving an element there moves its section in the file.
  std::vector<std::string_view> expected{"dlg_main", "player_view", "schedule_list", "description_list"};
  for (const SkinElement& e : Elements) expected.push_back(e.Section);
  EXPECT_EQ(SectionOrder(), expected);

  std::map<std::string_view, int> counts;
  for (const SkinKey& key : keys) ++counts[key.Section];
  // The size is checked before the lookups below, because operator[] adds an entry for a section
  // it does not find and would raise the number.
  EXPECT_EQ(counts.size(), 50u);
  EXPECT_EQ(counts["dlg_main"], 13);
  EXPECT_EQ(counts["player_view"], 32);
  EXPECT_EQ(counts["schedule_list"], 5);
  EXPECT_EQ(counts["description_list"], 5);
  for (const SkinElement& e : Elements) {
    // Position, size, two font colors, font and mouseover are six keys. Four state bitmaps make
    // ten and three make nine. An element without such bitmaps keeps just position and size.
    const int expectedCount = e.StateCount == 4 ? 10 : e.StateCount == 3 ? 9 : 2;
    EXPECT_EQ(counts[e.Section], expectedCount) << e.Section;
  }
}

TEST(Format, ElementSectionKeysAndForms) {
  std::map<std::string_view, std::vector<std::string_view>> bySection;
  for (const SkinKey& key : SavedKeys()) {
    bySection[key.Section].push_back(key.Key);
    // Element is null for keys of the fixed sections, so it is tested before each use.
    if (key.Element) {
      EXPECT_EQ(key.Element->Section, key.Section);
    }
    if (key.Key == "position" && key.Element) {
      // A padded pair has further numbers behind its two, as in "312,40, 0, 0", and a plain pair
      // has none, as in "24,18". Reader and writer must agree on which key uses which.
      EXPECT_EQ(key.Form, ValueForm::PaddedPair);
      EXPECT_EQ(key.What, Computed::ElementPosition);
    }
    if (key.Key == "size" && key.Element) {
      EXPECT_EQ(key.Form, ValueForm::Pair);
      EXPECT_EQ(key.What, Computed::ElementSize);
    }
  }
  using V = std::vector<std::string_view>;
  // The keys were appended in the order of SavedKeys, so comparing whole vectors checks the order
  // as well. This button has the fourth bitmap, bitmap_da, which the next one lacks.
  EXPECT_EQ(bySection["btn_stop"], (V{"position", "size", "bitmap_up", "bitmap_do", "bitmap_mo", "bitmap_da",
                                      "font_color_up", "font_color_do", "font", "mouseover"}));
  EXPECT_EQ(bySection["btn_exit"], (V{"position", "size", "bitmap_up", "bitmap_do", "bitmap_mo", "font_color_up",
                                      "font_color_do", "font", "mouseover"}));
  EXPECT_EQ(bySection["c_combo_streams"], (V{"position", "size"}));
  EXPECT_EQ(bySection["dlg_main"],
            (V{"position_m", "position_g", "size_m", "size_g", "bmp_offset0", "bmp_offset1", "bmp_offset2", "bitmap0",
               "bitmap1", "bitmap2", "region0", "region1", "region2"}));
  EXPECT_EQ(bySection["schedule_list"], (V{"color_fg", "font", "imagelist", "bitmap_hd", "bitmap_bg"}));
  const V& view = bySection["player_view"];
  ASSERT_EQ(view.size(), 32u);
  // For this long section the count, the first four keys and the last one are checked. The keys
  // between them are not compared here.
  EXPECT_EQ(V(view.begin(), view.begin() + 4), (V{"height", "bitmap_left", "bitmap_right", "bitmap_center"}));
  EXPECT_EQ(view.back(), "axis_timemark_big");
}

TEST(Format, EverySlotHasOneBitmapKey) {
  // The fixed slots, by the section and key they are saved under.
  const std::pair<const char*, const char*> fixed[FixedSlotCount] = {{"player_view", "bitmap_left"},
                                                                     {"player_view", "bitmap_center"},
                                                                     {"player_view", "bitmap_right"},
                                                                     {"player_view", "bitmap_valid_start"},
                                                                     {"player_view", "bitmap_valid_middle"},
                                                                     {"player_view", "bitmap_valid_end"},
                                                                     {"player_view", "bitmap_partvalid_start"},
                                                                     {"player_view", "bitmap_partvalid_middle"},
                                                                     {"player_view", "bitmap_partvalid_end"},
                                                                     {"player_view", "bitmap_invalid_start"},
                                                                     {"player_view", "bitmap_invalid_middle"},
                                                                     {"player_view", "bitmap_invalid_end"},
                                                                     {"schedule_list", "bitmap_hd"},
                                                                     {"schedule_list", "bitmap_bg"},
                                                                     {"description_list", "bitmap_hd"},
                                                                     {"description_list", "bitmap_bg"},
                                                                     {"player_view", "bitmap_stream"},
                                                                     {"player_view", "bitmap_curpos"},
                                                                     {"dlg_main", "bitmap0"},
                                                                     {"dlg_main", "bitmap1"},
                                                                     {"dlg_main", "bitmap2"}};
  int bitmapKeys = 0;
  // The comparison adds 1 for each bitmap key. Together with the loop below, which finds a key for
  // each slot, the total rules out a second key for the same slot.
  for (const SkinKey& key : SavedKeys()) bitmapKeys += key.Source == ValueSource::Bitmap;
  EXPECT_EQ(bitmapKeys, SlotCount);

  for (int slot = 0; slot < SlotCount; ++slot) {
    const SkinKey& key = KeyOfSlot(slot);
    EXPECT_EQ(key.Slot, slot);
    EXPECT_EQ(key.Source, ValueSource::Bitmap);
    EXPECT_EQ(key.Form, ValueForm::FileName);
    // Slots below FixedSlotCount are compared with the table above, where the index is the slot.
    // The higher ones belong to elements and are worked out from the element that owns them.
    if (slot < FixedSlotCount) {
      EXPECT_EQ(key.Section, fixed[slot].first) << slot;
      EXPECT_EQ(key.Key, fixed[slot].second) << slot;
    } else {
      const SkinElement* e = ElementBySlot(slot);
      // Fatal, because the element is dereferenced next.
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(key.Section, e->Section);
      // The distance from the element's first slot is its state: a slot equal to FirstSlot is the
      // up state and gives "bitmap_up".
      EXPECT_EQ(key.Key, "bitmap_" + std::string(StateName(static_cast<State>(slot - e->FirstSlot))));
    }
  }
}

TEST(Format, SourcesAndDefaults) {
  std::map<Computed, int> computed;
  for (const SkinKey& key : SavedKeys()) {
    // A key is counted here or has its default checked below. Bitmap keys pass through both tests
    // untouched.
    if (key.Source == ValueSource::Computed) ++computed[key.What];
    if (key.Source != ValueSource::Copied) continue;
    EXPECT_EQ(key.Form, ValueForm::Text);
    // The host's view settings and the regions default to empty, all else to "0".
    const bool empty = key.Section == "player_view" || key.Key.substr(0, 6) == "region";
    EXPECT_EQ(key.Default, empty ? "" : "0") << key.Section << " " << key.Key;
  }
  EXPECT_EQ(computed[Computed::PositionM], 1);
  EXPECT_EQ(computed[Computed::PositionG], 1);
  EXPECT_EQ(computed[Computed::SizeM], 1);
  EXPECT_EQ(computed[Computed::SizeG], 1);
  EXPECT_EQ(computed[Computed::PlayerViewHeight], 1);
  // Each element contributes one position and one size, labels included.
  EXPECT_EQ(computed[Computed::ElementPosition], ElementCount);
  EXPECT_EQ(computed[Computed::ElementSize], ElementCount);
  // A computed key must name what it is computed from. Looking up None adds a zero entry when
  // there is none, which is the result wanted.
  EXPECT_EQ(computed[Computed::None], 0);
}

}  // namespace
