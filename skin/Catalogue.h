#pragma once
// The fixed catalogue of editable elements and the fixed bitmap slots 0 to 20.
// The catalogue never changes at run time: the page images are created with the
// main window, a skin only supplies geometry and bitmap names.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace skin {

enum class Page { Player = 0, Schedule = 1, Description = 2 };
inline constexpr std::array<Page, 3> AllPages{Page::Player, Page::Schedule, Page::Description};

// Suffix letter of a page image's name: "p", "s" or "d".
char PageLetter(Page page);

enum class State { Up = 0, Do = 1, Mo = 2, Da = 3 };
inline constexpr std::array<State, 4> AllStates{State::Up, State::Do, State::Mo, State::Da};
std::string_view StateName(State state);  // "up", "do", "mo", "da"

inline constexpr int SlotCount = 183;
inline constexpr int FixedSlotCount = 21;
inline constexpr int ElementCount = 46;

// Selection indices besides the elements' own (0, 2 to 46).
inline constexpr int NoSelection = -1;
inline constexpr int SelPlayerBackground = 47;       // ImageP
inline constexpr int SelScheduleBackground = 48;     // ImageS
inline constexpr int SelDescriptionBackground = 49;  // ImageD
inline constexpr int SelScheduleLists = 51;          // ListSchedule and ListDescription
inline constexpr int SelPlayerList = 52;             // ListPlayer
inline constexpr int SelectionIndexCount = 53;

struct SkinElement {
  int Index;                   // selection index, 0 to 46 (1 is never used)
  int Number;                  // the number in the control names, Index + 5
  std::string_view Section;    // skin section
  std::array<bool, 3> OnPage;  // has a page image on Player, Schedule, Description
  Page LeadPage;               // Player copy if any, else Schedule, else Description
  int FirstSlot;               // first BitmapPath slot, -1 for the label
  int StateCount;              // 0, 3 or 4

  bool HasPage(Page page) const { return OnPage[static_cast<int>(page)]; }
  bool IsLabel() const { return StateCount == 0; }
  // "Image05p" etc.
  std::string ImageName(Page page) const;
  std::string LeadImageName() const { return ImageName(LeadPage); }
  bool HasState(State state) const { return static_cast<int>(state) < StateCount; }
  // The BitmapPath slot of a state, or nothing when the element has no such state.
  std::optional<int> SlotOf(State state) const;
};

// The 46 elements in selection-index order, which is also the order of their
// sections in a saved skin.
extern const std::array<SkinElement, ElementCount> Elements;

// Element by selection index; nullptr for 1, 47 and up, and out of range.
const SkinElement* ElementByIndex(int index);
// Element whose page image has this object name ("Image05s" gives btn_schedule).
const SkinElement* ElementByImageName(std::string_view name);
// Element owning a state slot (21 to 182), or nullptr.
const SkinElement* ElementBySlot(int slot);

// The kinds of fixed bitmaps; each kind is loaded, replaced and clicked alike.
enum class FixedGroup {
  MenuBar,         // the player view's left, centre and right pieces, shown in ListPlayer too
  QualityBar,      // the valid, partvalid and invalid bars, each start, middle, end
  ListPicture,     // list header and tile bitmaps, sized to their pictures
  Marker,          // the stream and current-position pictures
  PageBackground,  // the three page backgrounds, selected by a click
};

// The fixed bitmaps, slots 0 to 20. Role is what a screen reader says for the
// picture that shows the bitmap.
struct FixedSlot {
  int Slot;
  FixedGroup Group;
  std::string_view Section;  // where a skin names the bitmap
  std::string_view Key;
  std::string_view Control;        // the image that shows it ("ImageLeft")
  std::string_view Role;           // "Menü Sicht links", "Hintergrund Player", ...
  std::string_view ListCopy = {};  // a menu bar piece's copy in ListPlayer ("Image1")
  int Selection = NoSelection;     // a page background's selection index
};
extern const std::array<FixedSlot, FixedSlotCount> FixedSlots;

// The fixed slot shown by a control name ("ImageLeft" gives slot 0), or nullptr.
const FixedSlot* FixedSlotByControl(std::string_view control);
// The fixed slot of a section's bitmap key, or nullptr; names compare as written.
const FixedSlot* FixedSlotByKey(std::string_view section, std::string_view key);

}  // namespace skin
