#include "app/Unit1.h"
#include "editor/SkinLoad.h"

namespace {

// Puts a loaded skin into the window, in the order of an opening: backgrounds,
// list panels, player view, lists, elements, background sizes, previews, and
// last the save button. Nothing here can fail; every picture is decoded already.
void Apply(TForm1& form, editor::LoadedSkin& skin) {
  skin::TEditorState& state = form.State;
  const auto fixed = [&](int slot) -> const QImage& {
    return skin.FixedPictures[static_cast<std::size_t>(slot)];
  };
  const auto fill = [&](int slot) {
    state.BitmapPath[static_cast<std::size_t>(slot)] = skin.FixedValues[static_cast<std::size_t>(slot)];
  };

  state.SkinDir = skin.SkinDir;
  state.SkinFile = skin.File;
  state.SkinIni = std::move(skin.Ini);
  state.SkinCoords = std::move(skin.Coords);

  // Page backgrounds: bitmap0 is the Schedule page's, bitmap1 the Player page's.
  form.ImageS->SetPicture(fixed(18));
  form.ImageP->SetPicture(fixed(19));
  form.ImageD->SetPicture(fixed(20));
  for (int slot : {18, 19, 20}) fill(slot);
  form.ImageS->show();
  form.ImageP->show();
  form.ImageD->show();

  for (vk::TPanel* list : {form.ListPlayer, form.ListSchedule, form.ListDescription})
    list->setGeometry(skin.Lists);
  for (vk::TPanel* list : {form.ListPlayer, form.ListSchedule, form.ListDescription}) list->show();
  form.ListPlayer->resize(form.ListPlayer->width(), skin.PlayerViewHeight);

  // Player view: the menu bar's three pieces also fill ListPlayer.
  form.ImageLeft->SetPicture(fixed(0));
  form.ImageCenter->SetPicture(fixed(1));
  form.ImageRight->SetPicture(fixed(2));
  form.Image1->SetPicture(fixed(0));
  form.Image2->SetPicture(fixed(1));
  form.Image3->SetPicture(fixed(2));
  for (int slot : {0, 1, 2}) fill(slot);
  form.ImageStream->SetPicture(fixed(16));
  fill(16);
  form.ImageStream->show();
  for (int slot = 3; slot <= 11; ++slot) {
    form.FixedImage(slot)->SetPicture(fixed(slot));
    fill(slot);
  }
  form.ImageCurpos->SetPicture(fixed(17));
  fill(17);
  form.ImageCurpos->show();
  form.Transparent1->setEnabled(true);
  for (int slot = 0; slot <= 11; ++slot) form.FixedImage(slot)->show();

  // List header and tile bitmaps size themselves to their pictures.
  for (int slot = 12; slot <= 15; ++slot) {
    vk::TImage* image = form.FixedImage(slot);
    image->SetPicture(fixed(slot));
    image->resize(fixed(slot).size());
    fill(slot);
  }

  for (const skin::SkinElement& element : skin::Elements) {
    const editor::LoadedElement& loaded =
        skin.Elements[static_cast<std::size_t>(&element - skin::Elements.data())];
    const std::vector<QWidget*> images = form.PageImages(element);
    for (QWidget* image : images) image->setGeometry(loaded.Geometry);
    if (!element.IsLabel()) {
      for (skin::Page page : skin::AllPages)
        if (vk::TImage* image = form.PageImageAsImage(element, page)) image->SetPicture(loaded.Up);
      for (int s = 0; s < element.StateCount; ++s)
        state.BitmapPath[static_cast<std::size_t>(element.FirstSlot + s)] =
            loaded.Slots[static_cast<std::size_t>(s)];
    }
    for (QWidget* image : images) image->show();
  }

  form.ImageP->resize(fixed(19).size());
  form.ImageS->resize(fixed(18).size());
  form.ImageD->resize(fixed(20).size());

  for (skin::State s : skin::AllStates) form.Preview(s)->show();
  // The previews share the pages' pictures and decode the other states once.
  form.Pictures = std::move(skin.Pictures);
  form.Speichern->setEnabled(true);
}

}  // namespace

void TForm1::OpenClick(QWidget*) {
  if (!MayDiscardChanges()) return;
  const std::optional<QString> file = Dialogs.OpenSkin(this);
  if (!file) return;
  LoadSkinFile(*file);
}

bool TForm1::LoadSkinFile(const QString& file) {
  QString error;
  std::unique_ptr<editor::LoadedSkin> skin = editor::LoadSkin(file, error);
  if (!skin) {
    Dialogs.ShowError(this, error);
    return false;
  }
  Apply(*this, *skin);
  SkinOpened();
  return true;
}
