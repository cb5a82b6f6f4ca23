#include "editor/document/SlotKeys.h"

#include <string>

#include "check/SkinCheck.h"
#include "check/SkinText.h"
#include "disk/ShownText.h"
#include "skin/Catalogue.h"
#include "skin/Cp1252.h"
#include "skin/SkinFormat.h"

namespace editor {
namespace {

// Readers strip every character up to the space from a value, so no value read
// from a file can be this text: it tells a missing key from one that reads "0".
const std::string Absent = "\x01";

}  // namespace

TSlotKey SlotKeyOf(const TIniFile& opened, const QString& skinDir, int slot, const QString& held) {
  const QString prefix = slot < skin::FixedSlotCount ? QString() : skinDir;
  const bool asDefault = held.size() == prefix.size() + qsizetype(skin::BitmapDefault.size()) &&
                         held.startsWith(prefix) && held.endsWith(QString::fromUtf8(skin::BitmapDefault));
  // Only a slot holding what a missing or empty key gives it is asked about.
  if (!asDefault && held != prefix) return TSlotKey::Named;
  const skin::SkinKey& key = skin::KeyOfSlot(slot);
  const std::string value = opened.ReadString(std::string(key.Section), std::string(key.Key), Absent);
  if (value == Absent) return asDefault ? TSlotKey::Missing : TSlotKey::Named;
  return value.empty() && !asDefault ? TSlotKey::Empty : TSlotKey::Named;
}

QString SlotKeyReason(const TIniFile& opened, std::string_view section, std::string_view key, TSlotKey state) {
  const QString head =
      QStringLiteral("Abschnitt %1: der Schlüssel %2 ").arg(QString::fromUtf8(section), QString::fromUtf8(key));
  if (state == TSlotKey::Empty) return head + QStringLiteral("nennt keinen Dateinamen");
  QString reason = head + QStringLiteral("fehlt");
  const check::TSkinText text(opened.Lines);
  if (const std::optional<check::TKeyLine> mistyped = check::MistypedKey(text, section, key))
    reason += QStringLiteral(" (Zeile %1 nennt %2, wohl ein Tippfehler)")
                  .arg(mistyped->Line)
                  .arg(vk::Quoted(skin::FromCp1252(std::string(mistyped->Key))));
  return reason;
}

QString SlotKeyNote(std::string_view key, TSlotKey state) {
  return QString::fromUtf8(key) +
         (state == TSlotKey::Empty ? QStringLiteral(" nennt keine Datei") : QStringLiteral(" fehlt"));
}

bool OpeningNeeds(int slot) {
  if (slot < skin::FixedSlotCount) return true;
  const skin::SkinElement* element = skin::ElementBySlot(slot);
  return element && element->FirstSlot == slot;
}

}  // namespace editor
