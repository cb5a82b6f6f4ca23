/*
 * Maps a selection index to the widgets that a size or position write has to reach, and changes
 * one coordinate of a widget at a time. SizeTargets and PositionTargets try the index as an
 * element first, then as a list panel or, for sizes, a background. An index that neither fits
 * gives an empty vector, so a loop over the result writes nothing.
 */
#include "editor/SelectionTargets.h"

#include "app/Unit1.h"

namespace editor {

std::vector<QWidget*> SizeTargets(const TForm1& form, int selectionIndex) {
  if (const skin::SkinElement* element = skin::ElementByIndex(selectionIndex)) return form.PageImages(*element);
  switch (selectionIndex) {
    case skin::SelPlayerBackground:
    case skin::SelScheduleBackground:
    case skin::SelDescriptionBackground:
      return {form.PageBackground(selectionIndex)};
    case skin::SelScheduleLists:
      return {form.ListPanel(skin::Page::Schedule), form.ListPanel(skin::Page::Description)};
    case skin::SelPlayerList:
      return {form.ListPanel(skin::Page::Player)};
    default:
      return {};
  }
}

// Differs from SizeTargets in two cases: the schedule lists also take ListPlayer along, and a
// background falls to the default, so it has no position targets.
std::vector<QWidget*> PositionTargets(const TForm1& form, int selectionIndex) {
  if (const skin::SkinElement* element = skin::ElementByIndex(selectionIndex)) return form.PageImages(*element);
  switch (selectionIndex) {
    case skin::SelScheduleLists:
      return {form.ListPanel(skin::Page::Player), form.ListPanel(skin::Page::Schedule),
              form.ListPanel(skin::Page::Description)};
    case skin::SelPlayerList:
      return {form.ListPanel(skin::Page::Player)};
    default:
      return {};
  }
}

// Qt keeps a widget's size when it moves and its place when it resizes, which is
// what the classic toolkit's Left/Top/Width/Height setters do.
void SetLeft(QWidget* control, int v) { control->move(v, control->y()); }
void SetTop(QWidget* control, int v) { control->move(control->x(), v); }
void SetWidth(QWidget* control, int v) { control->resize(v, control->height()); }
void SetHeight(QWidget* control, int v) { control->resize(control->width(), v); }

}  // namespace editor
