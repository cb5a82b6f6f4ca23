// Cost of the readers on one opening: both readers load a skin and make the lookups
// that opening and the carry-over of a save make (positions and sizes through the
// coordinate reader, bitmap names and carried values through the text reader).
// The baseline in the same run reads the file and splits it into lines, the least
// any reader does. Skins of 540 and of 100,000 lines show how the cost grows.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/common/GoogleBenchmarkMain.h"
#include "bench/common/PairedRatio.h"
#include "store/FileLoad.h"
#include "store/FileStore.h"
#include "store/Inifiles1.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace {

// The kind in What ties the two halves of the bench together: ValueOf writes the value in that
// form, and OpenAndLookUp picks the reader calls that fit it. A new kind needs a case in both.
struct KeyRef {
  std::string Section, Key;
  enum Kind { Position, Size, Pair, Text } What;
};

// States counts an element's pictures: 0 leaves it with position and size alone, 3 adds up, do and
// mo, and 4 adds da as well.
struct Element {
  const char* Section;
  int States;
};

// The row order becomes the section order of the made skin. These 46 rows, with dlg_main,
// player_view and the two lists, give its 50 sections.
const Element Elements[] = {
    {"btn_schedule", 3},
    {"btn_player", 3},
    {"btn_description", 3},
    {"btn_exit", 3},
    {"btn_minimize", 3},
    {"btn_skin", 3},
    {"btn_options", 3},
    {"btn_dummy3", 4},
    {"btn_import_desc", 4},
    {"btn_del_stream", 3},
    {"btn_refresh", 4},
    {"btn_export", 3},
    {"btn_upload", 3},
    {"lbl_recording", 3},
    {"btn_recording", 3},
    {"btn_dummy1", 3},
    {"btn_about", 3},
    {"btn_dummy2", 3},
    {"btn_edit_stream", 4},
    {"c_combo_streams", 0},
    {"btn_schedule_create", 4},
    {"btn_schedule_modify", 4},
    {"btn_schedule_delete", 4},
    {"btn_play", 4},
    {"btn_stop", 4},
    {"btn_play1Track", 4},
    {"btn_zoom_5min", 4},
    {"btn_zoom_1h", 4},
    {"btn_zoom_1d", 4},
    {"btn_zoom_in", 4},
    {"btn_zoom_out", 4},
    {"btn_silence_det", 4},
    {"btn_desc_start", 4},
    {"btn_desc_end", 4},
    {"btn_chadesc_start", 4},
    {"btn_chadesc_end", 4},
    {"btn_silence_start", 4},
    {"btn_silence_end", 4},
    {"btn_streamdelete_start", 4},
    {"btn_streamdelete_end", 4},
    {"btn_desc_edit", 4},
    {"btn_remove_desc", 4},
    {"btn_reminv_desc", 4},
    {"btn_goweb_scheduler", 3},
    {"btn_goweb_player", 3},
    {"btn_goweb_description", 3},
};

const char* const PlayerViewKeys[] = {
    "height",
    "bitmap_left",
    "bitmap_right",
    "bitmap_center",
    "bitmap_stream",
    "bitmap_valid_start",
    "bitmap_valid_middle",
    "bitmap_valid_end",
    "bitmap_partvalid_start",
    "bitmap_partvalid_middle",
    "bitmap_partvalid_end",
    "bitmap_invalid_start",
    "bitmap_invalid_middle",
    "bitmap_invalid_end",
    "bitmap_curpos",
    "color_transparent",
    "color_axis",
    "y_pos_axis_line",
    "font_axis",
    "color_font_axis",
    "y_pos_axis_text",
    "font_position",
    "color_font_position",
    "y_pos_current",
    "color_waveform",
    "color_mark_rect",
    "y_pos_marks",
    "y_size_marks",
    "font_track_info",
    "axis_timemark_small",
    "axis_timemark_middle",
    "axis_timemark_big",
};

// The 489 keys of a saved skin, section by section, in file order.
std::vector<KeyRef> SkinKeys() {
  std::vector<KeyRef> keys;
  for (const char* k : {"position_m", "position_g", "size_m", "size_g"}) keys.push_back({"dlg_main", k, KeyRef::Pair});
  for (const char* k :
       {"bmp_offset0", "bmp_offset1", "bmp_offset2", "bitmap0", "bitmap1", "bitmap2", "region0", "region1", "region2"})
    keys.push_back({"dlg_main", k, KeyRef::Text});
  for (const char* k : PlayerViewKeys) keys.push_back({"player_view", k, KeyRef::Text});
  for (const char* s : {"schedule_list", "description_list"})
    for (const char* k : {"color_fg", "font", "imagelist", "bitmap_hd", "bitmap_bg"})
      keys.push_back({s, k, KeyRef::Text});
  // An element adds 9 keys with three states, 10 with four and 2 with none. The table has 18, 27
  // and 1 of these, so 162 + 270 + 2 = 434 keys join the 55 pushed above, which makes 489.
  for (const auto& e : Elements) {
    keys.push_back({e.Section, "position", KeyRef::Position});
    keys.push_back({e.Section, "size", KeyRef::Size});
    if (e.States == 0) continue;
    for (const char* k : {"bitmap_up", "bitmap_do", "bitmap_mo"}) keys.push_back({e.Section, k, KeyRef::Text});
    if (e.States == 4) keys.push_back({e.Section, "bitmap_da", KeyRef::Text});
    for (const char* k : {"font_color_up", "font_color_do", "font", "mouseover"})
      keys.push_back({e.Section, k, KeyRef::Text});
  }
  return keys;
}

// Derives a value from the key and its running number alone, so each run writes the same text. A
// position with n = 55 gives 10 + 55 and 5 + 55, "65,60, 0, 0"; a size with n = 56 gives 16 + 56
// and 12 + 16, "72,28".
std::string ValueOf(const KeyRef& k, int n) {
  switch (k.What) {
    case KeyRef::Position:
      return std::to_string(10 + n % 600) + "," + std::to_string(5 + n % 400) + ", 0, 0";
    case KeyRef::Size:
    case KeyRef::Pair:
      return std::to_string(16 + n % 90) + "," + std::to_string(12 + n % 40);
    case KeyRef::Text:
      break;
  }
  // Seven characters are cut, bitmap and its underscore: bitmap_up of btn_exit becomes
  // btn_exit_up.bmp. From bitmap0 nothing remains, which gives dlg_main_.bmp; a key of just bitmap
  // would make substr throw.
  if (k.Key.rfind("bitmap", 0) == 0) return k.Section + "_" + k.Key.substr(7) + ".bmp";
  return std::to_string(n * 7919 % 16777216);
}

// A skin with the 50 sections and their keys; beyond 540 lines, every section gets
// extra keys before and after its own, and extra sections stand between them.
std::string MakeSkin(std::size_t TargetLines) {
  // bySection keeps pointers into this vector, so it must not change while the text is built.
  const auto keys = SkinKeys();
  std::map<std::string, std::vector<const KeyRef*>> bySection;
  std::vector<std::string> order;
  for (const auto& k : keys) {
    // The map sorts by name, so order remembers the sequence in which sections first appear.
    if (bySection[k.Section].empty()) order.push_back(k.Section);
    bySection[k.Section].push_back(&k);
  }
  // The title line, 50 headers and 489 keys make 540. A smaller target leaves extra at 0 and still
  // gives the whole skin.
  const std::size_t base = 1 + order.size() + keys.size();
  const std::size_t extra = TargetLines > base ? TargetLines - base : 0;
  // For 100,000 lines extra is 99,460, or 1,989 for each section: 397 go inside it and 1,592 after
  // it. The division drops 10 lines over the whole file, which the tail loop adds.
  const std::size_t perSectionExtra = extra / order.size() / 5;             // a fifth in the known sections
  const std::size_t betweenLines = extra / order.size() - perSectionExtra;  // the rest in extra sections

  std::string text = "PP_ZRK = Velkar Skin\r\n";
  std::size_t lines = 1;
  int n = 0;
  int extraSection = 0;
  for (const auto& s : order) {
    text += "[" + s + "]\r\n";
    ++lines;
    for (std::size_t i = 0; i < perSectionExtra / 2; ++i, ++lines)
      text += "x_pre_" + std::to_string(i) + "=" + std::to_string(i * 31) + "\r\n";
    for (const auto* k : bySection[s]) {
      text += k->Key + "=" + ValueOf(*k, n++) + "\r\n";
      ++lines;
    }
    for (std::size_t i = perSectionExtra / 2; i < perSectionExtra; ++i, ++lines)
      text += "x_post_" + std::to_string(i) + "=some text value " + std::to_string(i) + "\r\n";
    // Headers count as lines too: a block is one header and up to 31 keys, so 1,592 lines make 49
    // blocks of 32 and one of 24. The loop stops exactly at betweenLines, so lines can grow by
    // that amount at once.
    for (std::size_t done = 0; done < betweenLines;) {
      text += "[extra_section_" + std::to_string(extraSection++) + "]\r\n";
      ++done;
      for (int i = 0; i < 31 && done < betweenLines; ++i, ++done)
        text += "key_" + std::to_string(i) + "=" + std::to_string(i) + "," + std::to_string(i * 3) + ", 0, 0\r\n";
    }
    lines += betweenLines;
  }
  while (lines < TargetLines) {
    text += "tail_" + std::to_string(lines) + "=1\r\n";
    ++lines;
  }
  return text;
}

// Owns one temporary folder: a skin is written there on the first request for its size and reused
// afterwards, and the folder is removed with the object.
class SkinFiles {
 public:
  SkinFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkar-bench-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real folder name only after this
    // call.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    Dir = pattern;
  }
  ~SkinFiles() {
    std::error_code ec;
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::filesystem::remove_all(Dir, ec);
  }
  const std::string& Skin(std::size_t Lines) {
    // An empty entry means not yet written. Map nodes do not move, so a returned reference stays
    // valid when another size is added.
    auto& p = Paths[Lines];
    if (p.empty()) {
      p = (Dir / ("skin" + std::to_string(Lines) + ".zrk")).string();
      // The temporary stream closes at the end of this statement, so the file is complete before
      // its path is handed out.
      std::ofstream(p, std::ios::binary) << MakeSkin(Lines);
    }
    return p;
  }
  std::string Scratch() const { return (Dir / "save.zrk").string(); }

 private:
  std::filesystem::path Dir;
  std::map<std::size_t, std::string> Paths;
};

SkinFiles& Files() {
  static SkinFiles files;
  return files;
}

// The least a reader does: read the whole file and cut it into lines.
std::vector<std::string> ReadAndSplit(const std::string& Path) {
  std::string text;
  if (FILE* f = std::fopen(Path.c_str(), "rb")) {
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text, start, i - start);
      // CR and LF together are one line end, so "a\r\nb" gives two lines and no empty one between
      // them.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Only a last line without a line end is left here; text that ends in one adds no empty line.
  if (start < text.size()) lines.emplace_back(text, start, text.size() - start);
  return lines;
}

void BM_Baseline_ReadAndSplit(benchmark::State& state) {
  const auto& path = Files().Skin(static_cast<std::size_t>(state.range(0)));
  std::size_t lines = 0;
  for (auto _ : state) {
    auto l = ReadAndSplit(path);
    lines = l.size();
    benchmark::DoNotOptimize(l.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
}

// The same through the store's own loader, which every reader runs first; the
// ratios are taken against this one.
void BM_Baseline_LoadLines(benchmark::State& state) {
  const auto& path = Files().Skin(static_cast<std::size_t>(state.range(0)));
  std::size_t lines = 0;
  for (auto _ : state) {
    auto l = store::LoadLines(path);
    lines = l.size();
    benchmark::DoNotOptimize(l.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

std::int64_t OpenAndLookUp(const std::string& path, const std::vector<KeyRef>& keys, std::size_t& lookups);

void BM_OpenBothReadersAndLookUp(benchmark::State& state) {
  const auto& path = Files().Skin(static_cast<std::size_t>(state.range(0)));
  const auto keys = SkinKeys();
  std::size_t lookups = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(OpenAndLookUp(path, keys, lookups));
  }
  state.counters["lookups"] = static_cast<double>(lookups);
}

std::int64_t OpenAndLookUp(const std::string& path, const std::vector<KeyRef>& keys, std::size_t& lookups) {
  {
    TIniFile ini(path);
    TIniFile4 coords(path);
    std::int64_t sum = 0;
    // Reset on each call, so the counter shows a single opening: 46 positions and 46 sizes at two
    // lookups each are 184, three pairs 6 and the texts 393, together 583.
    lookups = 0;
    for (const auto& k : keys) {
      switch (k.What) {
        case KeyRef::Position:
          sum += coords.ReadFirst(k.Section, k.Key, 0) + coords.ReadSecondOfPadded(k.Section, k.Key, 0);
          lookups += 2;
          break;
        case KeyRef::Size:
          sum += coords.ReadFirst(k.Section, k.Key, 0) + coords.ReadSecondOfPair(k.Section, k.Key, 0);
          lookups += 2;
          break;
        case KeyRef::Pair:
          if (k.Key == "size_g") break;  // written, never read
          sum += coords.ReadFirst(k.Section, k.Key, 0) + coords.ReadSecondOfPair(k.Section, k.Key, 0);
          lookups += 2;
          break;
        case KeyRef::Text:
          if (k.Key == "height")
            sum += ini.ReadInteger(k.Section, k.Key, 0);
          else
            sum += static_cast<std::int64_t>(ini.ReadString(k.Section, k.Key, "0").size());
          ++lookups;
          break;
      }
    }
    return sum;
  }
}

// A save puts 489 keys into a new file; with Set only one store follows, with the
// Write operations each put stores the whole file again.
void BM_Save_SetThenOneStore(benchmark::State& state) {
  const auto keys = SkinKeys();
  const auto path = Files().Scratch();
  for (auto _ : state) {
    // Each iteration starts without a file, so it finds no keys from the one before. The removal
    // is inside the timed loop.
    std::filesystem::remove(path);
    TIniFile1 w(path);
    w.Lines.push_back("PP_ZRK = Velkar Skin");
    int n = 0;
    for (const auto& k : keys) w.SetValue(k.Section, k.Key, ValueOf(k, n++));
    benchmark::DoNotOptimize(w.UpdateFile());
  }
}

// Keys, values and path are those of the bench above, so the two differ only in how the keys are
// put and stored.
void BM_Save_WriteEachKey(benchmark::State& state) {
  const auto keys = SkinKeys();
  const auto path = Files().Scratch();
  for (auto _ : state) {
    std::filesystem::remove(path);
    TIniFile1 w(path);
    w.Lines.push_back("PP_ZRK = Velkar Skin");
    int n = 0;
    for (const auto& k : keys) w.WriteString(k.Section, k.Key, ValueOf(k, n++));
  }
}

}  // namespace

BENCHMARK(BM_Baseline_ReadAndSplit)->Arg(540)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_LoadLines)->Arg(540)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenBothReadersAndLookUp)->Arg(540)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save_SetThenOneStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save_WriteEachKey)->Unit(benchmark::kMillisecond);

// scripts/bench's figure: both readers' loading and lookups on a large skin
// against loading its lines once.
int main(int argc, char** argv) {
  if (vkbench::WantsRatios(argc, argv)) {
    // The skin is written here, before the pair runs, so neither side bears that cost.
    const auto& path = Files().Skin(100000);
    const auto keys = SkinKeys();
    std::size_t lookups = 0;
    vkbench::PairedRatio(
        "store-lookups-100k-lines", "-", [&] { benchmark::DoNotOptimize(OpenAndLookUp(path, keys, lookups)); },
        [&] { benchmark::DoNotOptimize(store::LoadLines(path).size()); });
    return 0;
  }
  return vkbench::RunGoogleBenchmarks(argc, argv);
}
