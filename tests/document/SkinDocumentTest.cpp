// The document's own rules, with no window: what SetThingRect lets a thing
// hold and which things it announces, and how the selection changes and says so.

#include <QSignalSpy>
#include <functional>
#include <utility>
#include <vector>

#include "OpenedDocument.h"
#include "skin/Geometry.h"

namespace documenttest {
namespace {

using editor::TSkinDocument;

// Every thing's rectangle, by selection index.
std::vector<QRect> AllRects(const TSkinDocument& document) {
  std::vector<QRect> rects;
  for (int thing = 0; thing < skin::SelectionIndexCount; ++thing) rects.push_back(document.ThingRect(thing));
  return rects;
}

std::vector<int> Announced(const QSignalSpy& spy) {
  std::vector<int> things;
  for (const QList<QVariant>& arguments : spy) things.push_back(arguments.at(0).toInt());
  return things;
}

class SkinDocument : public OpenedDocument {};

// A rectangle is brought into what a control can hold; a page background
// stays at its page's corner; the schedule lists take the player list's place
// along (keeping its own size), not the other way round. Exactly the things
// that changed are announced, each once, and nothing else changes.
TEST_F(SkinDocument, SetThingRectHoldsWhatAControlCanHoldAndAnnouncesWhatChanged) {
  const int element = ElementA();
  const QRect opened = Document.ThingRect(element);
  const QRect lists = Document.ThingRect(skin::SelScheduleLists);
  // At the lists' place, as opened, but lower than they are, so that it shows
  // the player list keeps its own size.
  const QRect player(lists.topLeft(), lists.size() - QSize(0, 17));
  const QRect movedLists = lists.translated(7, -5);
  struct Row {
    const char* What;
    int Thing;
    QRect Asked;
    std::vector<std::pair<int, QRect>> Changed;  // in the order announced
  };
  const Row rows[] = {
      {"an element within bounds", element, QRect(10, 20, 30, 40), {{element, QRect(10, 20, 30, 40)}}},
      {"a size beyond a widget's and one below 0",
       element,
       QRect(5, 6, skin::MaxControlSize + 1, -3),
       {{element, QRect(5, 6, skin::MaxControlSize, 0)}}},
      {"places beyond reach on either side",
       element,
       QRect(skin::MaxPlace + 5, -skin::MaxPlace - 5, 10, 10),
       {{element, QRect(skin::MaxPlace, -skin::MaxPlace, 10, 10)}}},
      {"a page background keeps its page's corner",
       skin::SelScheduleBackground,
       QRect(30, 40, 500, 300),
       {{skin::SelScheduleBackground, QRect(0, 0, 500, 300)}}},
      {"the schedule lists take the player list along",
       skin::SelScheduleLists,
       movedLists,
       {{skin::SelScheduleLists, movedLists}, {skin::SelPlayerList, QRect(movedLists.topLeft(), player.size())}}},
      {"the player list moves alone",
       skin::SelPlayerList,
       player.translated(3, 3),
       {{skin::SelPlayerList, player.translated(3, 3)}}},
      {"the same rectangle again", element, opened, {}},
      {"1 has no place", 1, QRect(1, 2, 3, 4), {}},
      {"50 has no place", 50, QRect(1, 2, 3, 4), {}},
      {"nothing past the last thing", skin::SelectionIndexCount, QRect(1, 2, 3, 4), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    Reopen();
    Document.SetThingRect(skin::SelPlayerList, player);
    std::vector<QRect> expected = AllRects(Document);
    std::vector<int> things;
    for (const auto& [thing, rect] : row.Changed) {
      expected[static_cast<std::size_t>(thing)] = rect;
      things.push_back(thing);
    }
    QSignalSpy changed(&Document, &TSkinDocument::GeometryChanged);
    Document.SetThingRect(row.Thing, row.Asked);
    EXPECT_EQ(AllRects(Document), expected);
    EXPECT_EQ(Announced(changed), things);
  }

  // A player list moved away alone comes back to the schedule lists' place
  // when they are set, even at their own place: only it is announced.
  Document.SetThingRect(skin::SelPlayerList, player.translated(3, 3));
  QSignalSpy changed(&Document, &TSkinDocument::GeometryChanged);
  Document.SetThingRect(skin::SelScheduleLists, lists);
  EXPECT_EQ(Document.ThingRect(skin::SelPlayerList), QRect(lists.topLeft(), player.size()));
  EXPECT_EQ(Announced(changed), std::vector<int>{skin::SelPlayerList});
}

// The selection is a list in the order given, without what has no place and
// without repeats. SelectionChanged comes once for each change and never for
// a call that leaves the selection as it was. The previews' element is the
// first selected element with pictures, kept while other things are selected,
// until Escape (SelectNothing) lets go of it.
TEST_F(SkinDocument, SelectionChangesAreAnnouncedOnceAndOnlyWhenSomethingChanges) {
  const int a = ElementA(), b = ElementB(), label = Label();
  ASSERT_NE(label, skin::NoSelection);
  QSignalSpy changed(&Document, &TSkinDocument::SelectionChanged);
  struct Step {
    const char* What;
    std::function<void()> Do;
    std::vector<int> Selection;
    bool Announced;
    int Previewed;  // the previews' element after the step
  };
  const Step steps[] = {
      {"SetSelection keeps the order given",
       [&] {
         Document.SetSelection({b, a});
       },
       {b, a},
       true,
       b},
      {"the same again",
       [&] {
         Document.SetSelection({b, a});
       },
       {b, a},
       false,
       b},
      {"the same things in another order",
       [&] {
         Document.SetSelection({a, b});
       },
       {a, b},
       true,
       a},
      {"no place (1, 50, none, past the last) and repeats are left out",
       [&] {
         Document.SetSelection({1, a, 50, a, skin::NoSelection, skin::SelectionIndexCount, b, b});
       },
       {a, b},
       false,
       a},
      {"SelectOnly", [&] { Document.SelectOnly(skin::SelScheduleLists); }, {skin::SelScheduleLists}, true, a},
      {"SelectOnly what alone is selected",
       [&] { Document.SelectOnly(skin::SelScheduleLists); },
       {skin::SelScheduleLists},
       false,
       a},
      {"a label has no pictures to preview", [&] { Document.SelectOnly(label); }, {label}, true, a},
      {"SelectOnly what has no place selects nothing", [&] { Document.SelectOnly(1); }, {}, true, a},
      {"ClearSelection with nothing selected", [&] { Document.ClearSelection(); }, {}, false, a},
      {"SelectOnly an element", [&] { Document.SelectOnly(b); }, {b}, true, b},
      {"ClearSelection", [&] { Document.ClearSelection(); }, {}, true, b},
      {"SelectNothing lets go of the previews' element",
       [&] { Document.SelectNothing(); },
       {},
       true,
       skin::NoSelection},
      {"SelectNothing again", [&] { Document.SelectNothing(); }, {}, false, skin::NoSelection},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.What);
    changed.clear();
    step.Do();
    EXPECT_EQ(Document.Selection(), step.Selection);
    EXPECT_EQ(Document.Selected(), step.Selection.empty() ? skin::NoSelection : step.Selection.front());
    EXPECT_EQ(changed.size(), step.Announced ? 1 : 0);
    const skin::SkinElement* previewed = Document.PreviewElement();
    EXPECT_EQ(previewed ? previewed->Index : skin::NoSelection, step.Previewed);
  }
}

}  // namespace
}  // namespace documenttest
