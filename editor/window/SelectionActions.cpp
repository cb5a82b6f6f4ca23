// Acting on the selection as a whole: selecting every element of a page or
// none, aligning and distributing several, the rubber band on a page's
// background, and the context menu of page images and previews.

#include <QAction>
#include <QMenu>
#include <QRubberBand>
#include <algorithm>

#include "editor/document/Arrange.h"
#include "editor/window/EditorWindow.h"
#include "toolkit/ErrorBox.h"

namespace editor {

void TEditorWindow::BindSelectionActions() {
  for (const TArrangeAction& arrange : ArrangeActions) {
    auto* action = new QAction(QString::fromUtf8(arrange.Text), this);
    action->setObjectName(QStringLiteral("Arrange%1").arg(static_cast<int>(arrange.What)));
    action->setShortcut(QKeySequence(QString::fromUtf8(arrange.Shortcut)));
    action->setShortcutContext(Qt::WindowShortcut);
    const TArrange what = arrange.What;
    connect(action, &QAction::triggered, this, [this, what] { vk::Guarded([&] { Arrange(what); }); });
    addAction(action);
    arrangeActions_.push_back(action);
  }
  selectAll_ = new QAction(QStringLiteral("Alles auswählen"), this);
  selectAll_->setObjectName(QStringLiteral("SelectAll"));
  selectAll_->setShortcut(QKeySequence::SelectAll);
  selectAll_->setShortcutContext(Qt::WindowShortcut);
  connect(selectAll_, &QAction::triggered, this, [this] { SelectAllOnPage(); });
  addAction(selectAll_);
  auto* nothing = new QAction(QStringLiteral("Nichts auswählen"), this);
  nothing->setObjectName(QStringLiteral("SelectNothing"));
  nothing->setShortcut(QKeySequence(Qt::Key_Escape));
  nothing->setShortcutContext(Qt::WindowShortcut);
  connect(nothing, &QAction::triggered, this, [this] {
    if (MayEdit()) document_.SelectNothing();
  });
  addAction(nothing);
  ShowSelectionActions();
  connect(&document_, &TSkinDocument::SelectionChanged, this, [this] { ShowSelectionActions(); });
  // Ctrl+A works from the opening on, before anything is selected.
  connect(&document_, &TSkinDocument::Opened, this, [this] { ShowSelectionActions(); });
}

void TEditorWindow::ShowSelectionActions() {
  const int selected = static_cast<int>(document_.Selection().size());
  for (std::size_t i = 0; i < ArrangeActions.size(); ++i)
    arrangeActions_[i]->setEnabled(selected >= ArrangeActions[i].Least);
  selectAll_->setEnabled(document_.IsOpen());
}

void TEditorWindow::Arrange(TArrange what) {
  if (!MayEdit()) return;
  const std::vector<int> things = document_.Selection();
  std::vector<QRect> rects;
  for (int thing : things) rects.push_back(document_.ThingRect(thing));
  const std::optional<std::vector<QRect>> arranged = Arranged(what, rects);
  if (!arranged) return;
  std::vector<int> touched;
  for (int thing : things)
    for (int moved : GeometryThings(thing)) touched.push_back(moved);
  TDocumentPart before = Capture(document_, touched);
  for (std::size_t i = 0; i < things.size(); ++i) document_.SetThingRect(things[i], (*arranged)[i]);
  TDocumentPart after = CaptureLike(document_, before);
  if (after.SameSkin(before)) return;
  const auto action = std::find_if(ArrangeActions.begin(), ArrangeActions.end(),
                                   [&](const TArrangeAction& a) { return a.What == what; });
  document_.UndoStack().push(
      new TEditCommand(document_, QString::fromUtf8(action->Text), std::move(before), std::move(after), true));
}

void TEditorWindow::SelectAllOnPage() {
  if (!document_.IsOpen() || !MayEdit()) return;
  const int page = TabbedNotebook1->PageIndex();
  if (page < 0 || page > 2) return;
  std::vector<int> things;
  for (const skin::SkinElement& element : skin::Elements)
    if (element.HasPage(static_cast<skin::Page>(page))) things.push_back(element.Index);
  document_.SetSelection(things);
  document_.NameSelectionHint();
  RevealSelection();
}

void TEditorWindow::RevealSelection() {
  const int shown = TabbedNotebook1->PageIndex();
  if (!document_.HasSelection() || shown < 0 || shown >= TabbedNotebook1->PageCount()) return;
  QWidget* page = TabbedNotebook1->Page(shown);
  // The copy on the page in front; a thing that has none there stays unseen.
  for (QWidget* control : ThingControls(document_.Selected()))
    if (control->parentWidget() == page) return TabbedNotebook1->PageView(shown)->Reveal(control->geometry());
}

// ---- The rubber band: a drag from a free spot of a page ----

void TEditorWindow::PageBackgroundMouseDown(int selectionIndex, QWidget* Sender, vk::TMouseButton Button,
                                            Qt::KeyboardModifiers, int X, int Y) {
  bandMoved_ = false;
  if (Button != vk::TMouseButton::mbLeft) return;
  bandPage_ = selectionIndex;
  bandStart_ = Sender->mapToParent(QPoint(X, Y));
}

void TEditorWindow::PageBackgroundMouseMove(int selectionIndex, QWidget* Sender, Qt::KeyboardModifiers, int X, int Y) {
  if (bandPage_ != selectionIndex) return;
  const QPoint at = Sender->mapToParent(QPoint(X, Y));
  // A few pixels of shaking still make a click.
  if (!bandMoved_ && (at - bandStart_).manhattanLength() < 4) return;
  bandMoved_ = true;
  if (!rubberBand_) {
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, Sender->parentWidget());
    rubberBand_->setObjectName(QStringLiteral("RubberBand"));
    rubberBand_->setAccessibleName(QStringLiteral("Auswahlrechteck"));
  }
  if (rubberBand_->parentWidget() != Sender->parentWidget()) rubberBand_->setParent(Sender->parentWidget());
  rubberBand_->setGeometry(QRect(bandStart_, at).normalized());
  rubberBand_->show();
  rubberBand_->raise();
}

void TEditorWindow::PageBackgroundMouseUp(int selectionIndex, QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int,
                                          int) {
  if (bandPage_ != selectionIndex) return;
  bandPage_ = skin::NoSelection;
  if (!bandMoved_ || !rubberBand_) return;
  const QRect band = rubberBand_->geometry();
  rubberBand_->hide();
  // Every element of this page that the band touches, in the order of the catalogue.
  QWidget* page = PageBackground(selectionIndex)->parentWidget();
  std::vector<int> things;
  for (const skin::SkinElement& element : skin::Elements)
    for (QWidget* copy : PageImages(element))
      if (copy->parentWidget() == page) {
        const QRect rect = document_.ElementRect(element);
        const QRect touched = rect.isEmpty() ? QRect(rect.topLeft(), QSize(1, 1)) : rect;
        if (band.intersects(touched)) things.push_back(element.Index);
      }
  document_.SetSelection(things);
  document_.NameSelectionHint();
}

// ---- The context menu of a page image or a preview ----

void TEditorWindow::ShowContextMenu(QWidget* at, QPoint local, std::optional<skin::State> state) {
  EnsureContextMenu();
  contextMenu_->clear();
  // A page image's menu replaces its up bitmap, a preview's its own state.
  const skin::SkinElement* element = document_.SelectedElement();
  const skin::State replaced = state.value_or(skin::State::Up);
  QAction* replace = contextMenu_->addAction(QStringLiteral("Bild ersetzen …"));
  replace->setObjectName(QStringLiteral("ReplacePicture"));
  replace->setEnabled(element && element->SlotOf(replaced).has_value() && document_.Selection().size() == 1);
  connect(replace, &QAction::triggered, this, [this, replaced] { PreviewDblClick(replaced, Preview(replaced)); });
  const std::optional<int> slot = element ? element->SlotOf(replaced) : std::nullopt;
  AddImageProgramAction(slot);
  contextMenu_->addSeparator();
  for (QAction* action : arrangeActions_) contextMenu_->addAction(action);
  contextMenu_->addSeparator();
  contextMenu_->addAction(selectAll_);
  contextMenu_->popup(at->mapToGlobal(local));
}

void TEditorWindow::ShowFixedContextMenu(int slot, QWidget* at, QPoint local) {
  EnsureContextMenu();
  contextMenu_->clear();
  QAction* replace = contextMenu_->addAction(QStringLiteral("Bild ersetzen …"));
  replace->setObjectName(QStringLiteral("ReplacePicture"));
  replace->setEnabled(document_.IsOpen());
  connect(replace, &QAction::triggered, this, [this, slot, at] { FixedBitmapDblClick(slot, at); });
  AddImageProgramAction(slot);
  contextMenu_->popup(at->mapToGlobal(local));
}

void TEditorWindow::EnsureContextMenu() {
  if (contextMenu_) return;
  contextMenu_ = new QMenu(this);
  contextMenu_->setObjectName(QStringLiteral("Kontextmenue"));
  contextMenu_->setAccessibleName(QStringLiteral("Kontextmenü"));
}

void TEditorWindow::AddImageProgramAction(std::optional<int> slot) {
  QAction* open = contextMenu_->addAction(QStringLiteral("Im Bildprogramm öffnen"));
  open->setObjectName(QStringLiteral("OpenInImageProgram"));
  // The shortcut opens the selected element's up picture, as this entry does on a page.
  open->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
  open->setShortcutVisibleInContextMenu(true);
  open->setEnabled(slot.has_value() && document_.IsOpen() && document_.Selection().size() <= 1);
  if (slot)
    connect(open, &QAction::triggered, this, [this, file = document_.SlotFile(*slot)] { OpenInImageProgram(file); });
}

}  // namespace editor
