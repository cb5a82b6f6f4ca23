#pragma once
// A complete skin of our own: every bitmap drawn here, every key of a saved skin
// placed. The build writes it next to the editor, the tests use it as their full
// fixture and derive broken variants from it.
//
// The plan (what goes where) is kept apart from the drawing, so that tests can
// compare what they read back with what was meant without drawing anything.

#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "skin/Catalogue.h"

namespace demo {

inline constexpr const char* DemoSkinFileName = "demo.zrk";

struct DemoSkinOptions {
  // Set: random but valid geometry, bitmap sizes, copied values, file-name case
  // and now and then an unknown key or section, all from this seed.
  std::optional<std::uint32_t> RandomSeed;
  // Above 0: every bitmap is this many pixels square (and so is every element).
  int BigPixels = 0;
};

struct DemoRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

struct DemoBitmap {
  QString FileName;  // the file as it lies in the folder
  QString Value;     // the name the skin gives it; may differ from FileName in case
  QSize Size;
};

// One key line of the skin; Value holds the Windows-1252 bytes as written.
struct DemoValue {
  std::string Section;
  std::string Key;
  std::string Value;
};

struct DemoSkinPlan {
  std::array<DemoRect, skin::ElementCount> Elements;  // in catalogue order
  DemoRect ListPlayer;                                // its height is player_view height
  int ScheduleListHeight = 0;                         // size_m height, which the schedule and description lists take
  std::array<DemoBitmap, skin::SlotCount> Bitmaps;    // by BitmapPath slot
  std::vector<DemoValue> Values;                      // the saved keys, in file order
  std::vector<DemoValue> Extras;                      // keys a saved skin does not know, carried over on a save
  // Sections of their own among the extras, each standing after the saved section
  // with this number in file order.
  std::vector<std::pair<std::string, std::size_t>> ExtraSections;
};

// What WriteDemoSkin writes for these options; computing it draws nothing.
DemoSkinPlan PlanDemoSkin(const DemoSkinOptions& options);

// The plan's element rectangle of an element.
const DemoRect& ElementRect(const DemoSkinPlan& plan, const skin::SkinElement& element);

// Writes demo.zrk and every bitmap it names into folder (created when missing).
// Needs a QGuiApplication for the captions. Same options, same bytes.
bool WriteDemoSkin(const QString& folder, const DemoSkinOptions& options, QString* error);

}  // namespace demo
