// What an author working beside an image program needs: "Neu", the skins opened
// last under "Öffnen"'s arrow, "Im Bildprogramm öffnen" (Ctrl+E) and the
// preview mode "Vorschau" (F5).

#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <functional>

#include "editor/window/EditorWindow.h"
#include "editor/window/PageGesture.h"
#include "editor/views/ElementList.h"
#include "editor/views/PreviewMode.h"
#include "editor/files/RecentSkins.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/ShownText.h"
#include "toolkit/WindowShortcut.h"

namespace editor {

bool TEditorWindow::Previewing() const { return previewMode_ && previewMode_->IsActive(); }

std::vector<QWidget*> TEditorWindow::EditingControls() const {
  return {grossX, grossY, PositionX, PositionY, Rueckgaengig, Wiederholen, elementList_};
}

void TEditorWindow::BindBesideTheImageEditor() {
  const auto shortcut = [this](const QKeySequence& keys, std::function<void()> action) {
    vk::AddWindowShortcut(this, keys, std::move(action));
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
    if (Neu->isEnabled()) NeuClick(Neu);
  });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { OpenSelectedInImageProgram(); });

  // The skins opened or saved last.
  recent_ = std::make_unique<TRecentSkins>();
  recentMenu_ = new QMenu(QStringLiteral("Zuletzt geöffnet"), this);
  recentMenu_->setObjectName(QStringLiteral("RecentMenu"));
  recentMenu_->setAccessibleName(QStringLiteral("Zuletzt geöffnet"));
  OpenRecent->setMenu(recentMenu_);
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] {
    recentMenu_->clear();
    const QStringList files = recent_->Files();
    if (files.isEmpty()) recentMenu_->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    for (const QString& file : files) {
      // The name first, the folder after it; a file that is gone is greyed.
      QAction* action = recentMenu_->addAction(
          vk::Shortened(QFileInfo(file).fileName() + QStringLiteral(" — ") + QFileInfo(file).absolutePath()));
      action->setData(file);
      action->setToolTip(vk::Shortened(file));
      action->setEnabled(QFileInfo(file).isFile());
      connect(action, &QAction::triggered, this, [this, file] { vk::Guarded([&] { OpenSkinFile(file); }); });
    }
  });
  auto remember = [this] { Dialogs.RecentSkins = recent_->Add(document_.SkinFile()); };
  connect(&document_, &TSkinDocument::Opened, this, remember);
  connect(&document_, &TSkinDocument::FileChanged, this, remember);
  Dialogs.RecentSkins = recent_->Files();

  // "Vorschau": a skin must be open; F5 toggles it like the button.
  previewMode_ = new TPreviewMode(*this);
  Vorschau->setProperty("OnClick", QStringLiteral("VorschauClick"));
  connect(Vorschau, &QAbstractButton::toggled, this, [this](bool on) {
    if (IsDragging()) gesture_->EndDrag();
    previewMode_->SetActive(on);
    DeaktiviertZeigen->setEnabled(on);
  });
  connect(DeaktiviertZeigen, &QAbstractButton::toggled, previewMode_, &TPreviewMode::SetShowDisabled);
  shortcut(QKeySequence(Qt::Key_F5), [this] {
    if (Vorschau->isEnabled()) Vorschau->toggle();
  });
  connect(&document_, &TSkinDocument::Opened, this, [this] { Vorschau->setEnabled(true); });
}

}  // namespace editor
