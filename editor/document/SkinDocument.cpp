#include "editor/document/SkinDocument.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "disk/PictureLoader.h"
#include "disk/ShownText.h"
#include "editor/files/LoadSkin.h"
#include "skin/Geometry.h"
#include "skin/SkinFormat.h"
#include "store/TextLines.h"

namespace editor {
namespace {

std::size_t Row(const skin::SkinElement& element) { return static_cast<std::size_t>(&element - skin::Elements.data()); }

// The page a page background belongs to, by its selection index.
std::size_t BackgroundPage(int thing) {
  switch (thing) {
    case skin::SelPlayerBackground:
      return 0;
    case skin::SelScheduleBackground:
      return 1;
    default:
      return 2;
  }
}

bool IsBackground(int thing) {
  return thing == skin::SelPlayerBackground || thing == skin::SelScheduleBackground ||
         thing == skin::SelDescriptionBackground;
}

// What a control can hold: a place within reach, a size a widget can take.
QRect Bounded(const QRect& rect) { return skin::ControlRect(rect.x(), rect.y(), rect.width(), rect.height()); }

}  // namespace

TSkinDocument::TSkinDocument() = default;
TSkinDocument::~TSkinDocument() = default;

QRect* TSkinDocument::RectOf(int thing) {
  if (const skin::SkinElement* element = skin::ElementByIndex(thing)) return &elements_[Row(*element)];
  if (thing == skin::SelPlayerList) return &playerList_;
  if (thing == skin::SelScheduleLists) return &scheduleLists_;
  if (IsBackground(thing)) return &backgrounds_[BackgroundPage(thing)];
  return nullptr;
}

QRect TSkinDocument::ThingRect(int thing) const {
  const QRect* rect = const_cast<TSkinDocument*>(this)->RectOf(thing);
  return rect ? *rect : QRect();
}

QRect TSkinDocument::ElementRect(const skin::SkinElement& element) const { return elements_[Row(element)]; }

bool TSkinDocument::HasPlace(int thing) const { return HasGeometry(thing) && !IsBackground(thing); }

bool TSkinDocument::HasGeometry(int thing) const { return const_cast<TSkinDocument*>(this)->RectOf(thing) != nullptr; }

QString TSkinDocument::SlotFile(int slot) const {
  if (openingFiles_) return openingFiles_->at(static_cast<std::size_t>(slot));
  return skin::ResolveBitmapPath(dir_, Slot(slot), folderNames_);
}

TSlotKey TSkinDocument::SlotKey(int slot) const {
  return ini_ ? SlotKeyOf(*ini_, dir_, slot, Slot(slot)) : TSlotKey::Named;
}

QImage TSkinDocument::Picture(const QString& file) {
  const QImage* held = pictures_.Find(file);
  const qint64 heldKey = held ? held->cacheKey() : 0;
  try {
    QImage picture = pictures_.Load(file, vk::OpeningPictureBudget);
    if (held && picture.cacheKey() != heldKey) emit PictureReloaded(file);
    return picture;
  } catch (const vk::EPictureError&) {
    // The cache forgot the file; whatever still shows its old picture follows.
    if (held) emit PictureReloaded(file);
    throw;
  }
}

void TSkinDocument::RecheckPictures(const std::vector<int>& slotNumbers) {
  for (int slot : slotNumbers) {
    const QString file = SlotFile(slot);
    if (!pictures_.Find(file)) continue;
    try {
      Picture(file);
    } catch (const vk::EPictureError&) {
      // Announced; the views show it as missing.
    }
  }
}

std::optional<QString> TSkinDocument::ReloadPicture(const QString& file) {
  try {
    if (const QImage* held = pictures_.Find(file)) {
      const qint64 heldKey = held->cacheKey();
      // Decoded anew here, Picture tells the views. Decoded already since the
      // change (a preview asked first), a view may still show the file as it
      // was, or as missing: told all the same, each compares what it shows.
      if (Picture(file).cacheKey() == heldKey) emit PictureReloaded(file);
      return std::nullopt;
    }
    // Nothing holds it: the views that show it (as missing, or not yet) try again.
    emit PictureReloaded(file);
    if (QFileInfo(file).isFile()) return std::nullopt;
    return vk::EPictureError(file, QStringLiteral("die Datei %1 fehlt").arg(vk::Quoted(QFileInfo(file).fileName())))
        .Message();
  } catch (const vk::EPictureError& error) {
    return error.Message();
  }
}

QRect TSkinDocument::SelectionBounds() const {
  if (selection_.empty()) return {};
  // By edges, so that a thing of size 0 still counts with its place.
  const QRect first = ThingRect(selection_.front());
  qint64 left = first.x(), top = first.y(), right = left + first.width(), bottom = top + first.height();
  for (int thing : selection_) {
    const QRect rect = ThingRect(thing);
    left = std::min<qint64>(left, rect.x());
    top = std::min<qint64>(top, rect.y());
    right = std::max<qint64>(right, qint64(rect.x()) + rect.width());
    bottom = std::max<qint64>(bottom, qint64(rect.y()) + rect.height());
  }
  return skin::ControlRect(left, top, right - left, bottom - top);
}

QImage TSkinDocument::FreshPicture(const QString& file) {
  if (const QImage* held = pictures_.Find(file)) return *held;
  return Picture(file);
}

bool TSkinDocument::IsSelected(int thing) const {
  return std::find(selection_.begin(), selection_.end(), thing) != selection_.end();
}

skin::TSkinNow TSkinDocument::Now() const {
  skin::TSkinNow now;
  now.ListPlayer = playerList_;
  now.ListSchedule = scheduleLists_;
  now.Lead = elements_;
  now.BitmapPath = slots_;
  return now;
}

void TSkinDocument::SetThingRect(int thing, QRect rect) {
  QRect* held = RectOf(thing);
  if (!held) return;
  rect = Bounded(rect);
  if (IsBackground(thing)) rect.moveTopLeft({0, 0});
  // The three list panels share one place: moving the schedule lists moves the player list.
  const bool playerFollows = thing == skin::SelScheduleLists && playerList_.topLeft() != rect.topLeft();
  if (*held == rect && !playerFollows) return;
  const bool changed = *held != rect;
  *held = rect;
  if (changed) emit GeometryChanged(thing);
  if (playerFollows) {
    playerList_.moveTopLeft(rect.topLeft());
    emit GeometryChanged(skin::SelPlayerList);
  }
}

void TSkinDocument::SetSlot(int slot, const QString& path) {
  QString& held = slots_.at(static_cast<std::size_t>(slot));
  if (held == path) return;
  held = path;
  openingFiles_ = nullptr;
  emit SlotChanged(slot);
}

void TSkinDocument::SetSelection(std::vector<int> things) {
  std::vector<int> kept;
  for (int thing : things)
    if (thing != 1 && thing != 50 && HasGeometry(thing) && std::find(kept.begin(), kept.end(), thing) == kept.end())
      kept.push_back(thing);
  if (kept == selection_) return;
  selection_ = std::move(kept);
  if (const skin::SkinElement* element = SelectedElement(); element && !element->IsLabel())
    previewElement_ = element->Index;
  emit SelectionChanged();
}

void TSkinDocument::SelectNothing() {
  const bool shown = previewElement_ != skin::NoSelection || !selection_.empty();
  selection_.clear();
  previewElement_ = skin::NoSelection;
  if (shown) emit SelectionChanged();
  SetNamed({});
}

std::optional<TNamed> TSkinDocument::SelectionHint() const {
  const skin::SkinElement* first = SelectedElement();
  if (!first || first->IsLabel()) return std::nullopt;
  return TNamed{TNamed::Kind::Hint, first->Index};
}

void TSkinDocument::NameSelectionHint() {
  if (const std::optional<TNamed> hint = SelectionHint()) SetNamed(*hint);
}

void TSkinDocument::SetNamed(TNamed named) {
  if (named == named_) return;
  named_ = named;
  emit NamedChanged();
}

void TSkinDocument::Open(LoadedSkin& skin) {
  file_ = skin.File;
  dir_ = skin.SkinDir;
  stamp_ = skin.Stamp;
  ini_ = std::move(skin.Ini);
  // The memo of the skin open before would keep its lines alive.
  saveMemo_ = std::make_shared<TSaveMemo>();
  coords_ = std::move(skin.Coords);
  for (const skin::SkinElement& element : skin::Elements) {
    const LoadedElement& loaded = skin.Elements[Row(element)];
    elements_[Row(element)] = Bounded(loaded.Geometry);
    for (int s = 0; s < element.StateCount; ++s)
      slots_[static_cast<std::size_t>(element.FirstSlot + s)] = loaded.Slots[static_cast<std::size_t>(s)];
  }
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot)
    slots_[static_cast<std::size_t>(slot)] = skin.FixedValues[static_cast<std::size_t>(slot)];
  scheduleLists_ = Bounded(skin.Lists);
  playerList_ = Bounded(QRect(skin.Lists.topLeft(), QSize(skin.Lists.width(), skin.PlayerViewHeight)));
  for (const skin::FixedSlot& fixed : skin::FixedSlots)
    if (fixed.Group == skin::FixedGroup::PageBackground)
      backgrounds_[BackgroundPage(fixed.Selection)] =
          Bounded(QRect(QPoint(0, 0), skin.FixedPictures[static_cast<std::size_t>(fixed.Slot)].size()));
  pictures_ = std::move(skin.Pictures);
  folderNames_ = std::move(skin.FolderNames);
  // "Bildname" names what this skin has for the selection: a selected element's hint.
  named_ = SelectionHint().value_or(TNamed{});
  undo_.clear();
  undo_.setClean();
  // Every view asks for the files of its slots now; the opening has just
  // resolved them all, and they are the same files until the disk changes.
  openingFiles_ = skin.SlotFiles ? &*skin.SlotFiles : nullptr;
  struct TForget {
    const std::array<QString, skin::SlotCount>*& files;
    ~TForget() { files = nullptr; }
  } forget{openingFiles_};
  emit Opened();
}

void TSkinDocument::Saved(const QString& file, const std::array<QString, skin::SlotCount>& names, std::string text,
                          std::shared_ptr<const TSaveLayout> layout) {
  file_ = file;
  dir_ = skin::FolderOf(file);
  std::vector<int> changed;
  for (const skin::SkinKey& key : skin::SavedKeys()) {
    if (key.Source != skin::ValueSource::Bitmap) continue;
    const auto slot = static_cast<std::size_t>(key.Slot);
    QString value = key.Slot < skin::FixedSlotCount ? names[slot] : dir_ + names[slot];
    if (value == slots_[slot]) continue;
    slots_[slot] = std::move(value);
    changed.push_back(key.Slot);
  }
  // The copies are new files; the folders are listed again when needed.
  folderNames_ = skin::TFolderNames();
  stamp_ = StampOfStored(file, text);
  const std::string name = QFile::encodeName(file).toStdString();
  // The reader takes the text just written, cut as an opening of the file cuts it.
  ini_ = std::make_unique<TIniFile>(name, store::TTextLines::FromText(std::move(text)));
  saveMemo_->Adopt(*ini_, std::move(layout));
  undo_.setClean();
  emit FileChanged();
  // A slot now names the picture beside the saved skin: the same pixels, maybe another file.
  for (int slot : changed) emit SlotChanged(slot);
}

void TSkinDocument::SetText(store::TTextLines lines) {
  if (!ini_ || ini_->Lines.Identity() == lines.Identity()) return;
  const std::string name = QFile::encodeName(file_).toStdString();
  coords_ = std::make_unique<TIniFile4>(name, lines);
  ini_ = std::make_unique<TIniFile>(name, std::move(lines));
  emit TextChanged();
}

}  // namespace editor
