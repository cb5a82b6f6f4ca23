// The pages' gesture on its own: a document and a hand-made page with two
// element controls and the page's background, no window. Its state follows the
// press, the moves and the release; the window tests drive the same object
// through the mouse.

#include <gtest/gtest.h>

#include <QUndoStack>
#include <QWidget>
#include <map>
#include <memory>

#include "editor/document/SkinDocument.h"
#include "editor/window/PageGesture.h"

namespace {

using editor::TGestureState;
using vk::TMouseButton;

class PageGesture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const skin::SkinElement* element : {&First(), &Second()}) {
      auto* control = new QWidget(&page);
      control->setGeometry(QRect(10 * element->Index, 20, 8, 8));
      document.SetThingRect(element->Index, control->geometry());
      controls[element->Index] = control;
    }
    background = new QWidget(&page);
    editor::TPageGesture::TWindowSide side;
    side.PageImage = [this](const skin::SkinElement& element, skin::Page) { return Control(element.Index); };
    side.ListPanel = [](skin::Page) -> QWidget* { return nullptr; };
    side.PageBackground = [this](int) { return background; };
    side.ThingControls = [this](int thing) {
      QWidget* control = Control(thing);
      return control ? std::vector<QWidget*>{control} : std::vector<QWidget*>{};
    };
    side.Snaps = [] { return false; };
    side.SelectAlone = [this](int thing) { document.SelectOnly(thing); };
    gesture = std::make_unique<editor::TPageGesture>(document, std::move(side));
  }
  static const skin::SkinElement& First() { return skin::Elements[0]; }
  static const skin::SkinElement& Second() { return skin::Elements[1]; }
  QWidget* Control(int thing) const {
    const auto found = controls.find(thing);
    return found == controls.end() ? nullptr : found->second;
  }
  QWidget* Of(const skin::SkinElement& element) const { return Control(element.Index); }

  editor::TSkinDocument document;
  QWidget page;
  QWidget* background = nullptr;
  std::map<int, QWidget*> controls;
  std::unique_ptr<editor::TPageGesture> gesture;
};

TEST_F(PageGesture, PressMoveReleaseIsOneStepAndOnlyTheLeftButtonDrags) {
  const QRect home = document.ElementRect(First());
  gesture->Press(First().Index, TMouseButton::mbRight, {}, 2, 2);
  EXPECT_EQ(gesture->State(), TGestureState::Idle) << "a right press selects, nothing more";
  EXPECT_EQ(document.Selection(), std::vector<int>{First().Index});

  gesture->Press(First().Index, TMouseButton::mbLeft, {}, 2, 2);
  EXPECT_EQ(gesture->State(), TGestureState::Pressing);
  EXPECT_TRUE(gesture->IsDragging());
  gesture->Move(First().Index, Of(First()), {}, 2, 2);
  EXPECT_EQ(gesture->State(), TGestureState::Pressing) << "no way yet";
  gesture->Move(Second().Index, Of(Second()), {}, 9, 9);
  EXPECT_EQ(document.ElementRect(Second()).topLeft(), Of(Second())->pos()) << "only the pressed thing's moves step";
  gesture->Move(First().Index, Of(First()), {}, 7, 5);
  EXPECT_EQ(gesture->State(), TGestureState::Dragging);
  EXPECT_EQ(document.ElementRect(First()), home.translated(5, 3));
  // The control stays where it was (no view follows here): the next move is
  // measured from the document's place, as on the pages.
  gesture->Move(First().Index, Of(First()), {}, 2, 2);
  EXPECT_EQ(document.ElementRect(First()), home.translated(5, 3));
  EXPECT_TRUE(gesture->TakeClickKeepsSelection()) << "the click after a drag that moved keeps the selection";

  gesture->EndDrag();
  EXPECT_EQ(gesture->State(), TGestureState::Idle);
  ASSERT_EQ(document.UndoStack().count(), 1);
  document.UndoStack().undo();
  EXPECT_EQ(document.ElementRect(First()), home);

  // A press and release without a move leaves no step.
  gesture->Press(First().Index, TMouseButton::mbLeft, {}, 2, 2);
  gesture->EndDrag();
  EXPECT_EQ(document.UndoStack().index(), 0);
  EXPECT_FALSE(gesture->TakeClickKeepsSelection());
}

TEST_F(PageGesture, TheBandSelectsWhatItTouchesAndAShakeStaysAClick) {
  gesture->PressBackground(skin::SelPlayerBackground, background, TMouseButton::mbLeft, 0, 0);
  EXPECT_EQ(gesture->State(), TGestureState::Banding);
  EXPECT_FALSE(gesture->IsDragging());
  gesture->MoveOverBackground(skin::SelPlayerBackground, background, 2, 1);
  EXPECT_FALSE(gesture->BandMoved());
  gesture->ReleaseBackground(skin::SelPlayerBackground);
  EXPECT_EQ(gesture->State(), TGestureState::Idle);
  EXPECT_TRUE(document.Selection().empty()) << "a shake selects nothing; its click selects the background";

  const QRect both = document.ElementRect(First()).united(document.ElementRect(Second()));
  gesture->PressBackground(skin::SelPlayerBackground, background, TMouseButton::mbLeft, both.right() + 1, 0);
  gesture->MoveOverBackground(skin::SelPlayerBackground, background, document.ElementRect(Second()).x(), both.bottom());
  EXPECT_TRUE(gesture->BandMoved());
  gesture->ReleaseBackground(skin::SelPlayerBackground);
  EXPECT_EQ(document.Selection(), std::vector<int>{Second().Index});
  EXPECT_EQ(gesture->State(), TGestureState::Idle);
}

}  // namespace
