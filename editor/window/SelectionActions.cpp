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
    : document_(document), window_(window), side_(std::move(side)) {
  for (const TArrangeAction& arrange : ArrangeActions) {
    const TArrange what = arrange.What;
    const int least = arrange.Least;
    actions.Bind(CommandOf(what),
                 {[this, what] { Arrange(what); },
                  [this, least] { return !side_.Busy() && static_cast<int>(document_.Selection().size()) >= least; },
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
               {[this] { document_.SelectNothing(); }, [this] { return document_.IsOpen() && !side_.Busy(); }, {}});
  for (auto signal : {&TSkinDocument::SelectionChanged, &TSkinDocument::Opened})
    connect(&document_, signal, &actions, &TWindowActions::Refresh);
}

void TSelectionActions::Arrange(TArrange what) {
  if (side_.Busy()) return;
  const std::vector<int> things = document_.Selection();
  std::vector<QRect> rects;
  for (int thing : things) rects.push_back(document_.ThingRect(thing));
  const std::optional<std::vector<QRect>> arranged = Arranged(what, rects);
  if (!arranged) return;
  PushEdit(document_, PlainText(ActionRow(CommandOf(what)).Text), things, {}, [&] {
    for (std::size_t i = 0; i < things.size(); ++i) document_.SetThingRect(things[i], (*arranged)[i]);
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
  replace->setEnabled(element && element->SlotOf(replaced).has_value() && document_.Selection().size() == 1);
  connect(replace, &QAction::triggered, this, [this, replaced] { side_.ReplaceState(replaced); });
  const std::optional<int> slot = element ? element->SlotOf(replaced) : std::nullopt;
  AddImageProgramAction(slot);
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
