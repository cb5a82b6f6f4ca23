#include "app/Unit1.h"
#include "editor/PageZoom.h"
#include "editor/SelectedGeometry.h"
#include "editor/SkinLoad.h"
#include "skin/SkinPaths.h"

// Puts a loaded skin into the window: list panels, the fixed bitmaps kind by
// kind, elements, previews, and last the save button. Nothing here can fail;
// every picture is decoded already.
void TForm1::Apply(editor::LoadedSkin& skin) {
  skin::TEditorState& state = State;
  const auto fixed = [&](int slot) -> const QImage& { return skin.FixedPictures[static_cast<std::size_t>(slot)]; };
  const auto fill = [&](int slot) {
    state.BitmapPath[static_cast<std::size_t>(slot)] = skin.FixedValues[static_cast<std::size_t>(slot)];
  };

  state.SkinDir = skin.SkinDir;
  state.SkinFile = skin.File;
  SkinStamp = skin.Stamp;
  state.SkinIni = std::move(skin.Ini);
  state.SkinCoords = std::move(skin.Coords);

  for (vk::TPanel* list : {ListPlayer, ListSchedule, ListDescription}) list->setGeometry(skin.Lists);
  for (vk::TPanel* list : {ListPlayer, ListSchedule, ListDescription}) list->show();
  ListPlayer->resize(ListPlayer->width(), skin.PlayerViewHeight);

  // Each picture with the file the opening decoded it from, so that an undo can ask for it again.
  const auto fileOf = [&](const QString& slotPath) {
    return skin::ResolveBitmapPath(skin.SkinDir, slotPath, skin.FolderNames);
  };
  for (const skin::FixedSlot& slot : skin::FixedSlots) {
    vk::TImage* image = FixedImage(slot.Slot);
    const QImage& picture = fixed(slot.Slot);
    fill(slot.Slot);
    const QString file = fileOf(state.BitmapPath[static_cast<std::size_t>(slot.Slot)]);
    image->SetPicture(picture, file);
    switch (slot.Group) {
      case skin::FixedGroup::MenuBar: {
        // The menu bar's three pieces also fill ListPlayer.
        const QString copy = QString::fromUtf8(slot.ListCopy);
        if (vk::TImage* inList = ListPlayer->findChild<vk::TImage*>(copy)) inList->SetPicture(picture, file);
        image->show();
        break;
      }
      case skin::FixedGroup::ListPicture:
        // List header and tile bitmaps size themselves to their pictures.
        image->resize(picture.size());
        break;
      case skin::FixedGroup::PageBackground:
        image->resize(picture.size());
        image->show();
        break;
      case skin::FixedGroup::QualityBar:
      case skin::FixedGroup::Marker:
        image->show();
        break;
    }
  }
  Transparent1->setEnabled(true);

  for (const skin::SkinElement& element : skin::Elements) {
    const editor::LoadedElement& loaded = skin.Elements[static_cast<std::size_t>(&element - skin::Elements.data())];
    const std::vector<QWidget*> images = PageImages(element);
    for (QWidget* image : images) image->setGeometry(loaded.Geometry);
    if (!element.IsLabel()) {
      for (int s = 0; s < element.StateCount; ++s)
        state.BitmapPath[static_cast<std::size_t>(element.FirstSlot + s)] = loaded.Slots[static_cast<std::size_t>(s)];
      const QString up = fileOf(loaded.Slots[0]);
      for (skin::Page page : skin::AllPages)
        if (vk::TImage* image = PageImageAsImage(element, page)) image->SetPicture(loaded.Up, up);
    }
    for (QWidget* image : images) image->show();
  }

  for (skin::State s : skin::AllStates) Preview(s)->show();
  // The previews share the pages' pictures and decode the other states once.
  Pictures = std::move(skin.Pictures);
  state.FolderNames = std::move(skin.FolderNames);
  Speichern->setEnabled(true);
  Pruefen->setEnabled(true);
  // A selection stays in force; the fields, previews and "Bildname" show it in
  // this skin (a state picture this skin lacks shows as missing).
  editor::ShowSelected(*this);
}

void TForm1::OpenClick(QWidget*) {
  // Asked before the dialog: "Abbrechen" leaves everything as it was.
  if (!MayDiscardChanges()) return;
  const std::optional<QString> file = Dialogs.OpenSkin(this);
  if (!file) return;
  LoadSkinFile(*file);
}

bool TForm1::OpenSkinFile(const QString& path) {
  if (!MayDiscardChanges()) return false;
  return LoadSkinFile(path);
}

bool TForm1::LoadSkinFile(const QString& path) {
  QString error;
  // Until the new skin is in place the window still holds the old one's pictures.
  std::unique_ptr<editor::LoadedSkin> skin = editor::LoadSkin(path, error, Pictures.Bytes());
  if (!skin) {
    Dialogs.ShowError(this, error);
    return false;
  }
  Apply(*skin);
  PageZoom->Redraw();
  SkinOpened();
  return true;
}
