#include "app/Unit1.h"
#include "editor/BitmapChoice.h"
#include "skin/SkinPaths.h"

namespace {

const skin::FixedSlot& Fixed(int slot) { return skin::FixedSlots[static_cast<std::size_t>(slot)]; }

// The menu bar's pieces are shown twice: on "Player-Sicht" and inside the player list.
vk::TImage* ListPlayerCopy(const TForm1& form, int slot) {
  const std::string_view copy = Fixed(slot).ListCopy;
  if (copy.empty()) return nullptr;
  return form.ListPanel(skin::Page::Player)->findChild<vk::TImage*>(QString::fromUtf8(copy));
}

}  // namespace

void TForm1::FixedBitmapClick(int slot, QWidget*) {
  edit1->setText(skin::FileNamePart(State.BitmapPath[static_cast<std::size_t>(slot)]));
  // These bitmaps have no geometry of their own: the fields go to 0 with
  // nothing selected, so they move nothing until the next selection.
  State.ClearSelection();
  grossX->SetValue(0);
  grossY->SetValue(0);
  PositionX->SetValue(0);
  PositionY->SetValue(0);
}

void TForm1::FixedBitmapDblClick(int slot, QWidget*) {
  const std::optional<editor::BitmapChoice> choice = editor::ChooseBitmap(*this);
  if (!choice) return;
  editor::TReplacementRecord record(*this, slot);

  vk::TImage* image = FixedImage(slot);
  // A page background keeps its size (the size fields resize it); a list
  // header or tile takes the bitmap's; the bars and pictures are drawn into
  // the bounds they have.
  const QRect kept = image->geometry();
  image->SetPicture(choice->Picture, choice->File);
  switch (Fixed(slot).Group) {
    case skin::FixedGroup::PageBackground:
      image->setGeometry(kept);
      break;
    case skin::FixedGroup::ListPicture:
      image->resize(choice->Picture.size());
      break;
    default:
      break;
  }
  if (vk::TImage* copy = ListPlayerCopy(*this, slot)) copy->SetPicture(choice->Picture, choice->File);

  State.BitmapPath[static_cast<std::size_t>(slot)] = choice->Path;
  edit1->setText(skin::FileNamePart(choice->Path));
  record.Done();
}

void TForm1::PageBackgroundClick(int selectionIndex, QWidget*) {
  State.Select(selectionIndex);
  Image01da->setVisible(false);
  vk::TImage* background = PageBackground(selectionIndex);
  grossX->SetValue(background->width());
  grossY->SetValue(background->height());
}

void TForm1::Image1Click(QWidget*) { edit1->setText(QStringLiteral("Änderungen unter Kategorie Player-Sicht")); }

void TForm1::Transparent1Click(QWidget*) { ImageCurpos->SetTransparent(Transparent1->isChecked()); }
