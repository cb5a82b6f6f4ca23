#include "editor/views/HistoryViews.h"

#include <QFileInfo>

namespace editor {
namespace {

const QString ProgramCaption = QStringLiteral("Velkar für Wellfang 1.4");

QString SkinName(const QString& file) { return QFileInfo(file).fileName(); }

}  // namespace

THistoryViews::THistoryViews(const TSkinDocument& document, QWidget& window, QAbstractButton& undo,
                             QAbstractButton& redo)
    : QObject(&window), document_(document), window_(window), undo_(undo), redo_(redo) {
  window.setWindowTitle(ProgramCaption);
  window.setAccessibleName(ProgramCaption);
  const QUndoStack& stack = document.UndoStack();
  connect(&stack, &QUndoStack::indexChanged, this, [this] { ShowHistory(); });
  connect(&stack, &QUndoStack::cleanChanged, this, [this] { ShowHistory(); });
  connect(&stack, &QUndoStack::undoTextChanged, this, [this] { ShowHistory(); });
  connect(&stack, &QUndoStack::redoTextChanged, this, [this] { ShowHistory(); });
  connect(&document, &TSkinDocument::Opened, this, [this] { ShowSkinName(); });
  connect(&document, &TSkinDocument::FileChanged, this, [this] { ShowSkinName(); });
  ShowHistory();
}

void THistoryViews::ShowHistory() {
  const QUndoStack& stack = document_.UndoStack();
  undo_.setEnabled(stack.canUndo());
  redo_.setEnabled(stack.canRedo());
  undo_.setToolTip(stack.canUndo() ? QStringLiteral("Rückgängig: ") + stack.undoText()
                                   : QStringLiteral("Nichts rückgängig zu machen"));
  redo_.setToolTip(stack.canRedo() ? QStringLiteral("Wiederholen: ") + stack.redoText()
                                   : QStringLiteral("Nichts zu wiederholen"));
  // Before a skin is open the caption has no place for the marker.
  if (window_.windowTitle().contains(QStringLiteral("[*]"))) window_.setWindowModified(!stack.isClean());
}

void THistoryViews::ShowSkinName() {
  // "[*]" is where Qt shows the marker "*" while the skin has unsaved changes.
  window_.setWindowTitle(SkinName(document_.SkinFile()) + QStringLiteral("[*] – ") + ProgramCaption);
  window_.setAccessibleName(SkinName(document_.SkinFile()) + QStringLiteral(" – ") + ProgramCaption);
  ShowHistory();
}

}  // namespace editor
