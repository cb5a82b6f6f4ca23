#include "editor/files/TakeText.h"

#include <QFileInfo>

#include "check/SkinCheck.h"
#include "disk/ShownText.h"
#include "editor/document/PushEdit.h"
#include "editor/files/LoadSkin.h"
#include "editor/files/SaveInput.h"
#include "editor/files/SaveLayout.h"
#include "skin/Cp1252.h"
#include "store/FileLoad.h"
#include "store/TextLines.h"

namespace editor {
namespace {

std::size_t Row(const skin::SkinElement& element) { return static_cast<std::size_t>(&element - skin::Elements.data()); }

// Every thing with geometry, the schedule lists before the player list, and every slot.
std::vector<int> AllThings() {
  std::vector<int> things;
  for (const skin::SkinElement& element : skin::Elements) things.push_back(element.Index);
  for (int thing : {skin::SelPlayerBackground, skin::SelScheduleBackground, skin::SelDescriptionBackground,
                    skin::SelScheduleLists, skin::SelPlayerList})
    things.push_back(thing);
  return things;
}

std::vector<int> AllSlots() {
  std::vector<int> slotNumbers;
  for (int slot = 0; slot < skin::SlotCount; ++slot) slotNumbers.push_back(slot);
  return slotNumbers;
}

// The 1-based line of the first character that Windows-1252 lacks.
int LineOfUnwritable(const QString& text) {
  int line = 1;
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) ++line;
    if (!skin::WritableAsCp1252(QString(c))) return line;
  }
  return 0;
}

// Puts the loaded state into the document, as an opening would have it.
void PutLoaded(TSkinDocument& document, LoadedSkin& loaded) {
  document.SetText(loaded.Ini->Lines);
  for (const skin::SkinElement& element : skin::Elements) {
    const LoadedElement& held = loaded.Elements[Row(element)];
    document.SetThingRect(element.Index, held.Geometry);
    for (int s = 0; s < element.StateCount; ++s)
      document.SetSlot(element.FirstSlot + s, held.Slots[static_cast<std::size_t>(s)]);
  }
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot)
    document.SetSlot(slot, loaded.FixedValues[static_cast<std::size_t>(slot)]);
  for (const skin::FixedSlot& fixed : skin::FixedSlots)
    if (fixed.Group == skin::FixedGroup::PageBackground)
      document.SetThingRect(fixed.Selection,
                            QRect(QPoint(0, 0), loaded.FixedPictures[static_cast<std::size_t>(fixed.Slot)].size()));
  document.SetThingRect(skin::SelScheduleLists, loaded.Lists);
  document.SetThingRect(skin::SelPlayerList,
                        QRect(loaded.Lists.topLeft(), QSize(loaded.Lists.width(), loaded.PlayerViewHeight)));
}

}  // namespace

QString TakeTextStep() { return QStringLiteral("Skin-Text übernehmen"); }

std::optional<TTextRefused> TakeSkinText(TSkinDocument& document, const QString& text) {
  if (!document.IsOpen()) return std::nullopt;
  const QString name = vk::Quoted(QFileInfo(document.SkinFile()).fileName());
  // The view's lines end in LF; the skin's own in CR LF, as a save writes them.
  QString crlf = text;
  crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  std::optional<std::string> bytes = skin::ToCp1252(crlf);
  if (!bytes) {
    const int line = LineOfUnwritable(text);
    return TTextRefused{QStringLiteral("Der Text von %1 kann nicht übernommen werden: Zeile %2 hat ein Zeichen, das es "
                                       "in Windows-1252 nicht gibt.")
                            .arg(name)
                            .arg(line),
                        line,
                        {}};
  }
  if (bytes->size() > store::MaxSkinFileBytes)
    return TTextRefused{
        QStringLiteral("Der Text von %1 kann nicht übernommen werden: er ist größer als 64 MiB.").arg(name), 0, {}};
  if (*bytes == SkinText(SaveInputOf(document))) return std::nullopt;
  store::TTextLines lines = store::TTextLines::FromText(std::move(*bytes));
  QString error;
  std::unique_ptr<LoadedSkin> loaded =
      LoadSkinText(document.SkinFile(), lines, error, document.Pictures().Bytes(), &document.Pictures());
  if (!loaded) {
    check::TCheckInput input;
    input.File = QFileInfo(document.SkinFile()).fileName();
    input.SkinDir = document.SkinDir();
    input.Lines = lines;
    return TTextRefused{error, 0, check::CheckSkin(input)};
  }
  std::vector<int> things = AllThings();
  PushTextEdit(document, TakeTextStep(), things, AllSlots(), [&] { PutLoaded(document, *loaded); });
  return std::nullopt;
}

bool TakeSkinLines(TSkinDocument& document, const store::TTextLines& lines, const QString& stepText) {
  if (!document.IsOpen()) return false;
  QString error;
  std::unique_ptr<LoadedSkin> loaded =
      LoadSkinAnyway(document.SkinFile(), &lines, error, document.Pictures().Bytes(), &document.Pictures());
  if (!loaded) return false;
  return PushTextEdit(document, stepText, AllThings(), AllSlots(), [&] { PutLoaded(document, *loaded); });
}

}  // namespace editor
