#include "editor/window/SelectionActions.h"

#include "editor/document/PushEdit.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

#include "editor/document/DocumentCommands.h"
#include "toolkit/ErrorBox.h"

namespace editor {

namespace {

constexpr std::array<std::pair<TArrange, TCommand>, 10> ArrangeCommands{{
    {TArrange::Lefts, TCommand::ArrangeLefts},
    {TArrange::HorizontalCentres, TCommand::ArrangeHorizontalCentres},
    {TArrange::Rights, TCommand::ArrangeRights},
    {TArrange::Tops, TCommand::ArrangeTops},
    {TArrange::VerticalCentres, TCommand::ArrangeVerticalCentres},
    {TArrange::Bottoms, TCommand::ArrangeBottoms},
    {TArrange::DistributeHorizontally, TCommand::DistributeHorizontally},
    {TArrange::DistributeVertically, TCommand::DistributeVertically},
    {TArrange::SameWidth, TCommand::SameWidth},
    {TArrange::SameHeight, TCommand::SameHeight},
}};

}  // namespace

TCommand TSelectionActions::CommandOf(TArrange what) {
  for (const auto& [arrange, command] : ArrangeCommands)
    if (arrange == what) return command;
  return TCommand::ArrangeLefts;
}

TSelectionActions::TSelectionActions(TSkinDocument& document, QWidget* window, TWindowSide side,
                                     TWindowActions& actions)
    : document_(document), window_(window), side_(std::move(side)), actions_(actions) {
  for (const TArrangeAction& arrange : ArrangeActions) {
    const TArrange what = arrange.What;
    const int least = arrange.Least;
    // A selected guide along the alignment counts as one of the things.
    actions.Bind(CommandOf(what), {[this, what] { Arrange(what); },
                                   [this, what, least] {
                                     const int selected = static_cast<int>(document_.Selection().size());
                                     return !side_.Busy() && selected + (GuideReference(what) ? 1 : 0) >= least;
                                   },
                                   {}});
    arrangeActions_.push_back(actions.Action(CommandOf(what)));
  }
  // Ctrl+A works from the opening on, before anything is selected, on an element page.
  actions.Bind(TCommand::SelectAll, {[this] { SelectAllOnPage(); },
                                     [this] {
                                       const int page = side_.ShownPage();
                                       return document_.IsOpen() && !side_.Busy() && page >= 0 && page <= 2;
                                     },
                                     {}});
  selectAll_ = actions.Action(TCommand::SelectAll);
  actions.Bind(TCommand::SelectNothing,
               {[this] {
                  document_.SelectNothing();
                  document_.Working().SelectGuide(-1);  // and the guide chosen for the alignments
                },
                [this] { return document_.IsOpen() && !side_.Busy(); },
                {}});
  MakePlacingCommands();
  for (auto signal : {&TSkinDocument::SelectionChanged, &TSkinDocument::Opened})
    connect(&document_, signal, &actions, &TWindowActions::Refresh);
  connect(&document_.Working(), &TWorkingState::GuidesChanged, &actions, &TWindowActions::Refresh);
}

std::optional<QRect> TSelectionActions::GuideReference(TArrange what) const {
  const TGuide* guide = document_.Working().Selected();
  if (!guide || guide->Page != side_.ShownPage()) return std::nullopt;
  const bool across = what == TArrange::Lefts || what == TArrange::HorizontalCentres || what == TArrange::Rights;
  const bool down = what == TArrange::Tops || what == TArrange::VerticalCentres || what == TArrange::Bottoms;
  if (guide->Vertical && across) return QRect(guide->At, 0, 0, 1);
  if (!guide->Vertical && down) return QRect(0, guide->At, 1, 0);
  return std::nullopt;
}

void TSelectionActions::Arrange(TArrange what) {
  if (side_.Busy()) return;
  const std::vector<int> things = document_.Selection();
  std::vector<QRect> rects;
  // A selected guide of the page in front is the reference of an alignment
  // along it: a line of no width (or height) where the guide stands.
  const std::optional<QRect> guide = GuideReference(what);
  if (guide) rects.push_back(*guide);
  for (int thing : things) rects.push_back(document_.ThingRect(thing));
  std::optional<std::vector<QRect>> arranged = Arranged(what, rects);
  if (!arranged) return;
  if (guide) arranged->erase(arranged->begin());
  // A locked element stays where it is (it may still be the reference).
  PushEdit(document_, PlainText(ActionRow(CommandOf(what)).Text), document_.Working().Unlocked(things), {}, [&] {
    for (std::size_t i = 0; i < things.size(); ++i)
      if (!document_.Working().IsLocked(things[i])) document_.SetThingRect(things[i], (*arranged)[i]);
  });
}

void TSelectionActions::SelectAllOnPage() {
  if (!document_.IsOpen() || side_.Busy()) return;
  const int page = side_.ShownPage();
  if (page < 0 || page > 2) return;
  std::vector<int> things;
  for (const skin::SkinElement& element : skin::Elements)
    if (element.HasPage(static_cast<skin::Page>(page))) things.push_back(element.Index);
  document_.SetSelection(things);
  document_.NameSelectionHint();
  side_.RevealSelection();
}

// ---- The context menus ----

void TSelectionActions::ShowContextMenu(QWidget* at, QPoint local, std::optional<skin::State> state) {
  EnsureContextMenu();
  contextMenu_->clear();
  // A page image's menu replaces its up bitmap, a preview's its own state.
  const skin::SkinElement* element = document_.SelectedElement();
  const skin::State replaced = state.value_or(skin::State::Up);
  QAction* replace = contextMenu_->addAction(QStringLiteral("Bild ersetzen …"));
  replace->setObjectName(QStringLiteral("ReplacePicture"));
  replace->setEnabled(element && element->SlotOf(replaced).has_value() && document_.Selection().size() == 1 &&
                      !document_.Working().IsLocked(element->Index));
  connect(replace, &QAction::triggered, this, [this, replaced] { side_.ReplaceState(replaced); });
  const std::optional<int> slot = element ? element->SlotOf(replaced) : std::nullopt;
  AddImageProgramAction(slot);
  AddPlacingEntries(contextMenu_);
  contextMenu_->addSeparator();
  for (QAction* action : arrangeActions_) contextMenu_->addAction(action);
  contextMenu_->addSeparator();
  contextMenu_->addAction(selectAll_);
  contextMenu_->popup(at->mapToGlobal(local));
}

void TSelectionActions::ShowFixedContextMenu(int slot, QWidget* at, QPoint local) {
  EnsureContextMenu();
  contextMenu_->clear();
  QAction* replace = contextMenu_->addAction(QStringLiteral("Bild ersetzen …"));
  replace->setObjectName(QStringLiteral("ReplacePicture"));
  replace->setEnabled(document_.IsOpen());
  connect(replace, &QAction::triggered, this, [this, slot, at] { side_.ReplaceFixed(slot, at); });
  AddImageProgramAction(slot);
  contextMenu_->popup(at->mapToGlobal(local));
}

void TSelectionActions::EnsureContextMenu() {
  if (contextMenu_) return;
  contextMenu_ = new QMenu(window_);
  contextMenu_->setObjectName(QStringLiteral("Kontextmenue"));
  contextMenu_->setAccessibleName(QStringLiteral("Kontextmenü"));
}

void TSelectionActions::AddImageProgramAction(std::optional<int> slot) {
  QAction* open = contextMenu_->addAction(QStringLiteral("Im Bildprogramm öffnen"));
  open->setObjectName(QStringLiteral("OpenInImageProgram"));
  // The shortcut opens the selected element's up picture, as this entry does on a page.
  open->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
  open->setShortcutVisibleInContextMenu(true);
  open->setEnabled(slot.has_value() && document_.IsOpen() && document_.Selection().size() <= 1);
  if (slot)
    connect(open, &QAction::triggered, this,
            [this, file = document_.SlotFile(*slot)] { side_.OpenInImageProgram(file); });
}

}  // namespace editor
