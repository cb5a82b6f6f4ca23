/*
 * Builds a whole skin, the bitmaps and the skin file that names and places them, either as one
 * fixed demo layout or at random from a seed. PlanDemoSkin first settles everything as plain data:
 * rectangles, then bitmap names and sizes, then the text of the saved keys, then extra keys.
 * WriteDemoSkin draws one picture per slot from that plan and puts the values through the ini
 * writer. The slot number ties a bitmap to its drawing routine, and the index in skin::SavedKeys
 * ties a value to its key. One generator serves all random choices, so the order of the planning
 * steps shapes the result.
 */
#include "DemoSkin.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <map>
#include <random>
#include <string_view>

#include "skin/Cp1252.h"
#include "skin/SkinFormat.h"
#include "store/Inifiles1.h"

namespace demo {
namespace {

using skin::Computed;
using skin::SkinElement;
using skin::SkinKey;
using skin::ValueForm;
using skin::ValueSource;

// The size of the three backgrounds when there is no seed. DrawBackground also compares against
// it: the panels behind the button groups are painted only on a background of exactly this size.
constexpr int PageWidth = 960;
constexpr int PageHeight = 470;

// Where the lists stand on all three pages; position_m is this place plus the
// fixed position_g of 100,50.
constexpr DemoRect DemoList{96, 80, 633, 217};

// One row of the layout table. Section is the lookup key and must be spelled exactly as in
// skin::Elements; Caption is read as UTF-8; Rect is in pixels from the background's top-left
// corner.
struct Placement {
  std::string_view Section;
  const char* Caption;
  DemoRect Rect;
};

// The demo's layout. Elements that appear on several pages share one place, so
// every place is free on each page its element shows on: the window row and the
// stream row above the list stand on all pages, the left column holds the
// all-page and Player+Description buttons, the right column is shared by the
// page-only buttons of Player, Schedule and Description, and the transport rows
// below the list belong to the Player page (Play and Stop also to Description).
constexpr Placement Layout[] = {
    {"btn_schedule", "Schedule", {220, 8, 84, 24}},
    {"btn_player", "Player", {308, 8, 84, 24}},
    {"btn_description", "Description", {396, 8, 96, 24}},
    {"btn_exit", "Exit", {856, 8, 64, 24}},
    {"btn_minimize", "Minimize", {772, 8, 80, 24}},
    {"btn_skin", "Skin", {560, 8, 64, 24}},
    {"btn_options", "Options", {628, 8, 72, 24}},
    {"btn_dummy3", "Dummy 3", {8, 140, 84, 24}},
    {"btn_import_desc", "Import desc", {8, 180, 84, 24}},
    {"btn_del_stream", "Del stream", {850, 80, 96, 24}},
    {"btn_refresh", "Refresh", {744, 80, 96, 24}},
    {"btn_export", "Export", {552, 46, 72, 24}},
    {"btn_upload", "Upload", {628, 46, 72, 24}},
    {"lbl_recording", "Recording", {288, 46, 90, 24}},
    {"btn_recording", "Record", {382, 46, 72, 24}},
    {"btn_dummy1", "Dummy 1", {8, 80, 84, 24}},
    {"btn_about", "About", {704, 8, 64, 24}},
    {"btn_dummy2", "Dummy 2", {8, 110, 84, 24}},
    {"btn_edit_stream", "Edit stream", {458, 46, 90, 24}},
    {"c_combo_streams", "Sender", {96, 46, 180, 24}},
    {"btn_schedule_create", "Create", {744, 80, 96, 24}},
    {"btn_schedule_modify", "Modify", {744, 110, 96, 24}},
    {"btn_schedule_delete", "Delete", {744, 140, 96, 24}},
    {"btn_play", "Play", {96, 312, 64, 28}},
    {"btn_stop", "Stop", {164, 312, 64, 28}},
    {"btn_play1Track", "Play 1 track", {232, 312, 90, 28}},
    {"btn_zoom_5min", "Zoom 5min", {336, 312, 76, 28}},
    {"btn_zoom_1h", "Zoom 1h", {416, 312, 76, 28}},
    {"btn_zoom_1d", "Zoom 1d", {496, 312, 76, 28}},
    {"btn_zoom_in", "Zoom in", {576, 312, 76, 28}},
    {"btn_zoom_out", "Zoom out", {656, 312, 76, 28}},
    {"btn_silence_det", "Silence det", {96, 352, 96, 24}},
    {"btn_desc_start", "Desc start", {196, 352, 96, 24}},
    {"btn_desc_end", "Desc end", {296, 352, 96, 24}},
    {"btn_chadesc_start", "Chadesc start", {396, 352, 96, 24}},
    {"btn_chadesc_end", "Chadesc end", {496, 352, 96, 24}},
    {"btn_silence_start", "Silence start", {96, 384, 96, 24}},
    {"btn_silence_end", "Silence end", {196, 384, 96, 24}},
    {"btn_streamdelete_start", "Strdel start", {296, 384, 96, 24}},
    {"btn_streamdelete_end", "Strdel end", {396, 384, 96, 24}},
    {"btn_desc_edit", "Desc edit", {744, 110, 96, 24}},
    {"btn_remove_desc", "Remove desc", {850, 110, 96, 24}},
    {"btn_reminv_desc", "Reminv desc", {744, 140, 96, 24}},
    {"btn_goweb_scheduler", "Web", {850, 140, 96, 24}},
    {"btn_goweb_player", "Web", {850, 140, 96, 24}},
    {"btn_goweb_description", "Web", {850, 140, 96, 24}},
};
// Stops the build when an element is added without a row here. It compares counts alone, so a
// misspelt section still compiles and then gets the first row's place and caption from
// PlacementOf.
static_assert(std::size(Layout) == skin::ElementCount);

// Searches the table from the top by section name. The reference points into a constant table and
// stays valid for the whole run.
const Placement& PlacementOf(const SkinElement& element) {
  for (const Placement& p : Layout)
    if (p.Section == element.Section) return p;
  return Layout[0];  // the table covers every element (checked by the tests)
}

// Values only the host reads; the demo gives them plausible contents.
const std::map<std::string_view, std::string_view>& HostValues() {
  // Built on the first call and kept. The lookup goes by key name without the section, so a key
  // that occurs in several sections has the same value in all of them.
  static const std::map<std::string_view, std::string_view> values{
      {"bmp_offset0", "0"},
      {"bmp_offset1", "0"},
      {"bmp_offset2", "0"},
      {"region0", "0,0,960,470"},
      {"region1", "0,0,960,470"},
      {"region2", "0,0,960,470"},
      {"color_transparent", "0x00FF00FF"},
      {"color_axis", "0x00A0A8B0"},
      {"y_pos_axis_line", "150"},
      {"font_axis", "Arial,8,0"},
      {"color_font_axis", "0x00E0E0E0"},
      {"y_pos_axis_text", "154"},
      {"font_position", "Arial,9,1"},
      {"color_font_position", "0x0000FFFF"},
      {"y_pos_current", "12"},
      {"color_waveform", "0x0040D040"},
      {"color_mark_rect", "0x004080FF"},
      {"y_pos_marks", "20"},
      {"y_size_marks", "110"},
      {"font_track_info", "Arial,10,0"},
      {"axis_timemark_small", "60"},
      {"axis_timemark_middle", "600"},
      {"axis_timemark_big", "3600"},
      {"color_fg", "0x00FFFFFF"},
      {"imagelist", "0"},
      {"font_color_up", "0x00FFFFFF"},
      {"font_color_do", "0x00C0C0C0"},
      {"mouseover", "1"},
  };
  return values;
}

// The key "font" is settled before the table is asked, because its value depends on where it
// stands: 9 for a key that belongs to an element, 12 for one that does not. A key missing from the
// table falls back to its own default, so a new host key needs no entry here.
std::string HostValue(const SkinKey& key) {
  if (key.Key == "font") return key.Element ? "Arial,9,0" : "Arial,12,0";
  const auto found = HostValues().find(key.Key);
  return found != HostValues().end() ? std::string(found->second) : std::string(key.Default);
}

// File names without extension of the fixed slots 0 to 20.
constexpr std::array<std::string_view, skin::FixedSlotCount> FixedBaseNames{
    "pv_left",          "pv_center",        "pv_right",           "pv_valid_start",
    "pv_valid_middle",  "pv_valid_end",     "pv_partvalid_start", "pv_partvalid_middle",
    "pv_partvalid_end", "pv_invalid_start", "pv_invalid_middle",  "pv_invalid_end",
    "schedule_head",    "schedule_tile",    "description_head",   "description_tile",
    "pv_stream",        "pv_curpos",        "bg_schedule",        "bg_player",
    "bg_description"};

// Indexed by slot like FixedBaseNames, so both tables must keep the same order. The widths of the
// four list pictures are replaced in FillBitmaps by the width of the planned list.
constexpr std::array<QSize, skin::FixedSlotCount> FixedSizes{QSize(12, 24),
                                                             QSize(32, 24),
                                                             QSize(12, 24),  // menu bar
                                                             QSize(6, 14),
                                                             QSize(16, 14),
                                                             QSize(6, 14),  // green
                                                             QSize(6, 14),
                                                             QSize(16, 14),
                                                             QSize(6, 14),  // yellow
                                                             QSize(6, 14),
                                                             QSize(16, 14),
                                                             QSize(6, 14),  // red
                                                             QSize(633, 20),
                                                             QSize(633, 36),
                                                             QSize(633, 20),
                                                             QSize(633, 36),  // lists
                                                             QSize(48, 32),
                                                             QSize(11, 40),  // stream, position
                                                             QSize(PageWidth, PageHeight),
                                                             QSize(PageWidth, PageHeight),
                                                             QSize(PageWidth, PageHeight)};

// "btn_play1Track" gives "play1track"; the label keeps its prefix so that it does
// not meet btn_recording.
QString ElementBaseName(const SkinElement& element) {
  // Only a leading "btn_" is cut: "btn_exit" gives "exit", while "c_combo_streams" stays whole.
  // FillBitmaps appends the state name, which keeps the bitmaps of one element apart.
  QString name = QString::fromUtf8(element.Section);
  if (name.startsWith(QStringLiteral("btn_"))) name.remove(0, 4);
  return name.toLower();
}

// A small generator of our own, so that one seed gives one skin on every system
// (the standard distributions differ between libraries).
class TRandom {
 public:
  // The same seed starts the same sequence of raw numbers, as the standard fixes the output of
  // this engine.
  explicit TRandom(std::uint32_t seed) : Engine(seed) {}
  // Folds one raw number into the range by its remainder: for Between(1, 4) the span is 4, so a
  // raw 10 gives 10 % 4 = 2 and the result 3. high must not be below low; high = low - 1 would
  // make the divisor zero.
  int Between(int low, int high) {  // both included
    return low + static_cast<int>(Engine() % static_cast<std::uint32_t>(high - low + 1));
  }
  // True on average once in n calls and, for n = 1, on every call. It takes one number from the
  // engine whatever the outcome.
  bool OneIn(int n) { return Between(1, n) == 1; }

 private:
  // Each draw moves this state on. A draw added, dropped or moved anywhere in the planning changes
  // whatever is drawn after it for the same seed.
  std::mt19937 Engine;
};

// Flips the case of about half the ASCII letters and keeps the length. Digits, signs and letters
// beyond ASCII stay as they are and take no number from the generator, because the tests before
// OneIn already fail for them.
QString RandomCase(TRandom& random, const QString& text) {
  QString result = text;
  for (QChar& ch : result)
    if (ch.unicode() < 128 && ch.isLetter() && random.OneIn(2)) ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
  return result;
}

// A copied value as the host might hold it: inner spaces, commas, "=", umlauts
// (Windows-1252 bytes), but nothing at its ends that a reader would strip.
std::string RandomText(TRandom& random) {
  // One value in four is empty. This is the only way to an empty result, since a text that is
  // trimmed away completely becomes "x" at the end.
  if (random.OneIn(4)) return {};
  static const std::string alphabet = "abcdefxyzABCXYZ0123456789 ,.;=#-_()$\xE4\xF6\xFC\xDF\x80";
  // The length before trimming; the result can be shorter. The trimming below compares the
  // characters as unsigned, because where char is signed the bytes above 0x7F are negative and
  // would be stripped along with the blanks.
  const int length = random.Between(1, 20);
  std::string text;
  for (int i = 0; i < length; ++i)
    text += alphabet[static_cast<std::size_t>(random.Between(0, static_cast<int>(alphabet.size()) - 1))];
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.erase(text.begin());
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
  return text.empty() ? std::string("x") : text;
}

std::string Number(int value) { return std::to_string(value); }

// Turns a name into the bytes the skin file holds. A text without a Windows-1252 form would come
// out as an empty value rather than stop the planning.
std::string Encode(const QString& text) {
  // Names the generator makes hold only Windows-1252 characters.
  return skin::ToCp1252(text).value_or(std::string());
}

// Works in three passes: sizes and names of the fixed slots, then those of the element slots, then
// the final spelling of all names. The list and element rectangles of the plan must be set before,
// as the sizes are taken from them. random is nullptr for the fixed demo.
void FillBitmaps(DemoSkinPlan& plan, const DemoSkinOptions& options, TRandom* random) {
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot) {
    DemoBitmap& bitmap = plan.Bitmaps[static_cast<std::size_t>(slot)];
    bitmap.FileName = QString::fromUtf8(FixedBaseNames[static_cast<std::size_t>(slot)]);
    bitmap.Size = FixedSizes[static_cast<std::size_t>(slot)];
    if (random) {
      // Slots 18 to 20 are the page backgrounds and get a range of their own, 400 to 1100 by 300
      // to 620, while the other fixed pictures stay at 200 by 60 or less.
      const bool background = slot >= 18;
      bitmap.Size = background ? QSize(random->Between(400, 1100), random->Between(300, 620))
                               : QSize(random->Between(2, 200), random->Between(2, 60));
    }
  }
  // The schedule and description lists show their pictures inside the list area.
  if (!random)
    for (int slot = 12; slot <= 15; ++slot)
      plan.Bitmaps[static_cast<std::size_t>(slot)].Size.setWidth(plan.ListPlayer.Width);

  // The states of an element lie in consecutive slots from FirstSlot on, and DrawSlot gets the
  // state back by the reverse subtraction. The loop variable has to be a reference, because
  // ElementRect works out the index from the element's address.
  for (const SkinElement& element : skin::Elements) {
    for (int s = 0; s < element.StateCount; ++s) {
      DemoBitmap& bitmap = plan.Bitmaps[static_cast<std::size_t>(element.FirstSlot + s)];
      bitmap.FileName =
          ElementBaseName(element) + u'_' + QString::fromUtf8(skin::StateName(static_cast<skin::State>(s)));
      const DemoRect& rect = ElementRect(plan, element);
      // The picture normally has the size that the element's size key will state. With a seed,
      // about half of the pictures get a size of their own, so the two may differ.
      bitmap.Size = QSize(rect.Width, rect.Height);
      if (random && random->OneIn(2)) bitmap.Size = QSize(random->Between(4, 96), random->Between(4, 48));
    }
  }

  // Runs over fixed and element slots alike. FileName is the name on disk, Value the spelling
  // written into the skin file; they differ at most in the case of ASCII letters.
  for (DemoBitmap& bitmap : plan.Bitmaps) {
    QString extension = QStringLiteral(".bmp");
    if (random) {
      if (random->OneIn(12)) bitmap.FileName += QStringLiteral("_gr\u00FCn");
      bitmap.FileName = RandomCase(*random, bitmap.FileName);
      extension = RandomCase(*random, extension);
    }
    // The extension is added last because it went through RandomCase by itself. Until here
    // FileName has none, so the suffix drawn above lands before the dot.
    bitmap.FileName += extension;
    bitmap.Value = bitmap.FileName;
    // Now and then the skin spells the name in another case, as skins made on
    // Windows do; the folder holds one file of that name without regard to case.
    if (random && random->OneIn(10)) {
      QString other = RandomCase(*random, bitmap.FileName);
      if (other != bitmap.FileName) bitmap.Value = other;
    }
    // Overrides all sizes chosen before, the backgrounds included. The random draws have been made
    // by now, so one seed gives the same names with or without BigPixels.
    if (options.BigPixels > 0) bitmap.Size = QSize(options.BigPixels, options.BigPixels);
  }
}

// Appends exactly one value per saved key, in the order of SavedKeys. WriteDemoSkin pairs keys and
// values by index, so a key skipped here would shift all values after it. FillBitmaps must have
// run, as the bitmap keys take their names from the plan.
void FillValues(DemoSkinPlan& plan, TRandom* random) {
  const DemoRect& list = plan.ListPlayer;
  for (const SkinKey& key : skin::SavedKeys()) {
    std::string value;
    switch (key.Source) {
      case ValueSource::Bitmap:
        // Takes Value and not FileName, so a spelling that differs in case reaches the skin file.
        value = Encode(plan.Bitmaps[static_cast<std::size_t>(key.Slot)].Value);
        break;
      case ValueSource::Copied:
        value = random ? RandomText(*random) : HostValue(key);
        break;
      case ValueSource::Computed:
        switch (key.What) {
          case Computed::PositionM:
            // The fixed demo list stands at 96,80, which gives "196,130" here.
            value = Number(list.Left + 100) + "," + Number(list.Top + 50);
            break;
          case Computed::PositionG:
            value = "100,50";
            break;
          case Computed::SizeM:
            // "633,217" for the fixed demo. The height is ScheduleListHeight, which PlanDemoSkin
            // keeps equal to the height of the player list.
            value = Number(list.Width) + "," + Number(plan.ScheduleListHeight);
            break;
          case Computed::SizeG:
            // One pixel wider and 36 pixels higher than the size above: "634,253" for the fixed
            // demo.
            value = Number(list.Width + 1) + "," + Number(plan.ScheduleListHeight + 36);
            break;
          case Computed::PlayerViewHeight:
            value = Number(list.Height);
            break;
          case Computed::ElementPosition: {
            const DemoRect& rect = ElementRect(plan, *key.Element);
            // The suffix belongs to the planned text, so the plan holds the value in its padded
            // form. Put takes the same number of characters off again before it splits the pair.
            value = Number(rect.Left) + "," + Number(rect.Top) + std::string(skin::PaddedSuffix);
            break;
          }
          case Computed::ElementSize: {
            const DemoRect& rect = ElementRect(plan, *key.Element);
            // No suffix here: Play gives "64,28". With BigPixels both numbers are that value, as
            // the plan's rectangles were changed before.
            value = Number(rect.Width) + "," + Number(rect.Height);
            break;
          }
          // The value stays empty, but it is still appended below, so the indexes keep matching.
          case Computed::None:
            break;
        }
        break;
    }
    plan.Values.push_back({std::string(key.Section), std::string(key.Key), value});
  }
}

// Adds keys and at most one section that the key list does not have. It runs last, so its draws
// cannot change the rectangles, bitmaps or values planned before.
void FillExtras(DemoSkinPlan& plan, TRandom& random) {
  if (random.OneIn(2)) {
    // Between includes its upper bound, hence the count less one.
    const SkinElement& element = skin::Elements[static_cast<std::size_t>(random.Between(0, skin::ElementCount - 1))];
    // The "!" keeps the note from being empty even when RandomText returns nothing.
    plan.Extras.push_back({std::string(element.Section), "x_velkar_note", RandomText(random) + "!"});
  }
  if (random.OneIn(2))
    plan.Extras.push_back({"dlg_main", "x_tooltip", "Velkar Zufall " + Number(random.Between(0, 999))});
  if (random.OneIn(2)) {
    // The number stored with the section is an index into SectionOrder: the new section is to
    // follow that one. Its keys are found by the section name alone.
    const std::string section = "velkar_extra_" + Number(random.Between(0, 99));
    plan.ExtraSections.push_back(
        {section, static_cast<std::size_t>(random.Between(0, static_cast<int>(skin::SectionOrder().size()) - 1))});
    // This entry is always made, so the new section has at least one key and WriteDemoSkin has
    // something to write under its name.
    plan.Extras.push_back({section, "owner", "Zufall " + Number(random.Between(0, 999))});
    // A key whose value is empty, so that this form occurs in the skin file too.
    if (random.OneIn(2)) plan.Extras.push_back({section, "empty", ""});
  }
}

}  // namespace

// The element's distance from the start of skin::Elements is the index into the plan. The argument
// must therefore be an element of that array itself; with a copy the subtraction would have no
// meaning. The reference lives as long as the plan.
const DemoRect& ElementRect(const DemoSkinPlan& plan, const SkinElement& element) {
  return plan.Elements[static_cast<std::size_t>(&element - skin::Elements.data())];
}

// Decides the whole skin without touching the disk or drawing anything. The plan depends on
// nothing but the options.
DemoSkinPlan PlanDemoSkin(const DemoSkinOptions& options) {
  DemoSkinPlan plan;
  std::optional<TRandom> random;
  // The presence of a seed chooses the random plan, not its value, so 0 is a seed like others.
  // Without one the generator is never created, and the fill functions get nullptr.
  if (options.RandomSeed) random.emplace(*options.RandomSeed);

  if (random) {
    // A braced list is evaluated from left to right, so left, top, width and height take their
    // numbers in that order. The elements below rely on the same rule.
    plan.ListPlayer = {random->Between(0, 400), random->Between(0, 300), random->Between(50, 700),
                       random->Between(30, 300)};
    // Places are drawn independently of one another and of the background: elements may overlap,
    // and one at 860 with a width of 120 reaches 980, beyond many a background.
    for (DemoRect& rect : plan.Elements)
      rect = {random->Between(0, 860), random->Between(0, 420), random->Between(8, 120), random->Between(8, 60)};
  } else {
    // No draw is made on this path; list and elements come straight from the layout table.
    plan.ListPlayer = DemoList;
    for (std::size_t i = 0; i < skin::Elements.size(); ++i) plan.Elements[i] = PlacementOf(skin::Elements[i]).Rect;
  }
  // The save writes size_m from the player list's height, so only equal heights
  // survive a round trip unchanged.
  plan.ScheduleListHeight = plan.ListPlayer.Height;
  // Changes the planned rectangles before the values are written, so the size keys agree with the
  // bitmaps that FillBitmaps makes equally large. The positions stay.
  if (options.BigPixels > 0)
    for (DemoRect& rect : plan.Elements) rect.Width = rect.Height = options.BigPixels;

  // The order is needed: the bitmaps read the rectangles, and the values read both the rectangles
  // and the bitmap names.
  FillBitmaps(plan, options, random ? &*random : nullptr);
  FillValues(plan, random ? &*random : nullptr);
  if (random) FillExtras(plan, *random);
  return plan;
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

// The size is in pixels, so captions keep their proportion to the bitmap whatever the screen's
// resolution. Qt accepts only sizes above zero, hence the lower bound of 1. The style hint guides
// the choice of a substitute where the named family is not installed.
QFont CaptionFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, pixelSize));
  font.setBold(bold);
  return font;
}

// The largest font up to the preferred size with which the text fits the width.
QFont FittingFont(const QString& text, int preferred, int width, bool bold) {
  // Goes down one pixel at a time and stops at 6 even if the text is still too wide; such a
  // caption is wider than its area. A preferred size of 6 or less is used as it is.
  int size = preferred;
  QFont font = CaptionFont(size, bold);
  while (size > 6 && QFontMetrics(font).horizontalAdvance(text) > width) font = CaptionFont(--size, bold);
  return font;
}

// Keeps the hue and replaces the brightness. A negative saturation means the colour's own, 0 turns
// it grey. The result is opaque, since the alpha that is read is not passed on.
QColor Shade(const QColor& color, double value, double saturation = -1) {
  float h, s, v, a;
  color.getHsvF(&h, &s, &v, &a);
  return QColor::fromHsvF(h, saturation < 0 ? s : std::clamp(saturation, 0.0, 1.0), std::clamp(value, 0.0, 1.0));
}

// The colour family of an element, by what it does.
QColor ElementHue(std::string_view section) {
  // The first rule that matches wins, so the order counts: "btn_player" contains "play" and
  // "btn_description" contains "desc", and both get the page colour only because the whole names
  // are compared before the parts.
  auto has = [&](std::string_view part) { return section.find(part) != std::string_view::npos; };
  if (section == "btn_exit" || has("recording")) return QColor::fromHsv(2, 170, 200);
  if (section == "btn_schedule" || section == "btn_player" || section == "btn_description")
    return QColor::fromHsv(212, 150, 200);
  if (has("zoom")) return QColor::fromHsv(268, 120, 200);
  if (has("play") || section == "btn_stop") return QColor::fromHsv(135, 150, 190);
  if (has("silence") || has("streamdelete")) return QColor::fromHsv(28, 170, 210);
  if (has("desc")) return QColor::fromHsv(185, 150, 190);
  if (has("schedule_")) return QColor::fromHsv(165, 140, 190);
  if (has("goweb")) return QColor::fromHsv(195, 170, 210);
  if (has("dummy")) return QColor::fromHsv(40, 25, 170);
  return QColor::fromHsv(220, 60, 185);
}

// Draws a triangle, a square or a disc for the sections named here and nothing for others. Pen and
// brush are restored at the end, so the caller's settings survive.
void DrawIcon(QPainter& painter, std::string_view section, const QRect& box, const QColor& color) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  if (section == "btn_play" || section == "btn_play1Track") {
    painter.drawPolygon(QPolygon({box.topLeft(), box.bottomLeft(), QPoint(box.right(), box.center().y())}));
  } else if (section == "btn_stop") {
    painter.drawRect(box.adjusted(1, 1, -1, -1));
  } else if (section == "btn_recording" || section == "lbl_recording") {
    painter.drawEllipse(box);
  }
  painter.restore();
}

// Must name the same sections as DrawIcon. A section missing here gets no icon, and one named only
// here would have its caption moved aside for an empty space.
bool HasIcon(std::string_view section) {
  return section == "btn_play" || section == "btn_play1Track" || section == "btn_stop" || section == "btn_recording" ||
         section == "lbl_recording";
}

// One state bitmap: up raised, do pressed in and darker, mo lit with a bright
// rim, da flat grey.
QImage DrawButton(QSize size, const QString& caption, std::string_view section, skin::State state) {
  QImage image(size, QImage::Format_RGB32);
  const QColor hue = ElementHue(section);
  const int w = size.width(), h = size.height();
  // These are the values of the raised state; the other states change what differs. top and bottom
  // are the brightness at the two ends of the gradient, and the negative saturation keeps that of
  // the hue.
  double top = 0.82, bottom = 0.52, saturation = -1;
  QColor light(255, 255, 255, 150), dark(0, 0, 0, 170), text(Qt::white);
  switch (state) {
    case skin::State::Up:
      break;
    case skin::State::Do:
      // The gradient runs the other way here, darker at the top than at the bottom, which together
      // with the swapped edge colours makes the face look sunken.
      top = 0.38, bottom = 0.58;
      std::swap(light, dark);
      text = QColor(225, 225, 225);
      break;
    case skin::State::Mo:
      top = 0.95, bottom = 0.64;
      break;
    case skin::State::Da:
      // Saturation 0 removes the hue, so disabled buttons of all colour families have the same
      // grey face.
      top = 0.74, bottom = 0.64, saturation = 0.0;
      light = QColor(255, 255, 255, 90);
      dark = QColor(0, 0, 0, 60);
      text = QColor(128, 128, 128);
      break;
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QLinearGradient gradient(0, 0, 0, h);
  gradient.setColorAt(0, Shade(hue, top, saturation));
  gradient.setColorAt(1, Shade(hue, bottom, saturation));
  // A new image has undefined pixels. This fill covers them all and has to come first, since the
  // edges below are translucent and mix with what lies under them.
  painter.fillRect(image.rect(), gradient);

  // Bevel: light upper-left and dark lower-right edges, swapped when pressed.
  const int bevel = std::max(1, std::min(w, h) / 24);
  // One ring per step, each a pixel further in. The width is a 24th of the shorter side but at
  // least 1: a button 24 pixels high gets one ring, one of 48 by 48 gets two. The dark lines go
  // over the light ones where they meet.
  for (int i = 0; i < bevel; ++i) {
    painter.setPen(light);
    painter.drawLine(i, i, w - 1 - i, i);
    painter.drawLine(i, i, i, h - 1 - i);
    painter.setPen(dark);
    painter.drawLine(i, h - 1 - i, w - 1 - i, h - 1 - i);
    painter.drawLine(w - 1 - i, i, w - 1 - i, h - 1 - i);
  }
  if (state == skin::State::Mo) {
    painter.setPen(QPen(QColor(255, 230, 120), bevel));
    painter.setBrush(Qt::NoBrush);
    // The pen is as wide as the bevel and centred on the line, so at 1.5 bevels from the edge it
    // covers the strip from 1 to 2 bevels and leaves the bevel itself in sight.
    painter.drawRect(QRectF(bevel * 1.5, bevel * 1.5, w - bevel * 3.0, h - bevel * 3.0));
  }

  // Smoothing is switched on only now, so the one-pixel edges above stay sharp while icon and
  // letters get smooth outlines.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // A pressed caption moves right and down with the face: by 1 pixel at a height of 24, by 2 at
  // 48. Both sides of the area below move by it, so the room for the text stays the same.
  const int shift = state == skin::State::Do ? std::max(1, h / 24) : 0;
  QRect area = image.rect().adjusted(3 + shift, shift, -3 + shift, shift);
  // Up to a height of 60 the font is half the height, held between 7 and 12: 24 gives 12, 10 gives
  // 7. Above that it is a sixth of the height, so 120 gives 20.
  const int preferred = h <= 60 ? std::min(12, std::max(7, h / 2)) : h / 6;
  // The icon is left out unless the button is at least one and a half times as wide as high. Play,
  // 64 by 28, passes with a limit of 42.
  if (HasIcon(section) && w >= 3 * h / 2) {
    // For Play at 64 by 28 the icon is 28 * 2 / 5 = 11 pixels and begins at x = 3 + 5 = 8, y = 8.
    // It ends at 18, so the caption's area starts at 20 and is 41 pixels wide.
    const int icon = std::max(3, h * 2 / 5);
    QRect box(area.left() + std::max(2, h / 5), (h - icon) / 2 + shift, icon, icon);
    // A disabled icon has the grey of its caption. The recording disc is dark red when up, bright
    // red when pressed and white when lit; other icons follow the caption colour.
    QColor iconColor = state == skin::State::Da ? text
                       : section.find("recording") != std::string_view::npos
                           ? (state == skin::State::Up   ? QColor(120, 10, 10)
                              : state == skin::State::Do ? QColor(255, 60, 50)
                                                         : QColor(Qt::white))
                           : text;
    DrawIcon(painter, section, box, iconColor);
    area.setLeft(box.right() + 2);
  }
  // The margins can leave a very narrow bitmap no width at all; FittingFont then goes down to its
  // smallest size, and what does not fit is cut off at the image's edge.
  painter.setFont(FittingFont(caption, preferred, area.width(), true));
  // A dark drop shadow keeps light captions readable; a disabled caption is
  // etched into the face instead.
  painter.setPen(state == skin::State::Da ? QColor(255, 255, 255, 170)
                                          : QColor(0, 0, 0, state == skin::State::Mo ? 200 : 140));
  // The shadow lies one pixel right and down and must be drawn before the caption, which then
  // covers most of it.
  painter.drawText(area.translated(1, 1), Qt::AlignCenter, caption);
  painter.setPen(text);
  painter.drawText(area, Qt::AlignCenter, caption);
  return image;
}

struct PageStyle {
  const char* Title;
  QColor Top, Bottom;
};

// Any slot other than 18 and 19 gets the description style. DrawSlot passes no slot here but the
// three backgrounds.
PageStyle StyleOf(int slot) {
  switch (slot) {
    case 18:
      return {"Schedule", QColor(0x1E, 0x46, 0x44), QColor(0x0A, 0x1C, 0x1C)};
    case 19:
      return {"Player", QColor(0x24, 0x34, 0x52), QColor(0x0C, 0x13, 0x22)};
    default:
      return {"Description", QColor(0x40, 0x26, 0x4A), QColor(0x17, 0x0D, 0x1D)};
  }
}

// Paints from back to front: gradient, title band, the well for the list, the panels, the line at
// the bottom. The later layers are mostly translucent, so their order affects the colours.
QImage DrawBackground(QSize size, int slot, const DemoSkinPlan& plan) {
  const PageStyle style = StyleOf(slot);
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, style.Top);
  gradient.setColorAt(1, style.Bottom);
  painter.fillRect(image.rect(), gradient);

  // Title band with a thin highlight under it.
  const int band = std::min(40, size.height() / 4);
  // The band is 40 pixels high, or a quarter of the height on backgrounds lower than 160, so that
  // it cannot fill a small page.
  painter.fillRect(QRect(0, 0, size.width(), band), QColor(255, 255, 255, 22));
  painter.setPen(QColor(255, 255, 255, 60));
  painter.drawLine(0, band, size.width(), band);
  painter.setPen(QColor(0, 0, 0, 90));
  painter.drawLine(0, band + 1, size.width(), band + 1);
  const QString title = QString::fromUtf8(style.Title);
  // Half the band's height, so 20 pixels on a full band, and never less than 8.
  painter.setFont(CaptionFont(std::max(8, band / 2), true));
  painter.setPen(QColor(0, 0, 0, 120));
  painter.drawText(QRect(17, 1, 200, band), Qt::AlignVCenter | Qt::AlignLeft, title);
  painter.setPen(QColor(235, 240, 250));
  painter.drawText(QRect(16, 0, 200, band), Qt::AlignVCenter | Qt::AlignLeft, title);

  // A sunken well where the list stands.
  const DemoRect& l = plan.ListPlayer;
  // The player page takes the list's own height, the other two pages the height that is written
  // into size_m.
  const int listHeight = slot == 19 ? l.Height : plan.ScheduleListHeight;
  // The half pixels put a line one pixel wide exactly onto a row of pixels despite the smoothing.
  // For the list at 96,80 the outline runs from 91.5,75.5, leaving a border of about 4 pixels
  // round the list.
  const QRectF well(l.Left - 4.5, l.Top - 4.5, l.Width + 9, listHeight + 9);
  painter.setPen(QPen(QColor(0, 0, 0, 140), 1));
  painter.setBrush(QColor(0, 0, 0, 70));
  painter.drawRoundedRect(well, 5, 5);
  painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
  painter.setBrush(Qt::NoBrush);
  // A second, lighter outline one pixel further in gives the well its lower rim; its radius is
  // smaller so that the corners stay parallel.
  painter.drawRoundedRect(well.adjusted(1, 1, -1, -1), 4, 4);

  // Panels behind the button groups of the demo layout.
  auto panel = [&](QRectF rect, const QString& label) {
    painter.setPen(QPen(QColor(255, 255, 255, 45), 1));
    painter.setBrush(QColor(255, 255, 255, 14));
    painter.drawRoundedRect(rect, 6, 6);
    if (!label.isEmpty()) {
      painter.setFont(CaptionFont(10, false));
      painter.setPen(QColor(255, 255, 255, 110));
      painter.drawText(rect.adjusted(8, 0, -8, -3), Qt::AlignRight | Qt::AlignBottom, label);
    }
  };
  // The panel places are fixed numbers that match the layout table, so they are skipped when the
  // size or the list's place differs. The right panel, for example, covers 738.5 to 952.5 across
  // and so frames the two button columns from 744 to 946. Change the table and these rectangles
  // together.
  if (size == QSize(PageWidth, PageHeight) && l.Left == DemoList.Left && l.Top == DemoList.Top) {
    panel(QRectF(3.5, 74.5, 86, 136), QString());
    panel(QRectF(738.5, 74.5, 214, 96), QString());
    // The transport rows belong to the player page. The description page shows just Play and Stop,
    // so its panel ends at 236.5, a little after Stop's right edge at 228.
    if (slot == 19) panel(QRectF(88.5, 304.5, 652, 112), QStringLiteral("Wiedergabe"));
    if (slot == 20) panel(QRectF(88.5, 304.5, 148, 44), QString());
  }
  painter.setFont(CaptionFont(10, false));
  painter.setPen(QColor(255, 255, 255, 90));
  painter.drawText(QRect(0, size.height() - 20, size.width() - 12, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Velkar Demo-Skin"));
  return image;
}

// The pieces of the player view's bars. Corners outside a rounded piece take the
// host's transparent colour (color_transparent 0x00FF00FF).
const QColor Transparent(255, 0, 255);

// The order is relied on: DrawSlot casts the distance from the first slot of a group of three, 0
// to 2, to this type.
enum class Piece { Start, Middle, End };

QImage DrawBarPiece(QSize size, const QColor& color, Piece piece) {
  QImage image(size, QImage::Format_RGB32);
  // Filled first, so whatever the rounded shape leaves uncovered keeps the transparent colour.
  image.fill(Transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, color.lighter(150));
  gradient.setColorAt(0.5, color);
  gradient.setColorAt(1, color.darker(160));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  // Half the shorter side, which makes the free end as round as it can be: 3 for a piece of 6 by
  // 14.
  const qreal r = std::min(size.width(), size.height()) / 2.0;
  const qreal w = size.width(), h = size.height();
  if (piece == Piece::Middle) {
    painter.drawRect(QRectF(0, 0, w, h));
  } else {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, w, h), r, r);
    // The side that joins the middle piece stays square.
    path.addRect(piece == Piece::Start ? QRectF(w / 2, 0, w / 2, h) : QRectF(0, 0, w / 2, h));
    // The rounded shape and the square half overlap. With the default odd-even rule the overlap
    // would count as outside and remain a hole; the winding rule joins both into one area.
    path.setFillRule(Qt::WindingFill);
    painter.drawPath(path.simplified());
  }
  return image;
}

QImage DrawMenuPiece(QSize size, Piece piece) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, QColor(0x5A, 0x6B, 0x88));
  gradient.setColorAt(0.45, QColor(0x34, 0x42, 0x5C));
  gradient.setColorAt(1, QColor(0x1C, 0x25, 0x36));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(QColor(255, 255, 255, 70));
  // A light line on top and a dark one at the bottom are common to all three pieces, so they
  // continue across the joints.
  painter.drawLine(0, 0, size.width(), 0);
  painter.setPen(QColor(0, 0, 0, 140));
  painter.drawLine(0, size.height() - 1, size.width(), size.height() - 1);
  if (piece == Piece::Start) {
    painter.setPen(QColor(255, 255, 255, 70));
    painter.drawLine(0, 0, 0, size.height());
    // The light block marks the outer pieces: on 12 by 24 pixels it begins at 4,6 and measures 3
    // by 12. The width is held at 1 or more for very narrow pieces.
    painter.fillRect(QRect(size.width() / 3, size.height() / 4, std::max(1, size.width() / 4), size.height() / 2),
                     QColor(0xC8, 0xD4, 0xE8));
  } else if (piece == Piece::End) {
    painter.setPen(QColor(0, 0, 0, 140));
    painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height());
    painter.fillRect(QRect(size.width() / 3, size.height() / 4, std::max(1, size.width() / 4), size.height() / 2),
                     QColor(0xC8, 0xD4, 0xE8));
  } else {
    painter.setPen(QColor(255, 255, 255, 35));
    // Ticks stand at 4, 12, 20 and 28 on a piece 32 pixels wide. Pieces of that width set side by
    // side keep the distance of 8 across the joint.
    for (int x = 4; x < size.width(); x += 8) painter.drawLine(x, size.height() / 3, x, size.height() * 2 / 3);
  }
  return image;
}

QImage DrawStream(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x40, 0xD0, 0x40));
  const int w = size.width(), h = size.height();
  // One bar for every 4 pixels, 12 on a width of 48. At least one, as the count is a divisor
  // below.
  const int bars = std::max(1, w / 4);
  for (int i = 0; i < bars; ++i) {
    // A fixed wave shape, so the same size always gives the same picture.
    const double phase = static_cast<double>(i) / bars;
    // The product of the two waves lies between 0 and 1, so a bar takes between 0.25 and 0.95 of
    // the height and is never missing.
    const double level = 0.25 + 0.7 * std::abs(std::sin(phase * 9.0) * std::cos(phase * 3.0));
    const double bar = h * level;
    // Bars are centred vertically and one pixel narrower than their share of the width, which
    // leaves the gap between them. The lower bound of 1 keeps them visible on narrow pictures.
    painter.drawRect(QRectF(i * (w / static_cast<double>(bars)) + 0.5, (h - bar) / 2,
                            std::max(1.0, w / static_cast<double>(bars) - 1.0), bar));
  }
  return image;
}

QImage DrawCurpos(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QColor orange(0xFF, 0x9A, 0x1E);
  const int w = size.width(), h = size.height();
  // A line down the middle, about a fifth of the width and at least one pixel: at a width of 11 it
  // starts at 4 and is 2 wide.
  painter.fillRect(QRect(w / 2 - std::max(0, w / 10), 0, std::max(1, w / 5), h), orange);
  painter.setPen(Qt::NoPen);
  painter.setBrush(orange);
  // The arrow head at the top is a third of the height deep but no deeper than the picture is
  // wide, so 11 and not 13 at 11 by 40.
  const int tip = std::min(h / 3, w);
  painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w / 2, tip)}));
  return image;
}

QImage DrawListHeader(QSize size, bool schedule) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, schedule ? QColor(0x4E, 0x7E, 0x7A) : QColor(0x6E, 0x52, 0x7C));
  gradient.setColorAt(1, schedule ? QColor(0x24, 0x44, 0x42) : QColor(0x3A, 0x28, 0x44));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(QColor(255, 255, 255, 80));
  painter.drawLine(0, 0, size.width(), 0);
  const QStringList columns =
      schedule ? QStringList{QStringLiteral("Start"), QStringLiteral("Ende"), QStringLiteral("Sender"),
                             QStringLiteral("Titel")}
               : QStringList{QStringLiteral("Zeit"), QStringLiteral("Dauer"), QStringLiteral("Beschreibung")};
  // Where the columns begin, as fractions of the width; there must be one for each title above. At
  // a width of 633 the schedule's columns begin at 0, 88, 177 and 316.
  const std::vector<double> stops =
      schedule ? std::vector<double>{0, 0.14, 0.28, 0.5} : std::vector<double>{0, 0.14, 0.28};
  painter.setFont(CaptionFont(std::min(12, std::max(6, size.height() * 3 / 5)), true));
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const int x = static_cast<int>(stops[static_cast<std::size_t>(i)] * size.width());
    // The column ends where the next one begins, the last at the picture's right edge.
    const int next =
        i + 1 < columns.size() ? static_cast<int>(stops[static_cast<std::size_t>(i + 1)] * size.width()) : size.width();
    // A dark and a light line side by side look like a groove. The first column has none, as it
    // begins at the edge.
    if (i > 0) {
      painter.setPen(QColor(0, 0, 0, 110));
      painter.drawLine(x, 2, x, size.height() - 3);
      painter.setPen(QColor(255, 255, 255, 50));
      painter.drawLine(x + 1, 2, x + 1, size.height() - 3);
    }
    painter.setPen(QColor(240, 245, 245));
    // The title starts 6 pixels into its column and ends 2 before the next. On narrow pictures
    // that could give a negative width, hence the bound at 0.
    painter.drawText(QRect(x + 6, 0, std::max(0, next - x - 8), size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     columns[i]);
  }
  return image;
}

QImage DrawListTile(QSize size, bool schedule) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  const QColor even = schedule ? QColor(0x12, 0x26, 0x26) : QColor(0x20, 0x14, 0x26);
  const QColor odd = schedule ? QColor(0x19, 0x31, 0x31) : QColor(0x2A, 0x1B, 0x31);
  // Two rows to a tile, 18 pixels each at a height of 36. The lower bound of 1 matters at a height
  // of 1, where a step of 0 would keep the loop below from ending. An odd height leaves one more
  // pixel line in the even colour.
  const int row = std::max(1, size.height() / 2);
  for (int y = 0, r = 0; y < size.height(); y += row, ++r) {
    painter.fillRect(QRect(0, y, size.width(), row), r % 2 ? odd : even);
    painter.setPen(QColor(255, 255, 255, 18));
    painter.drawLine(0, y + row - 1, size.width(), y + row - 1);
  }
  painter.setPen(QColor(255, 255, 255, 12));
  // The same fractions as in the schedule's header, so on pictures of equal width the lines
  // continue its separators.
  for (double stop : {0.14, 0.28, 0.5})
    painter.drawLine(static_cast<int>(stop * size.width()), 0, static_cast<int>(stop * size.width()), size.height());
  return image;
}

QString CaptionOf(const SkinElement& element) { return QString::fromUtf8(PlacementOf(element).Caption); }

// Draws the picture of one slot at its planned size. The slot must lie in 0 to SlotCount - 1, as
// it is used as an index and the element found for it is dereferenced unchecked. Slots below
// FixedSlotCount go through the switch, the rest are states of buttons.
QImage DrawSlot(int slot, const DemoSkinPlan& plan) {
  const QSize size = plan.Bitmaps[static_cast<std::size_t>(slot)].Size;
  if (slot >= skin::FixedSlotCount) {
    const SkinElement& element = *skin::ElementBySlot(slot);
    return DrawButton(size, CaptionOf(element), element.Section, static_cast<skin::State>(slot - element.FirstSlot));
  }
  const QColor green(0x3C, 0xB0, 0x43), yellow(0xE8, 0xC3, 0x1C), red(0xD9, 0x34, 0x2B);
  switch (slot) {
    case 0:
      return DrawMenuPiece(size, Piece::Start);
    case 1:
      return DrawMenuPiece(size, Piece::Middle);
    case 2:
      return DrawMenuPiece(size, Piece::End);
    case 3:
    case 4:
    case 5:
      return DrawBarPiece(size, green, static_cast<Piece>(slot - 3));
    case 6:
    case 7:
    case 8:
      return DrawBarPiece(size, yellow, static_cast<Piece>(slot - 6));
    case 9:
    case 10:
    case 11:
      return DrawBarPiece(size, red, static_cast<Piece>(slot - 9));
    case 12:
      return DrawListHeader(size, true);
    case 13:
      return DrawListTile(size, true);
    case 14:
      return DrawListHeader(size, false);
    case 15:
      return DrawListTile(size, false);
    case 16:
      return DrawStream(size);
    case 17:
      return DrawCurpos(size);
    // Only the background slots 18 to 20 are left here. They need the whole plan, because the
    // list's well is painted into them.
    default:
      return DrawBackground(size, slot, plan);
  }
}

// Always returns false, so that a caller can report and leave in one statement. With error as
// nullptr the message is dropped.
bool Fail(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// Pairs are put through the writer's pair operations, so that the file shows
// the same forms a save does.
void Put(TIniFile1& writer, const SkinKey& key, const DemoValue& value) {
  // "633,217" is split at the first comma and handed over as "633" and "217". The text must
  // contain a comma; without one both halves would be the whole text.
  if (key.Form == ValueForm::Pair || key.Form == ValueForm::PaddedPair) {
    std::string text = value.Value;
    // The text must end in the suffix, as FillValues writes it for element positions. It is cut
    // off by length, so that the second half holds the bare number.
    if (key.Form == ValueForm::PaddedPair) text.resize(text.size() - skin::PaddedSuffix.size());
    const std::size_t comma = text.find(',');
    const std::string first = text.substr(0, comma), second = text.substr(comma + 1);
    if (key.Form == ValueForm::Pair)
      writer.SetPair(value.Section, value.Key, first, second);
    else
      writer.SetPaddedPair(value.Section, value.Key, first, second);
    return;
  }
  writer.SetValue(value.Section, value.Key, value.Value);
}

}  // namespace

// Stops at the first failure and returns false with a message in error. Nothing is rolled back:
// files deleted or written up to then stay that way.
bool WriteDemoSkin(const QString& folder, const DemoSkinOptions& options, QString* error) {
  const DemoSkinPlan plan = PlanDemoSkin(options);
  QDir dir(folder);
  // Creates the folder itself along with missing parents, and also succeeds when it is there
  // already.
  if (!dir.mkpath(QStringLiteral(".")))
    return Fail(error, QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(folder));

  // A file left from an earlier run whose name differs only in case would make
  // the case-insensitive lookup of a skin from Windows ambiguous.
  const QStringList present = dir.entryList(QDir::Files);
  // A file with exactly the planned name is left alone here, since saving the new bitmap replaces
  // it.
  for (const DemoBitmap& bitmap : plan.Bitmaps)
    for (const QString& name : present)
      if (name != bitmap.FileName && name.compare(bitmap.FileName, Qt::CaseInsensitive) == 0) dir.remove(name);

  for (int slot = 0; slot < skin::SlotCount; ++slot) {
    const DemoBitmap& bitmap = plan.Bitmaps[static_cast<std::size_t>(slot)];
    const QString path = dir.filePath(bitmap.FileName);
    // The format is given by name, so a randomly spelled extension has no part in choosing it.
    // Each picture is drawn, saved and released before the next, which keeps a single one in
    // memory even with large BigPixels.
    if (!DrawSlot(slot, plan).save(path, "BMP"))
      return Fail(error, QStringLiteral("Das Bild „%1“ kann nicht geschrieben werden.").arg(path));
  }

  const QString skinPath = dir.filePath(QString::fromUtf8(DemoSkinFileName));
  QFile::remove(skinPath);  // the writer would otherwise merge into an old skin
  TIniFile1 writer(QFile::encodeName(skinPath).toStdString());
  // Added before the first SetValue, so that the header stands at the top.
  writer.Lines.push_back(std::string(skin::HeaderLine));
  const std::vector<SkinKey>& keys = skin::SavedKeys();
  // The plan was filled from the same key list, so index i means the same key in both.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    Put(writer, keys[i], plan.Values[i]);
    // The section ends at the last key or where the next key names another section. This relies on
    // the keys of a section standing together in SavedKeys; otherwise its extras would be handled
    // more than once.
    const bool sectionEnds = i + 1 == keys.size() || keys[i + 1].Section != keys[i].Section;
    if (!sectionEnds) continue;
    // Unknown keys go to the end of their section; an unknown section follows
    // the section the plan puts it after.
    for (const DemoValue& extra : plan.Extras)
      if (extra.Section == keys[i].Section) writer.SetValue(extra.Section, extra.Key, extra.Value);
    // The section's place in SectionOrder, to be compared with the one stored in the plan. A
    // section not listed there gets the list's size, which no planned extra section carries.
    const std::size_t sectionNumber =
        static_cast<std::size_t>(std::find(skin::SectionOrder().begin(), skin::SectionOrder().end(), keys[i].Section) -
                                 skin::SectionOrder().begin());
    for (const auto& [name, after] : plan.ExtraSections)
      if (sectionNumber == after)
        for (const DemoValue& extra : plan.Extras)
          if (extra.Section == name) writer.SetValue(extra.Section, extra.Key, extra.Value);
  }
  // The bitmaps are on disk by now and the old skin file is gone, so a failure here leaves a
  // folder with pictures but no complete skin.
  if (!writer.UpdateFile())
    return Fail(error, QStringLiteral("Der Skin „%1“ kann nicht geschrieben werden.").arg(skinPath));
  return true;
}

}  // namespace demo
