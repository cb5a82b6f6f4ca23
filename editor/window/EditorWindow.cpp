#include "editor/window/EditorWindow.h"

#include "editor/files/DiskWatch.h"
#include "editor/files/RecentSkins.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <utility>

#include "editor/files/Recovery.h"
#include "editor/views/ElementList.h"
#include "editor/views/HistoryViews.h"
#include "editor/views/PageExtent.h"
#include "editor/views/PageViews.h"
#include "editor/views/PageZoom.h"
#include "editor/views/SelectionOutline.h"
#include "editor/views/SidePanels.h"
#include "editor/views/StatusBar.h"
#include "editor/views/TopBandViews.h"
#include "editor/window/Keyboard.h"
#include "editor/window/PageGesture.h"
#include "editor/window/QuickFixes.h"
#include "editor/window/SelectionActions.h"
#include "editor/window/WindowActions.h"

namespace editor {

TEditorWindow::TEditorWindow(vk::TDialogs& dialogs, QWidget* parent)
    : QWidget(parent), Dialogs(dialogs), gesture_(MakeGesture()) {
  // The design's controls are made in this area, below the menu bar, so that
  // each keeps its place measured from the area's corner.
  designArea_ = new QWidget(this);
  designArea_->setObjectName(QStringLiteral("DesignArea"));
  designArea_->setAccessibleName(QStringLiteral("Arbeitsfläche"));
  actions_ = new TWindowActions(this);
}

TEditorWindow::~TEditorWindow() {
  // The actions ask the window whether their commands can act, on every change
  // of a button's state; the buttons go after the window's members, which
  // those questions read.
  delete std::exchange(actions_, nullptr);
  // The controls outlive the document (QWidget deletes them later): a field
  // that loses the focus while it goes must edit nothing.
  for (vk::TSpinEdit* field : {grossX, grossY, PositionX, PositionY})
    if (field) {
      field->OnChange = nullptr;
      field->OnStep = nullptr;
    }
  // The views go before the document they follow.
  delete std::exchange(recovery_, nullptr);
  delete std::exchange(elementList_, nullptr);
  delete std::exchange(sidePanels_, nullptr);
  delete std::exchange(StatusBar1, nullptr);
  delete std::exchange(SelectionOutline, nullptr);
  delete std::exchange(topBand_, nullptr);
  delete std::exchange(pageViews_, nullptr);
}

void TEditorWindow::ConnectViews() {
  // Each view takes the document and the controls it draws into. The pages
  // first: the outline and the status bar read the controls' places.
  pageViews_ = new TPageViews(document_, *this, this);
  topBand_ = new TTopBandViews(document_, *this, this);
  SelectionOutline = new TSelectionOutline(document_, *this, this);
  StatusBar1 = new TStatusBar(document_, *this, *designArea_);
  PageZoom = new TPageZoom(*this, *this, *StatusBar1, *SelectionOutline);
  new TPageExtent(document_, *this, this);
  InstallPageKeys(*this);
  BindSelectionActions();
  elementList_ = new TElementList(
      document_, *this, designArea_,
      [this](const skin::SkinElement& element, QWidget* sender) { ElementClick(element, sender); },
      [this] { RevealSelection(); });
  sidePanels_ = new TSidePanels(document_, Dialogs, elementList_, designArea_);
  BindProblems(*this, *sidePanels_);
  connect(sidePanels_, &TSidePanels::FrontChanged, this, [this] { PlaceWorkArea(); });
  // In the tab order after the pages' tabs.
  QWidget::setTabOrder(TabbedNotebook1->Tabs(), elementList_->Filter());
  QWidget::setTabOrder(elementList_->Filter(), elementList_->List());
  PlaceWorkArea();
  EnableOnOpened();
  new THistoryViews(document_, *this, *Rueckgaengig, *Wiederholen);
  gesture_->GripPlayerList(PlayerListPictures());
  BindSafetyNet();
  diskWatch_ = new TDiskWatch(
      document_, *StatusBar1, [this] { return IsDragging(); }, [this] { return ReloadSkinFile(); }, this);
  BindBesideTheImageEditor();
  BindPlacing();
  recovery_ = new TRecoveryKeeper(
      document_, [this] { return IsDragging(); }, this);
  // Said in the status bar's notice until a copy succeeds or none is needed: a
  // copy that cannot be written never stops the editing.
  connect(recovery_, &TRecoveryKeeper::Problem, StatusBar1,
          [this](const QString& message) { StatusBar1->SetNotice(TNotice::Recovery, message); });
  connect(recovery_, &TRecoveryKeeper::ProblemEnded, StatusBar1,
          [this] { StatusBar1->WithdrawNotice(TNotice::Recovery); });
  BindCommands();
  BindMenuBar();
}

// ---- Lookups ----

QWidget* TEditorWindow::PageImage(const skin::SkinElement& element, skin::Page page) const {
  const skin::SkinElement* row = skin::ElementByIndex(element.Index);
  if (!row) return nullptr;
  return pageImages_[static_cast<std::size_t>(row - skin::Elements.data())][static_cast<std::size_t>(page)];
}

vk::TImage* TEditorWindow::FixedImage(int slot) const {
  const std::array<vk::TImage*, skin::FixedSlotCount> images{ImageLeft,
                                                             ImageCenter,
                                                             ImageRight,
                                                             Imagevldstart,
                                                             Imagevldmiddle,
                                                             Imagevldend,
                                                             Imagepartvldstart,
                                                             Imagepartvldmiddle,
                                                             Imagepartvldend,
                                                             Imageinvldstart,
                                                             Imageinvldmiddle,
                                                             Imageinvldend,
                                                             Listheader2,
                                                             List2,
                                                             Listheader3h,
                                                             List3h,
                                                             ImageStream,
                                                             ImageCurpos,
                                                             ImageS,
                                                             ImageP,
                                                             ImageD};
  if (slot < 0 || slot >= skin::FixedSlotCount) return nullptr;
  return images[static_cast<std::size_t>(slot)];
}

vk::TImage* TEditorWindow::FixedImageCopy(int slot) const {
  // The menu bar's three pieces also fill the player list.
  switch (slot) {
    case 0:
      return Image1;
    case 1:
      return Image2;
    case 2:
      return Image3;
    default:
      return nullptr;
  }
}

vk::TImage* TEditorWindow::Preview(skin::State state) const {
  switch (state) {
    case skin::State::Up:
      return Image01up;
    case skin::State::Do:
      return Image01do;
    case skin::State::Mo:
      return Image01mo;
    case skin::State::Da:
      return Image01da;
  }
  return nullptr;
}

vk::TImage* TEditorWindow::PageBackground(int selectionIndex) const {
  switch (selectionIndex) {
    case skin::SelPlayerBackground:
      return ImageP;
    case skin::SelScheduleBackground:
      return ImageS;
    case skin::SelDescriptionBackground:
      return ImageD;
    default:
      return nullptr;
  }
}

vk::TSpinEdit* TEditorWindow::Field(TField field) const {
  switch (field) {
    case TField::grossX:
      return grossX;
    case TField::grossY:
      return grossY;
    case TField::PositionX:
      return PositionX;
    case TField::PositionY:
      return PositionY;
  }
  return nullptr;
}

vk::TPanel* TEditorWindow::ListPanel(skin::Page page) const {
  switch (page) {
    case skin::Page::Player:
      return ListPlayer;
    case skin::Page::Schedule:
      return ListSchedule;
    case skin::Page::Description:
      return ListDescription;
  }
  return nullptr;
}

void TEditorWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceWorkArea();
}

void TEditorWindow::PlaceWorkArea() {
  // The menu bar along the top, the design's area below it.
  const int barHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), barHeight);
  designArea_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
  if (!TabbedNotebook1 || !sidePanels_ || !StatusBar1) return;
  // What the area leaves beside the side panels ("Elemente" and the others)
  // and above the status bar (which places itself along the bottom); a page
  // larger than that scrolls.
  const int top = TabbedNotebook1->y();
  const int bottom = designArea_->height() - StatusBar1->sizeHint().height();
  const int side = sidePanels_->Width(ListWidth, designArea_->width());
  const QSize area(std::max(0, designArea_->width() - side), std::max(0, bottom - top));
  TabbedNotebook1->setGeometry(QRect(QPoint(0, top), area));
  sidePanels_->Place(QRect(area.width() + 2, top, side - 6, area.height()));
  StatusBar1->Place();
}

// Closing with unsaved changes asks first; "Abbrechen" keeps the window open.
void TEditorWindow::closeEvent(QCloseEvent* event) {
  if (MayDiscardChanges()) {
    // Saved, let go or unchanged: a clean exit leaves no copy behind.
    if (recovery_) recovery_->Drop();
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace editor
