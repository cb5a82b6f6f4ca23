// What keeps the author's work: undo and redo, the caption with the skin's
// name and the unsaved-changes marker, the question before unsaved changes are
// lost or another file is replaced, and the shortcuts Ctrl+S and Ctrl+O.

#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

#include "editor/window/EditorWindow.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/ShownText.h"
#include "toolkit/WindowShortcut.h"

namespace {

const QString ProgramCaption = QStringLiteral("Velkar für Wellfang 1.4");

const QKeySequence UndoKey(Qt::CTRL | Qt::Key_Z);
const QKeySequence RedoKeys[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};

bool IsUndoKey(const QKeyEvent& key) { return QKeySequence(key.keyCombination()) == UndoKey; }
bool IsRedoKey(const QKeyEvent& key) {
  for (const QKeySequence& redo : RedoKeys)
    if (QKeySequence(key.keyCombination()) == redo) return true;
  return false;
}

// While the user has typed into a number field, the undo and redo keys undo
// the typing, as in any text field; otherwise they reach the window's history.
class TTypingUndo : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool undo = IsUndoKey(key) && edit->isUndoAvailable() && !edit->isReadOnly();
    const bool redo = IsRedoKey(key) && edit->isRedoAvailable() && !edit->isReadOnly();
    if (event->type() == QEvent::ShortcutOverride) {
      if (undo || redo) {
        event->accept();  // the field keeps the key
        return true;
      }
      if (IsUndoKey(key) || IsRedoKey(key)) {
        event->ignore();  // nothing typed: the window's shortcut acts
        return true;
      }
      return false;
    }
    if (undo) edit->undo();
    if (redo) edit->redo();
    return undo || redo;
  }
};

QString SkinName(const QString& file) { return QFileInfo(file).fileName(); }

}  // namespace

namespace editor {

void TEditorWindow::BindSafetyNet() {
  QUndoStack& stack = document_.UndoStack();
  connect(&stack, &QUndoStack::indexChanged, this, [this] { ShowHistory(); });
  connect(&stack, &QUndoStack::cleanChanged, this, [this] { ShowHistory(); });
  connect(&stack, &QUndoStack::undoTextChanged, this, [this] { ShowHistory(); });
  connect(&stack, &QUndoStack::redoTextChanged, this, [this] { ShowHistory(); });

  connect(Rueckgaengig, &QAbstractButton::clicked, this, [this] { vk::Guarded([this] { Undo(); }); });
  connect(Wiederholen, &QAbstractButton::clicked, this, [this] { vk::Guarded([this] { Redo(); }); });
  Rueckgaengig->setProperty("OnClick", QStringLiteral("RueckgaengigClick"));
  Wiederholen->setProperty("OnClick", QStringLiteral("WiederholenClick"));
  Rueckgaengig->setAccessibleDescription(QStringLiteral("Strg+Z"));
  Wiederholen->setAccessibleDescription(QStringLiteral("Strg+Umschalt+Z oder Strg+Y"));

  // Window-wide shortcuts: they act wherever the focus is in this window.
  const auto shortcut = [this](const QKeySequence& keys, std::function<void()> action) {
    vk::AddWindowShortcut(this, keys, std::move(action));
  };
  shortcut(UndoKey, [this] { Undo(); });
  for (const QKeySequence& redo : RedoKeys) shortcut(redo, [this] { Redo(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
    if (Speichern->isEnabled()) SaveOntoOpened();
  });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
    if (Open->isEnabled()) OpenClick(Open);
  });
  Open->setToolTip(Open->toolTip() + QStringLiteral(" (Strg+O)"));
  // The button always asks for a file; the shortcut saves onto the open skin.
  Speichern->setToolTip(Speichern->toolTip() +
                        QStringLiteral(" unter einem Namen, den Sie wählen. Strg+S speichert ohne Nachfrage in die "
                                       "geöffnete Datei."));

  auto* typing = new TTypingUndo(this);
  for (vk::TSpinEdit* field : {grossX, grossY, PositionX, PositionY}) field->Edit()->installEventFilter(typing);

  // A whole skin opened: its name in the caption, and saving and checking can start.
  connect(&document_, &TSkinDocument::Opened, this, [this] {
    Speichern->setEnabled(true);
    Pruefen->setEnabled(true);
    Transparent1->setEnabled(true);
    ShowSkinName();
  });
  connect(&document_, &TSkinDocument::FileChanged, this, [this] { ShowSkinName(); });
  ShowHistory();
}

void TEditorWindow::ShowHistory() {
  const QUndoStack& stack = document_.UndoStack();
  Rueckgaengig->setEnabled(stack.canUndo());
  Wiederholen->setEnabled(stack.canRedo());
  Rueckgaengig->setToolTip(stack.canUndo() ? QStringLiteral("Rückgängig: ") + stack.undoText()
                                           : QStringLiteral("Nichts rückgängig zu machen"));
  Wiederholen->setToolTip(stack.canRedo() ? QStringLiteral("Wiederholen: ") + stack.redoText()
                                          : QStringLiteral("Nichts zu wiederholen"));
  // Before a skin is open the caption has no place for the marker.
  if (windowTitle().contains(QStringLiteral("[*]"))) setWindowModified(!stack.isClean());
}

void TEditorWindow::ShowSkinName() {
  // "[*]" is where Qt shows the marker "*" while the skin has unsaved changes.
  setWindowTitle(SkinName(document_.SkinFile()) + QStringLiteral("[*] – ") + ProgramCaption);
  setAccessibleName(SkinName(document_.SkinFile()) + QStringLiteral(" – ") + ProgramCaption);
  ShowHistory();
}

void TEditorWindow::Undo() {
  if (!MayEdit()) return;
  document_.UndoStack().undo();
  // The step undone may lie where the page is not scrolled to.
  RevealSelection();
}

void TEditorWindow::Redo() {
  if (!MayEdit()) return;
  document_.UndoStack().redo();
  RevealSelection();
}

bool TEditorWindow::MayDiscardChanges() {
  if (!document_.IsOpen() || document_.UndoStack().isClean()) return true;
  const QString question = QStringLiteral("Der Skin „%1“ wurde geändert. Sollen die Änderungen gespeichert werden?")
                               .arg(SkinName(document_.SkinFile()));
  switch (Dialogs.AskSaveChanges(this, question)) {
    case vk::TChangesAnswer::Save:
      return SaveOntoOpened();
    case vk::TChangesAnswer::Discard:
      return true;
    case vk::TChangesAnswer::Cancel:
      return false;
  }
  return false;
}

bool TEditorWindow::SaveOntoOpened() {
  // Saving onto the skin's own file keeps every line the editor does not know.
  if (!document_.IsOpen()) return false;
  return SaveOnto(document_.SkinFile());
}

std::optional<QString> TEditorWindow::SaveTarget(const QString& chosen) {
  QString file = chosen;
  // The dialog lists only ".zrk" files; a skin saved without an extension
  // would vanish from it.
  if (!QFileInfo(file).fileName().contains(QLatin1Char('.'))) file += QStringLiteral(".zrk");
  const QFileInfo target(file);
  // A pipe, device or socket is never written: refused at once, not after the
  // question whether it may be replaced.
  if (target.exists() && !target.isDir() && !target.isFile()) {
    Dialogs.ShowError(this,
                      QStringLiteral("Der Skin %1 kann nicht gespeichert werden: das ist keine gewöhnliche Datei.")
                          .arg(vk::Quoted(target.fileName())));
    return std::nullopt;
  }
  const bool own = target.exists() && QFileInfo(document_.SkinFile()).exists() &&
                   target.canonicalFilePath() == QFileInfo(document_.SkinFile()).canonicalFilePath();
  if (target.exists() && !target.isDir() && !own) {
    const QString question =
        QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?").arg(target.fileName());
    if (!Dialogs.AskReplace(this, question)) return std::nullopt;
  }
  return file;
}

}  // namespace editor
