#include "editor/views/TopBandViews.h"

#include "editor/document/SlotKeys.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"

namespace editor {

TTopBandViews::TTopBandViews(TSkinDocument& document, const TTopBandControls& controls, QObject* parent)
    : QObject(parent), document_(document), controls_(controls) {
  connect(&document, &TSkinDocument::SelectionChanged, this, &TTopBandViews::ShowSelection);
  connect(&document, &TSkinDocument::GeometryChanged, this, [this](int thing) {
    if (thing == document_.Selected()) ShowFields();
  });
  connect(&document, &TSkinDocument::SlotChanged, this, [this](int slot) {
    const skin::SkinElement* shown = document_.PreviewElement();
    if (shown && skin::ElementBySlot(slot) == shown) ShowPreviews();
    ShowBitmapName();
  });
  connect(&document, &TSkinDocument::NamedChanged, this, &TTopBandViews::ShowBitmapName);
  connect(&document, &TSkinDocument::PictureReloaded, this, [this](const QString& file) {
    if (loading_) return;
    for (skin::State state : skin::AllStates)
      if (controls_.Preview(state)->PictureFile() == file) return ShowPreviews(), ShowBitmapName();
  });
  connect(&document, &TSkinDocument::Opened, this, [this] {
    for (skin::State state : skin::AllStates) controls_.Preview(state)->show();
    previewsShow_ = -1;
    ShowSelection();
  });
}

void TTopBandViews::ShowSelection() {
  ShowFields();
  const skin::SkinElement* shown = document_.PreviewElement();
  if (shown && shown->Index != previewsShow_) ShowPreviews();
  if (!shown && previewsShow_ >= 0) ClearPreviews();
  const skin::SkinElement* selected = document_.SelectedElement();
  controls_.Preview(skin::State::Da)->setVisible(selected && selected->StateCount == 4);
  ShowBitmapName();
}

void TTopBandViews::ShowFields() {
  const TSkinDocument& document = document_;
  const std::vector<int>& selection = document.Selection();
  ++showing_;
  for (const TField field : {TField::PositionX, TField::PositionY, TField::grossX, TField::grossY}) {
    // Nothing selected: the field stands at 0; a page background stands at its
    // page's corner. Several selected: the value they share, or none.
    std::optional<int> common = selection.empty() ? std::optional<int>(0) : std::nullopt;
    bool differ = false;
    for (int thing : selection) {
      const QRect rect = document.ThingRect(thing);
      const int value = field == TField::grossX      ? rect.width()
                        : field == TField::grossY    ? rect.height()
                        : !document.HasPlace(thing)  ? 0
                        : field == TField::PositionX ? rect.x()
                                                     : rect.y();
      if (!common)
        common = value;
      else if (*common != value)
        differ = true;
    }
    vk::TSpinEdit* control = controls_.Field(field);
    if (differ) {
      control->ShowNoValue();
      continue;
    }
    // A field that reads the value already (typed text included) keeps its text;
    // so does one emptied while being typed into, which reads as its minimum.
    const bool emptied = control->Text().isEmpty();
    const bool typing = emptied && control->Edit()->hasFocus() && *common == control->MinValue();
    if ((emptied && !typing) || control->Value() != *common) control->SetValue(*common);
  }
  --showing_;
}

void TTopBandViews::ShowPreviews() {
  TSkinDocument& document = document_;
  const skin::SkinElement* element = document.PreviewElement();
  failure_.reset();
  failedName_.clear();
  if (!element) return;
  previewsShow_ = element->Index;
  // Every state shows its own picture or none: a failed one does not end the
  // previews, so none of them is left on the element shown before.
  loading_ = true;
  for (skin::State state : skin::AllStates) {
    const std::optional<int> slot = element->SlotOf(state);
    if (!slot) continue;
    const QString file = document.SlotFile(*slot);
    // A key the skin lacks names no file: the key is what is told, not a file "0".
    if (const TSlotKey key = document.SlotKey(*slot); key != TSlotKey::Named) {
      controls_.Preview(state)->SetPicture(QImage(), file);
      if (!failure_) {
        const skin::SkinKey& named = skin::KeyOfSlot(*slot);
        failure_ = SlotKeyReason(*document.SkinIni(), named.Section, named.Key, key) + QLatin1Char('.');
        failedName_ = SlotKeyNote(named.Key, key);
      }
      continue;
    }
    try {
      controls_.Preview(state)->SetPicture(document.Picture(file), file);
    } catch (const vk::EPictureError& error) {
      controls_.Preview(state)->SetPicture(QImage(), file);
      if (!failure_) {
        failure_ = error.Message();
        failedName_ = skin::FileNamePart(document.Slot(*slot));
      }
    }
  }
  loading_ = false;
  // The pictures of the element shown before are let go.
  document.DropUnshownPictures();
}

// The previews show no element (after Escape): empty, as before the first selection.
void TTopBandViews::ClearPreviews() {
  for (skin::State state : skin::AllStates) controls_.Preview(state)->SetPicture(QImage(), QString());
  previewsShow_ = -1;
  failure_.reset();
  failedName_.clear();
  document_.DropUnshownPictures();
}

void TTopBandViews::ShowBitmapName() {
  const TSkinDocument& document = document_;
  const TNamed& named = document.Named();
  QString text;
  switch (named.What) {
    case TNamed::Kind::Nothing:
      break;
    case TNamed::Kind::Hint: {
      const skin::SkinElement* element = skin::ElementByIndex(named.Index);
      if (!element) break;
      if (failure_ && element == document.PreviewElement())
        text = failedName_;
      else
        text = element->StateCount == 4 ? QStringLiteral("Einen von 4 Bilder auswählen.")
                                        : QStringLiteral("Einen von 3 Bilder auswählen.");
      break;
    }
    case TNamed::Kind::Slot:
      if (const TSlotKey key = document.SlotKey(named.Index); key != TSlotKey::Named)
        text = SlotKeyNote(skin::KeyOfSlot(named.Index).Key, key);
      else
        text = skin::FileNamePart(document.Slot(named.Index));
      break;
    case TNamed::Kind::PlayerListNote:
      text = QStringLiteral("Änderungen unter Kategorie Player-Sicht");
      break;
  }
  if (controls_.BitmapName()->text() != text) controls_.BitmapName()->setText(text);
}

}  // namespace editor
