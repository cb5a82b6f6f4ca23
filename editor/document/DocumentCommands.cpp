#include "editor/document/DocumentCommands.h"

#include "skin/Catalogue.h"

namespace editor {

std::vector<int> GeometryThings(int thing) {
  if (thing == skin::SelScheduleLists) return {skin::SelScheduleLists, skin::SelPlayerList};
  return {thing};
}

namespace {

TPictureRef RefOf(const TSkinDocument& document, int slot) {
  const QString& path = document.Slot(slot);
  return {path, document.Pictures().StampHeld(document.SlotFile(slot))};
}

}  // namespace

TDocumentPart Capture(const TSkinDocument& document, const std::vector<int>& things,
                      const std::vector<int>& slotNumbers, bool withText) {
  TDocumentPart part;
  if (withText && document.SkinIni()) part.Text = TTextRef{document.SkinIni()->Lines};
  for (int thing : things) part.Geometry.emplace_back(thing, document.ThingRect(thing));
  for (int slot : slotNumbers) part.Slots.emplace_back(slot, RefOf(document, slot));
  part.Selection = document.Selection();
  part.Named = document.Named();
  return part;
}

TDocumentPart CaptureLike(const TSkinDocument& document, const TDocumentPart& like) {
  std::vector<int> things, slotNumbers;
  for (const auto& [thing, rect] : like.Geometry) things.push_back(thing);
  for (const auto& [slot, ref] : like.Slots) slotNumbers.push_back(slot);
  return Capture(document, things, slotNumbers, like.Text.has_value());
}

void Apply(TSkinDocument& document, const TDocumentPart& part) {
  // The text first: a whole new state of the skin (its text taken) then sets
  // the geometry and slots that text gave. In the order captured: the schedule
  // lists before the player list, whose own place and size then stand as they were.
  if (part.Text) document.SetText(part.Text->Lines);
  for (const auto& [thing, rect] : part.Geometry) document.SetThingRect(thing, rect);
  for (const auto& [slot, ref] : part.Slots) document.SetSlot(slot, ref.Path);
  document.SetSelection(part.Selection);
  document.SetNamed(part.Named);
}

QString ThingName(int thing) {
  if (const skin::SkinElement* element = skin::ElementByIndex(thing)) return QString::fromUtf8(element->Section);
  switch (thing) {
    case skin::SelPlayerBackground:
      return QStringLiteral("Hintergrund Player");
    case skin::SelScheduleBackground:
      return QStringLiteral("Hintergrund Schedule");
    case skin::SelDescriptionBackground:
      return QStringLiteral("Hintergrund Description");
    case skin::SelScheduleLists:
      return QStringLiteral("Liste Schedule");
    case skin::SelPlayerList:
      return QStringLiteral("Liste Player");
    default:
      return QString();
  }
}

TEditCommand::TEditCommand(TSkinDocument& document, const QString& text, TDocumentPart before, TDocumentPart after,
                           bool applied)
    : QUndoCommand(text),
      document_(document),
      before_(std::move(before)),
      after_(std::move(after)),
      skipRedo_(applied) {}

void TEditCommand::undo() {
  Apply(document_, before_);
  // The pictures the step put on screen are let go.
  document_.DropUnshownPictures();
}

void TEditCommand::redo() {
  if (skipRedo_) {
    skipRedo_ = false;
    return;
  }
  Apply(document_, after_);
  document_.DropUnshownPictures();
}

QString ThingsName(const std::vector<int>& things) {
  if (things.size() == 1) return ThingName(things.front());
  return QStringLiteral("%1 Elemente").arg(things.size());
}

QString DragText(const std::vector<int>& things) { return QStringLiteral("%1 verschieben").arg(ThingsName(things)); }

QString ReplaceStateText(int thing, const QString& stateName) {
  return QStringLiteral("Bild %1 von %2 ersetzen").arg(stateName, ThingName(thing));
}

QString ReplaceFixedText(int slot) {
  for (const skin::FixedSlot& fixed : skin::FixedSlots)
    if (fixed.Slot == slot) return QStringLiteral("%1 ersetzen").arg(QString::fromUtf8(fixed.Role));
  return QString();
}

namespace {

QString FieldStepText(TField field, const std::vector<int>& things) {
  const QString name = ThingsName(things);
  // "Breite von 3 Elementen ändern".
  const QString of = things.size() > 1 ? QStringLiteral("%1 Elementen").arg(things.size()) : name;
  switch (field) {
    case TField::grossX:
      return QStringLiteral("Breite von %1 ändern").arg(of);
    case TField::grossY:
      return QStringLiteral("Höhe von %1 ändern").arg(of);
    case TField::PositionX:
    case TField::PositionY:
      break;
  }
  return QStringLiteral("%1 verschieben").arg(name);
}

}  // namespace

TFieldCommand::TFieldCommand(TSkinDocument& document, TField field, std::vector<int> things, TDocumentPart before,
                             TDocumentPart after, bool applied)
    : TEditCommand(document, FieldStepText(field, things), std::move(before), std::move(after), applied),
      field_(field),
      things_(std::move(things)) {}

// One id per field; the things are compared in mergeWith.
int TFieldCommand::id() const { return 0x4600 + static_cast<int>(field_); }

bool TFieldCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const TFieldCommand*>(other);
  if (!next || next->field_ != field_ || next->things_ != things_) return false;
  after_ = next->after_;
  setObsolete(after_.SameSkin(before_));
  return true;
}

int PropertyOf(TField field, const QRect& rect) {
  switch (field) {
    case TField::grossX:
      return rect.width();
    case TField::grossY:
      return rect.height();
    case TField::PositionX:
      return rect.x();
    case TField::PositionY:
      return rect.y();
  }
  return 0;
}

QRect WithProperty(TField field, QRect rect, int value) {
  switch (field) {
    case TField::grossX:
      rect.setWidth(value);
      break;
    case TField::grossY:
      rect.setHeight(value);
      break;
    case TField::PositionX:
      rect.moveLeft(value);
      break;
    case TField::PositionY:
      rect.moveTop(value);
      break;
  }
  return rect;
}

}  // namespace editor
