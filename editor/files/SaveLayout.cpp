#include "editor/files/SaveLayout.h"

#include <cstring>
#include <utility>

#include "editor/files/SaveSkinFile.h"
#include "skin/Cp1252.h"
#include "skin/SkinFormat.h"
#include "store/Inifiles1.h"
#include "store/LineModel.h"
#include "store/MyIniFile.h"

namespace editor {
namespace {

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

}  // namespace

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
  PutSkin(writer, input, markers);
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

void TSaveMemo::Follow(const store::TTextLines& lines) {
  if (Lines.Identity() == lines.Identity()) return;
  Lines = lines;
  Values.reset();
  Layout.reset();
  LayoutTried = false;
}

QString OpenedSlotValue(const TIniFile& opened, int slot) {
  const skin::SkinKey& key = skin::KeyOfSlot(slot);
  return skin::FromCp1252(
      opened.ReadString(std::string(key.Section), std::string(key.Key), std::string(skin::BitmapDefault)));
}

const std::array<QString, skin::SlotCount>& TSaveMemo::OpenedValues(const TIniFile& opened) {
  Follow(opened.Lines);
  if (!Values) {
    std::array<QString, skin::SlotCount> values;
    for (int slot = 0; slot < skin::SlotCount; ++slot)
      values[static_cast<std::size_t>(slot)] = OpenedSlotValue(opened, slot);
    Values = std::move(values);
  }
  return *Values;
}

std::shared_ptr<const TSaveLayout> TSaveMemo::LayoutFor(const SaveInput& input) {
  if (!input.Opened) return nullptr;
  Follow(input.Opened->Lines);
  if (!LayoutTried) {
    Layout = TSaveLayout::Make(input);
    LayoutTried = true;
  }
  return Layout;
}

void TSaveMemo::Adopt(const TIniFile& opened, std::shared_ptr<const TSaveLayout> layout) {
  Follow(opened.Lines);
  OpenedValues(opened);
  if (!layout) return;
  Layout = std::move(layout);
  LayoutTried = true;
}

bool KeepsLines(const TSavedValues& values) {
  for (const std::string& value : values)
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
  return true;
}

}  // namespace editor
