#include "editor/files/SaveLayout.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "skin/Geometry.h"
#include "skin/SkinFormat.h"
#include "store/LineModel.h"
#include "store/NumberText.h"

namespace editor {
namespace {

std::string Number(std::int64_t value) { return std::to_string(value); }

// A place and a size as the window can hold them; the sums below are taken
// wide on top of that and stay within an int.
std::int64_t Place(int value) { return skin::ClampPlace(value); }
// A rectangle's width and height without QRect's own int arithmetic, which
// overflows for a rectangle that reaches across the whole int range.
std::int64_t WidthOf(const QRect& r) { return std::int64_t(r.right()) - r.left() + 1; }
std::int64_t HeightOf(const QRect& r) { return std::int64_t(r.bottom()) - r.top() + 1; }
std::int64_t SizeOf(std::int64_t value) { return skin::ClampSize(value); }

// A marker is a NUL byte, which no opened line holds (the lines end at one),
// and the value's number in three letters.
constexpr std::size_t MarkerSize = 4;
constexpr std::uint32_t MarkerBase = 26;

std::string Marker(std::uint32_t key) {
  std::string m(MarkerSize, '\0');
  m[1] = static_cast<char>('A' + key / (MarkerBase * MarkerBase));
  m[2] = static_cast<char>('A' + key / MarkerBase % MarkerBase);
  m[3] = static_cast<char>('A' + key % MarkerBase);
  return m;
}

// The number a marker at `at` gives, or nothing when the bytes there are none.
std::optional<std::uint32_t> MarkerAt(const std::string& text, std::size_t at) {
  if (at + MarkerSize > text.size()) return std::nullopt;
  std::uint32_t key = 0;
  for (std::size_t i = 1; i < MarkerSize; ++i) {
    const char c = text[at + i];
    if (c < 'A' || c >= static_cast<char>('A' + MarkerBase)) return std::nullopt;
    key = key * MarkerBase + static_cast<std::uint32_t>(c - 'A');
  }
  return key;
}

bool Put(const skin::SkinKey& key) {
  return key.Source == skin::ValueSource::Bitmap ||
         (key.Source == skin::ValueSource::Computed && key.What != skin::Computed::None);
}

// The value of every key that a save does not copy, by its place in
// SavedKeys(); `end` becomes the place of the first bitmap key whose name
// cannot be written (the keys before it are the ones to put), or the count.
TSavedValues ValuesOf(const SaveInput& input, const TFileNames& names, std::size_t& end) {
  const std::vector<skin::SkinKey>& keys = skin::SavedKeys();
  TSavedValues values(keys.size());
  end = keys.size();
  const QRect& player = input.Now.ListPlayer;
  const QRect& schedule = input.Now.ListSchedule;
  const auto pair = [](std::int64_t first, std::int64_t second) { return Number(first) + "," + Number(second); };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const skin::SkinKey& key = keys[i];
    std::string& value = values[i];
    if (key.Source == skin::ValueSource::Bitmap) {
      const std::optional<std::string>& name = names[static_cast<std::size_t>(key.Slot)];
      if (!name) {
        end = std::min(end, i);
        continue;
      }
      value = *name;
      continue;
    }
    if (key.Source != skin::ValueSource::Computed) continue;
    switch (key.What) {
      case skin::Computed::PositionM:
        value = pair(Place(player.x()) + 100, Place(player.y()) + 50);
        break;
      case skin::Computed::PositionG:
        value = "100,50";
        break;
      case skin::Computed::SizeM:
        value = pair(SizeOf(WidthOf(schedule)), SizeOf(HeightOf(player)));
        break;
      case skin::Computed::SizeG:
        value = pair(SizeOf(WidthOf(schedule)) + 1, SizeOf(HeightOf(player)) + 36);
        break;
      case skin::Computed::PlayerViewHeight:
        value = Number(SizeOf(HeightOf(player)));
        break;
      case skin::Computed::ElementPosition:
      case skin::Computed::ElementSize: {
        const QRect& lead = input.Now.Lead[static_cast<std::size_t>(key.Element - skin::Elements.data())];
        if (key.What == skin::Computed::ElementPosition)
          value = pair(Place(lead.x()), Place(lead.y())) + std::string(store::PaddedSuffix);
        else
          value = pair(SizeOf(WidthOf(lead)), SizeOf(HeightOf(lead)));
        break;
      }
      case skin::Computed::None:
        break;
    }
  }
  return values;
}

// Puts the header line and the keys before `end` (store/Inifiles1.h).
void PutKeys(TIniFile1& writer, const SaveInput& input, const TSavedValues& values, std::size_t end) {
  const std::string header(skin::HeaderLine);
  // A UTF-8 byte-order mark stays the file's first bytes: the header logic looks
  // past it, and a header put in goes behind it, so that the mark never lands
  // inside the file and the line it hid becomes a line of its own.
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  const bool marked = !writer.Lines.empty() && writer.Lines.front().rfind(mark, 0) == 0;
  bool hasHeader = false;
  for (std::size_t i = 0; i < writer.Lines.size(); ++i)
    if (std::string_view(writer.Lines[i]).substr(i == 0 && marked ? mark.size() : 0) == header) hasHeader = true;
  if (!hasHeader && marked) {
    writer.Lines.front().erase(0, mark.size());
    writer.Lines.insert(writer.Lines.begin(), std::string(mark) + header);
  } else if (!hasHeader) {
    writer.Lines.insert(writer.Lines.begin(), header);
  }

  const std::vector<skin::SkinKey>& keys = skin::SavedKeys();
  for (std::size_t i = 0; i < end; ++i) {
    const skin::SkinKey& key = keys[i];
    if (key.Source == skin::ValueSource::Computed && key.What == skin::Computed::None) continue;
    const std::string section(key.Section);
    const std::string name(key.Key);
    if (key.Source == skin::ValueSource::Copied)
      writer.SetValue(section, name, input.Opened->ReadString(section, name, std::string(key.Default)));
    else
      writer.SetValue(section, name, values[i]);
  }
}

// The opened lines with the keys before `end` put in: through the layout when
// every key is put (`layout` then tells which one), else by the writer.
std::string TextOf(const SaveInput& input, const TSavedValues& values, std::size_t end,
                   std::shared_ptr<const TSaveLayout>& layout) {
  if (end == skin::SavedKeys().size()) {
    layout = input.Memo ? input.Memo->LayoutFor(input) : TSaveLayout::Make(input);
    if (layout) return layout->Fill(values);
  }
  TIniFile1 writer(std::string(), input.Opened->Lines, SavedPuts());
  PutKeys(writer, input, values, end);
  writer.KeepUnstored();
  return store::JoinLines(writer.Lines);
}

// Whether a layout filled with these values made a text whose lines read back
// as the layout's own: no value holds a line break or a NUL byte.
bool KeepsLines(const TSavedValues& values) {
  for (const std::string& value : values)
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
  return true;
}

}  // namespace

const store::TPutKeys& SavedPuts() {
  static const store::TPutKeys puts = [] {
    store::TPutKeys keys;
    for (const skin::SkinKey& key : skin::SavedKeys()) keys.AddKey(key.Section, key.Key);
    keys.AddLine(skin::HeaderLine);
    return keys;
  }();
  return puts;
}

std::shared_ptr<const TSaveLayout> TSaveLayout::Make(const SaveInput& input) {
  if (!input.Opened) return nullptr;
  const std::vector<skin::SkinKey>& keys = skin::SavedKeys();
  if (keys.size() >= MarkerBase * MarkerBase * MarkerBase) return nullptr;
  TSavedValues markers(keys.size());
  std::size_t expected = 0;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (Put(keys[i])) {
      markers[i] = Marker(static_cast<std::uint32_t>(i));
      ++expected;
    }

  TIniFile1 writer(std::string(), input.Opened->Lines, SavedPuts());
  PutKeys(writer, input, markers, keys.size());
  const std::string marked = store::JoinLines(writer.Lines);
  writer.KeepUnstored();

  auto layout = std::make_shared<TSaveLayout>();
  layout->Text.reserve(marked.size());
  layout->Gaps.reserve(expected);
  std::vector<bool> seen(keys.size(), false);
  for (std::size_t from = 0;;) {
    const void* found = std::memchr(marked.data() + from, '\0', marked.size() - from);
    const std::size_t at =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - marked.data()) : marked.size();
    layout->Text.append(marked, from, at - from);
    if (!found) break;
    const std::optional<std::uint32_t> key = MarkerAt(marked, at);
    if (!key || *key >= keys.size() || !Put(keys[*key]) || seen[*key]) return nullptr;
    seen[*key] = true;
    layout->Gaps.push_back({layout->Text.size(), *key});
    from = at + MarkerSize;
  }
  if (layout->Gaps.size() != expected) return nullptr;
  return layout;
}

std::string TSaveLayout::Fill(const TSavedValues& values) const {
  std::size_t size = Text.size();
  for (const TGap& gap : Gaps) size += values[gap.Key].size();
  std::string out(size, '\0');
  char* to = out.data();
  std::size_t from = 0;
  for (const TGap& gap : Gaps) {
    std::memcpy(to, Text.data() + from, gap.At - from);
    to += gap.At - from;
    from = gap.At;
    const std::string& value = values[gap.Key];
    std::memcpy(to, value.data(), value.size());
    to += value.size();
  }
  std::memcpy(to, Text.data() + from, Text.size() - from);
  return out;
}

TSaveText SaveText(const SaveInput& input, const TFileNames& names) {
  TSaveText made;
  std::size_t end = 0;
  const TSavedValues values = ValuesOf(input, names, end);
  made.Text = TextOf(input, values, end, made.Layout);
  if (!KeepsLines(values)) made.Layout.reset();
  return made;
}

std::string SkinText(const SaveInput& input) {
  std::size_t end = 0;
  const TSavedValues values = ValuesOf(input, FileNames(SavedNames(input)), end);
  std::shared_ptr<const TSaveLayout> layout;
  return TextOf(input, values, end, layout);
}

TSavedValues SavedValuesOf(const SaveInput& input) {
  std::size_t end = 0;
  return ValuesOf(input, FileNames(SavedNames(input)), end);
}

std::optional<QString> PutSkin(TIniFile1& writer, const SaveInput& input) {
  const std::array<QString, skin::SlotCount> saved = SavedNames(input);
  const TFileNames names = FileNames(saved);
  std::size_t end = 0;
  const TSavedValues values = ValuesOf(input, names, end);
  PutKeys(writer, input, values, end);
  return UnwritableName(saved, names);
}

}  // namespace editor
