#include "editor/files/SaveInput.h"

#include <string>
#include <utility>

#include "editor/files/SaveLayout.h"
#include "skin/Cp1252.h"
#include "skin/SkinFormat.h"
#include "store/MyIniFile.h"

namespace editor {

QString OpenedSlotValue(const TIniFile& opened, int slot) {
  const skin::SkinKey& key = skin::KeyOfSlot(slot);
  return skin::FromCp1252(
      opened.ReadString(std::string(key.Section), std::string(key.Key), std::string(skin::BitmapDefault)));
}

void TSaveMemo::Follow(const store::TTextLines& lines) {
  if (Lines.Identity() == lines.Identity()) return;
  Lines = lines;
  Values.reset();
  Layout.reset();
  LayoutTried = false;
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

}  // namespace editor
