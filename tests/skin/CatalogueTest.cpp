/*
 * Checks that the skin tables and their lookup functions agree with each other. The element tests
 * walk Elements in table order and compare each row with ElementByIndex, ElementBySlot and
 * ElementByImageName, while the fixed slot tests do the same for FixedSlots and its lookups by
 * control and by key. Both tables share one slot numbering, with the fixed slots first and the
 * element states after them. Lookups are compared by address, so they must return the table row
 * itself and not a copy.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "skin/Catalogue.h"
#include "skin/SkinFormat.h"

using namespace skin;

namespace {

TEST(Catalogue, CountsIndicesAndContiguousSlotBlocks) {
  int three = 0, four = 0, labels = 0;
  // Element slots start right after the fixed ones, so a row added or given another state count
  // shifts the FirstSlot of all rows behind it.
  int nextSlot = FixedSlotCount;
  int previousIndex = -1;
  for (const SkinElement& e : Elements) {
    SCOPED_TRACE(std::string(e.Section));
    // Strictly rising indices also rule out duplicates; gaps are allowed, and index 1 must be one.
    EXPECT_GT(e.Index, previousIndex);
    EXPECT_NE(e.Index, 1);
    previousIndex = e.Index;
    EXPECT_EQ(e.Number, e.Index + 5);
    EXPECT_EQ(ElementByIndex(e.Index), &e);
    three += e.StateCount == 3;
    four += e.StateCount == 4;
    if (e.IsLabel()) {
      ++labels;
      EXPECT_EQ(e.Section, "c_combo_streams");
      for (State s : AllStates) EXPECT_FALSE(e.SlotOf(s).has_value());
      // A label owns no slots, so nextSlot stays put and the next row continues where the row
      // before the label ended.
      continue;
    }
    EXPECT_EQ(e.FirstSlot, nextSlot);
    for (int s = 0; s < e.StateCount; ++s) {
      EXPECT_EQ(e.SlotOf(static_cast<State>(s)), nextSlot);
      EXPECT_EQ(ElementBySlot(nextSlot), &e);
      ++nextSlot;
    }
    // Da is the state that three-state elements lack; asking for it must give an empty optional,
    // not the first slot of the next row.
    EXPECT_EQ(e.SlotOf(State::Da).has_value(), e.StateCount == 4);
  }
  EXPECT_EQ(three, 18);
  EXPECT_EQ(four, 27);
  EXPECT_EQ(labels, 1);
  // The blocks must end exactly at SlotCount: 18 * 3 + 27 * 4 = 162 element slots on top of 21
  // fixed ones gives 183.
  EXPECT_EQ(nextSlot, SlotCount);
  EXPECT_EQ(previousIndex, 46);
  for (int slot = 0; slot < FixedSlotCount; ++slot) EXPECT_EQ(ElementBySlot(slot), nullptr);
  EXPECT_EQ(ElementBySlot(SlotCount), nullptr);
}

TEST(Catalogue, IndicesWithoutElement) {
  for (int index : {-1, 1, 47, 48, 49, 50, 51, 52, 53, 1000}) EXPECT_EQ(ElementByIndex(index), nullptr) << index;
  EXPECT_EQ(ElementByIndex(20)->Section, "c_combo_streams");
}

TEST(Catalogue, RowsThatBreakThePattern) {
  const SkinElement* refresh = ElementByIndex(11);
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh->Section, "btn_refresh");
  // Da is the last of four states, so this row covers slots 53 to 56 and index 12 starts at 57.
  EXPECT_EQ(refresh->SlotOf(State::Da), 56);
  EXPECT_EQ(ElementByIndex(12)->Section, "btn_export");
  EXPECT_EQ(ElementByIndex(12)->FirstSlot, 57);

  const SkinElement* zoom1h = ElementByIndex(28);
  const SkinElement* zoom1d = ElementByIndex(29);
  EXPECT_EQ(zoom1h->Section, "btn_zoom_1h");
  EXPECT_EQ(zoom1d->Section, "btn_zoom_1d");
  EXPECT_EQ(zoom1h->FirstSlot, 110);
  EXPECT_EQ(zoom1d->FirstSlot, 114);
  EXPECT_EQ(ElementByIndex(26)->Section, "btn_play1Track");
}

// Lead image: the Player copy if any, else Schedule, else Description.
TEST(Catalogue, LeadImagesAndPages) {
  struct Row {
    int Index;
    const char* Lead;
    const char* Pages;  // p, s, d present
  };
  // The number in an image name is the index plus 5, padded to two digits: index 0 gives Image05p
  // and index 21 gives Image26s.
  const Row rows[] = {{0, "Image05p", "psd"},  {9, "Image14p", "pd"}, {10, "Image15p", "p"},
                      {20, "Image25p", "psd"}, {21, "Image26s", "s"}, {24, "Image29p", "pd"},
                      {44, "Image49s", "s"},   {45, "Image50p", "p"}, {46, "Image51d", "d"}};
  for (const Row& row : rows) {
    const SkinElement* e = ElementByIndex(row.Index);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->LeadImageName(), row.Lead);
    std::string pages;
    // The expected strings rely on AllPages running in the order p, s, d.
    for (Page page : AllPages)
      if (e->HasPage(page)) pages += PageLetter(page);
    EXPECT_EQ(pages, row.Pages) << row.Index;
  }
  for (const SkinElement& e : Elements) {
    Page first = Page::Description;
    // The last match wins, so the pages run from lowest to highest priority.
    for (Page page : {Page::Description, Page::Schedule, Page::Player})
      if (e.HasPage(page)) first = page;
    EXPECT_EQ(e.LeadPage, first) << e.Section;
  }
}

TEST(Catalogue, ElementByImageName) {
  // ImageName builds a name even for a page the element lacks, such as Image26p for index 21, and
  // the lookup must reject it.
  for (const SkinElement& e : Elements)
    for (Page page : AllPages)
      EXPECT_EQ(ElementByImageName(e.ImageName(page)), e.HasPage(page) ? &e : nullptr) << e.ImageName(page);
  // Image06p would be the unused index 1, while Image04p and Image52d fall just outside the range
  // at -1 and 47. The others break the format: wrong letter or case, missing padding, extra or
  // missing characters.
  for (const char* name : {"Image06p", "Image04p", "Image52d", "Image05x", "image05p", "Image5p", "Image05pp",
                           "ImageXYp", "ImageP", "Image1", ""})
    EXPECT_EQ(ElementByImageName(name), nullptr) << name;
}

TEST(Catalogue, FixedSlots) {
  std::set<std::string_view> controls;
  for (int slot = 0; slot < FixedSlotCount; ++slot) {
    const FixedSlot& fixed = FixedSlots[static_cast<std::size_t>(slot)];
    EXPECT_EQ(fixed.Slot, slot);
    EXPECT_FALSE(fixed.Role.empty());
    EXPECT_EQ(FixedSlotByControl(fixed.Control), &fixed);
    controls.insert(fixed.Control);
  }
  // The set drops duplicates, so a full count proves that no two fixed slots share a control name.
  EXPECT_EQ(controls.size(), static_cast<std::size_t>(FixedSlotCount));
  EXPECT_EQ(FixedSlotByControl("ImageS")->Slot, 18);
  EXPECT_EQ(FixedSlotByControl("ImageP")->Slot, 19);
  EXPECT_EQ(FixedSlotByControl("ImageD")->Slot, 20);
  // Image1 is only the list copy of slot 0, and copies are not found by control name.
  EXPECT_EQ(FixedSlotByControl("Image1"), nullptr);
}

// Each fixed slot names its kind, the key a skin gives it (the same the format
// table reads and writes), a menu bar piece its copy in the player list, and a
// page background the selection a click on it makes.
TEST(Catalogue, FixedSlotGroupsAndKeys) {
  struct Group {
    FixedGroup Kind;
    std::set<int> Slots;
  };
  const Group groups[] = {
      {FixedGroup::MenuBar, {0, 1, 2}},
      {FixedGroup::QualityBar, {3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {FixedGroup::ListPicture, {12, 13, 14, 15}},
      {FixedGroup::Marker, {16, 17}},
      {FixedGroup::PageBackground, {18, 19, 20}},
  };
  for (const Group& group : groups) {
    std::set<int> found;
    // Collecting the whole group catches surplus members as well as missing ones.
    for (const FixedSlot& fixed : FixedSlots)
      if (fixed.Group == group.Kind) found.insert(fixed.Slot);
    EXPECT_EQ(found, group.Slots) << static_cast<int>(group.Kind);
  }
  for (const FixedSlot& fixed : FixedSlots) {
    SCOPED_TRACE(fixed.Slot);
    const SkinKey& key = KeyOfSlot(fixed.Slot);
    EXPECT_EQ(key.Section, fixed.Section);
    EXPECT_EQ(key.Key, fixed.Key);
    EXPECT_EQ(FixedSlotByKey(fixed.Section, fixed.Key), &fixed);
    EXPECT_EQ(fixed.ListCopy.empty(), fixed.Group != FixedGroup::MenuBar);
    EXPECT_EQ(fixed.Selection == NoSelection, fixed.Group != FixedGroup::PageBackground);
  }
  EXPECT_EQ(FixedSlots[0].ListCopy, "Image1");
  EXPECT_EQ(FixedSlots[2].ListCopy, "Image3");
  EXPECT_EQ(FixedSlotByControl("ImageP")->Selection, SelPlayerBackground);
  EXPECT_EQ(FixedSlotByControl("ImageS")->Selection, SelScheduleBackground);
  EXPECT_EQ(FixedSlotByControl("ImageD")->Selection, SelDescriptionBackground);
  EXPECT_EQ(FixedSlotByKey("player_view", "bitmap_curpos")->Control, "ImageCurpos");
  // The section alone is not enough: player_view has fixed slots, but this key belongs to none of
  // them.
  EXPECT_EQ(FixedSlotByKey("player_view", "height"), nullptr);
}

}  // namespace
