// The commands of placing precisely, made by the selection actions: each a
// QAction of the window with its German name and shortcut, so that a menu
// built from them and the shortcut always agree.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "editor/window/SelectionActions.h"

#include "editor/document/PushEdit.h"
#include "toolkit/ErrorBox.h"

namespace editor {

QAction* TSelectionActions::AddCommand(TCommand command, std::function<void()> run, std::function<bool()> canAct,
                                       std::function<bool()> checked) {
  actions_.Bind(command, {std::move(run), std::move(canAct), std::move(checked)});
  QAction* action = actions_.Action(command);
  action->setShortcutVisibleInContextMenu(true);
  placingCommands_.push_back(action);
  return action;
}

QAction* TSelectionActions::Command(const QString& objectName) const {
  for (QAction* action : placingCommands_)
    if (action->objectName() == objectName) return action;
  return nullptr;
}

namespace {

// The selected elements (not lists or backgrounds), in the order selected.
std::vector<int> SelectedElements(const TSkinDocument& document) {
  std::vector<int> elements;
  for (int thing : document.Selection())
    if (skin::ElementByIndex(thing)) elements.push_back(thing);
  return elements;
}

// Whether every one of `things` is marked (and there is one).
bool AllMarked(const std::vector<int>& things, const std::set<int>& marked) {
  return !things.empty() && std::all_of(things.begin(), things.end(), [&](int t) { return marked.count(t) > 0; });
}

}  // namespace

void TSelectionActions::MakePlacingCommands() {
  AddCommand(TCommand::FitPage,
             [this] {
               if (side_.FitPage) side_.FitPage();
             },
             {});
  // Locking and hiding are the author's working state, not edits of the skin:
  // allowed in the middle of nothing but the preview, and never an undo step.
  TWorkingState& working = document_.Working();
  const auto anyElement = [this] { return !side_.Busy() && !SelectedElements(document_).empty(); };
  QAction* lock = AddCommand(
      TCommand::LockSelection,
      [this] {
        const std::vector<int> elements = SelectedElements(document_);
        if (side_.Busy() || elements.empty()) return;
        document_.Working().SetLocked(elements, !AllMarked(elements, document_.Working().Locked()));
      },
      anyElement);
  QAction* hide = AddCommand(
      TCommand::HideSelection,
      [this] {
        const std::vector<int> elements = SelectedElements(document_);
        if (side_.Busy() || elements.empty()) return;
        document_.Working().SetHidden(elements, !AllMarked(elements, document_.Working().Hidden()));
      },
      anyElement);
  // Named for what they do to the selection now.
  const auto name = [this, lock, hide] {
    const std::vector<int> elements = SelectedElements(document_);
    lock->setText(AllMarked(elements, document_.Working().Locked()) ? QStringLiteral("Ent&sperren")
                                                                    : QStringLiteral("&Sperren"));
    hide->setText(AllMarked(elements, document_.Working().Hidden()) ? QStringLiteral("Ein&blenden")
                                                                    : QStringLiteral("Aus&blenden"));
    actions_.Refresh();
  };
  connect(&document_, &TSkinDocument::SelectionChanged, this, name);
  connect(&working, &TWorkingState::LocksChanged, this, name);
  connect(&working, &TWorkingState::HiddenChanged, this, name);
  name();

  // The grid, on and off; its step is set beside its switch.
  AddCommand(
      TCommand::ShowGrid, [this] { document_.Working().SetGridOn(!document_.Working().GridOn()); }, {},
      [this] { return document_.Working().GridOn(); });
  connect(&working, &TWorkingState::GridChanged, &actions_, &TWindowActions::Refresh);

  // Copy and paste of an element's size, place and pictures: nothing is made
  // or deleted, so cutting and deleting have no command.
  AddCommand(
      TCommand::CopyElement, [this] { Copy(); }, anyElement);
  const auto pasteable = [this] {
    return !side_.Busy() && copied_.has_value() && !SelectedElements(document_).empty();
  };
  AddCommand(
      TCommand::PasteSize, [this] { Paste(TPaste::Size); }, pasteable);
  AddCommand(
      TCommand::PastePlace, [this] { Paste(TPaste::Place); }, pasteable);
  AddCommand(
      TCommand::PastePictures, [this] { Paste(TPaste::Pictures); }, pasteable);
  connect(this, &TSelectionActions::CopiedChanged, &actions_, &TWindowActions::Refresh);
  // Another skin's pictures are not this one's.
  connect(&document_, &TSkinDocument::Opened, this, [this] {
    if (std::exchange(openedFile_, document_.SkinFile()) != document_.SkinFile()) copied_.reset();
    emit CopiedChanged();
  });
}

QString CopiedLine(const QString& section, const QRect& rect) {
  return QStringLiteral("%1 %2,%3 %4×%5").arg(section).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

void TSelectionActions::Copy() {
  const std::vector<int> elements = SelectedElements(document_);
  if (elements.empty() || side_.Busy()) return;
  const skin::SkinElement& element = *skin::ElementByIndex(elements.front());
  TCopied copied{document_.ElementRect(element), {}};
  for (skin::State state : skin::AllStates)
    if (const std::optional<int> slot = element.SlotOf(state))
      copied.Pictures.emplace_back(state, document_.Slot(*slot));
  copied_ = std::move(copied);
  QGuiApplication::clipboard()->setText(CopiedLine(QString::fromUtf8(element.Section), copied_->Rect));
  emit CopiedChanged();
}

void TSelectionActions::Paste(TPaste what) {
  if (!copied_ || side_.Busy()) return;
  // A locked element takes nothing.
  const std::vector<int> targets = document_.Working().Unlocked(SelectedElements(document_));
  if (targets.empty()) return;
  const TCopied copied = *copied_;
  std::vector<int> slotNumbers;
  if (what == TPaste::Pictures)
    for (int thing : targets)
      for (const auto& [state, value] : copied.Pictures)
        if (const std::optional<int> slot = skin::ElementByIndex(thing)->SlotOf(state)) slotNumbers.push_back(*slot);
  static const char* const texts[] = {"Größe einfügen", "Position einfügen", "Bilder einfügen"};
  const QString text = QString::fromUtf8(texts[static_cast<int>(what)]);
  PushEdit(document_, text, what == TPaste::Pictures ? std::vector<int>{} : targets, slotNumbers, [&] {
    for (int thing : targets) {
      const QRect rect = document_.ThingRect(thing);
      if (what == TPaste::Size) document_.SetThingRect(thing, QRect(rect.topLeft(), copied.Rect.size()));
      if (what == TPaste::Place) document_.SetThingRect(thing, QRect(copied.Rect.topLeft(), rect.size()));
      if (what != TPaste::Pictures) continue;
      // The states the target has, from the copied element's same states.
      for (const auto& [state, value] : copied.Pictures)
        if (const std::optional<int> slot = skin::ElementByIndex(thing)->SlotOf(state)) document_.SetSlot(*slot, value);
    }
  });
}

void TSelectionActions::ShowListContextMenu(QWidget* at, QPoint local) {
  EnsureContextMenu();
  contextMenu_->clear();
  AddPlacingEntries(contextMenu_);
  contextMenu_->popup(at->mapToGlobal(local));
}

void TSelectionActions::AddPlacingEntries(QMenu* menu) {
  // The window's own actions, so that a menu entry and its key always agree.
  actions_.Refresh();
  menu->addSeparator();
  for (TCommand command : {TCommand::CopyElement, TCommand::PasteSize, TCommand::PastePlace, TCommand::PastePictures})
    menu->addAction(actions_.Action(command));
  menu->addSeparator();
  for (TCommand command : {TCommand::LockSelection, TCommand::HideSelection}) menu->addAction(actions_.Action(command));
}

}  // namespace editor
