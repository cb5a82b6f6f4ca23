#pragma once
// What the views draw into, as narrow lookups: a view takes the skin document
// it shows and one of these, never the whole window, so what it can reach is
// what it shows. The main window implements both; a view is tied to no
// handler, gesture or file routine of the window.

#include <QLineEdit>
#include <QWidget>
#include <array>
#include <vector>

#include "editor/document/DocumentCommands.h"
#include "skin/Catalogue.h"
#include "toolkit/TImage.h"
#include "toolkit/TPanel.h"
#include "toolkit/TSpinEdit.h"
#include "toolkit/TTabbedNotebook.h"

namespace editor {

// The notebook and what stands on its pages: the element images, the list
// panels, the page backgrounds and the fixed pictures.
class TPageControls {
 public:
  virtual ~TPageControls() = default;
  // The element pages PagePlayer, PageSchedule, PageDescription.
  virtual std::array<QWidget*, 3> Pages() const = 0;
  virtual vk::TTabbedNotebook* Notebook() const = 0;
  // The page image of an element on a page, or nullptr when it has none there.
  // A TImage for every element but c_combo_streams, whose copies are TLabels.
  virtual QWidget* PageImage(const skin::SkinElement& element, skin::Page page) const = 0;
  // The image that shows fixed slot 0 to 20 (ImageLeft ... ImageD).
  virtual vk::TImage* FixedImage(int slot) const = 0;
  // The copy of a menu-bar piece inside the player list (Image1 ... Image3), or nullptr.
  virtual vk::TImage* FixedImageCopy(int slot) const = 0;
  // The page background of a selection index 47, 48 or 49.
  virtual vk::TImage* PageBackground(int selectionIndex) const = 0;
  // ListPlayer, ListSchedule, ListDescription.
  virtual vk::TPanel* ListPanel(skin::Page page) const = 0;

  // ---- Over the catalogue, from the lookups above ----
  vk::TImage* PageImageAsImage(const skin::SkinElement& element, skin::Page page) const;
  // The element's page images in the order Player, Schedule, Description.
  std::vector<QWidget*> PageImages(const skin::SkinElement& element) const;
  QWidget* LeadImage(const skin::SkinElement& element) const;
  // The controls that show a selectable thing: an element's page images, a
  // page background, the schedule and description lists, the player list.
  std::vector<QWidget*> ThingControls(int thing) const;
};

// The top band's views: the four number fields, the state previews and "Bildname".
class TTopBandControls {
 public:
  virtual ~TTopBandControls() = default;
  // grossX, grossY, PositionX, PositionY.
  virtual vk::TSpinEdit* Field(TField field) const = 0;
  // The preview of a state: Image01up, Image01do, Image01mo, Image01da.
  virtual vk::TImage* Preview(skin::State state) const = 0;
  // "Bildname": the selected picture's file.
  virtual QLineEdit* BitmapName() const = 0;
};

}  // namespace editor
