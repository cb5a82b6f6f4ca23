// Every control's events, bound to the handlers, one binder per family of
// controls: the buttons, the four fields, the element page images, the list
// panels, the previews, the fixed pictures, the history and the window's
// shortcuts, and what an author working beside an image program uses ("Neu",
// the skins opened last, "Im Bildprogramm öffnen", "Vorschau"). Each binding
// names the original design's handler on the control ("OnClick", "OnDblClick",
// "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnChange"), where a reader (and
// a test) finds it. The presses and moves of the player list's pictures and
// the arrangement actions are bound where their code lives (the gesture's GripPlayerList in
// editor/window/PageGesture.cpp, editor/window/SelectionActions.cpp).

#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "disk/ShownText.h"
#include "editor/files/RecentSkins.h"
#include "editor/views/ElementList.h"
#include "editor/views/PreviewMode.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/PageGesture.h"
#include "toolkit/ErrorBox.h"

namespace editor {
namespace {

// Names the original design's handler on the control.
void Name(QWidget* control, const char* event, const QString& handler) { control->setProperty(event, handler); }

// The keys of undo and redo, as the action table gives them.
bool IsKeyOf(TCommand command, const QKeyEvent& key) {
  return KeysOf(ActionRow(command)).contains(QKeySequence(key.keyCombination()));
}
bool IsUndoKey(const QKeyEvent& key) { return IsKeyOf(TCommand::Undo, key); }
bool IsRedoKey(const QKeyEvent& key) { return IsKeyOf(TCommand::Redo, key); }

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

// The one release handler of every draggable control.
const QString MouseUp = QStringLiteral("Image05pMouseUp");

}  // namespace

void TEditorWindow::BindClick(QAbstractButton* control, const char* handler, std::function<void(QWidget*)> run) {
  Name(control, "OnClick", QString::fromUtf8(handler));
  // Qt signals, guarded like the toolkit's events.
  connect(control, &QAbstractButton::clicked, this, [control, run] { vk::Guarded([&] { run(control); }); });
}

void TEditorWindow::BindControls() {
  BindButtons();
  BindFields();
  BindPageImages();
  BindListPanels();
  BindPreviews();
  BindFixedPictures();
}

void TEditorWindow::BindButtons() {
  using THandler = void (TEditorWindow::*)(QWidget*);
  const std::initializer_list<std::tuple<QAbstractButton*, const char*, THandler>> clicks{
      {Open, "OpenClick", &TEditorWindow::OpenClick},
      {Neu, "NeuClick", &TEditorWindow::NeuClick},
      {Speichern, "SpeichernClick", &TEditorWindow::SpeichernClick},
      {Pruefen, "PruefenClick", &TEditorWindow::PruefenClick},
      {Transparent1, "Transparent1Click", &TEditorWindow::Transparent1Click},
  };
  for (const auto& [control, handler, method] : clicks)
    BindClick(control, handler, [this, method](QWidget* sender) { (this->*method)(sender); });
}

void TEditorWindow::BindFields() {
  using THandler = void (TEditorWindow::*)(QWidget*);
  const std::initializer_list<std::tuple<TField, const char*, THandler>> changes{
      {TField::grossX, "grossXChange", &TEditorWindow::grossXChange},
      {TField::grossY, "grossYChange", &TEditorWindow::grossYChange},
      {TField::PositionX, "PositionXChange", &TEditorWindow::PositionXChange},
      {TField::PositionY, "PositionYChange", &TEditorWindow::PositionYChange},
  };
  auto* typing = new TTypingUndo(this);
  for (const auto& [field, handler, method] : changes) {
    vk::TSpinEdit* control = Field(field);
    Name(control, "OnChange", QString::fromUtf8(handler));
    control->OnChange = [this, method](QWidget* sender) { vk::Guarded([&] { (this->*method)(sender); }); };
    // With several selected, a field's arrows step each from its own value.
    control->OnStep = [this, field](int delta) {
      if (document_.Selection().size() < 2) return false;
      StepField(field, delta);
      return true;
    };
    control->Edit()->installEventFilter(typing);
  }
}

void TEditorWindow::BindPageImages() {
  // The element page images and the "Sender" labels, named after the lead image.
  for (const skin::SkinElement& element : skin::Elements) {
    const QString lead = QString::fromUtf8(element.LeadImageName());
    for (skin::Page page : skin::AllPages) {
      QWidget* control = PageImage(element, page);
      if (!control) continue;
      vk::TMouseEvents& events =
          element.IsLabel() ? static_cast<vk::TLabel*>(control)->Events() : static_cast<vk::TImage*>(control)->Events();
      const skin::SkinElement* row = &element;
      events.OnClick = [this, row](QWidget* sender) { ElementClick(*row, sender); };
      events.OnMouseDown = [this, row](QWidget* sender, vk::TMouseButton button, Qt::KeyboardModifiers shift, int x,
                                       int y) { ElementMouseDown(*row, sender, button, shift, x, y); };
      events.OnMouseMove = [this, row](QWidget* sender, Qt::KeyboardModifiers shift, int x, int y) {
        ElementMouseMove(*row, sender, shift, x, y);
      };
      events.OnMouseUp = [this](QWidget* sender, vk::TMouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        Image05pMouseUp(sender, button, shift, x, y);
      };
      Name(control, "OnClick", lead + QStringLiteral("Click"));
      Name(control, "OnMouseDown", lead + QStringLiteral("MouseDown"));
      Name(control, "OnMouseMove", lead + QStringLiteral("MouseMove"));
      Name(control, "OnMouseUp", MouseUp);
      // A right press selects; the context menu follows it.
      control->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(control, &QWidget::customContextMenuRequested, this,
              [this, control](QPoint at) { ShowContextMenu(control, at, std::nullopt); });
      // The copies of the label on Schedule and Description also select on a double-click.
      if (element.IsLabel() && page != skin::Page::Player) {
        events.OnDblClick = events.OnClick;
        Name(control, "OnDblClick", lead + QStringLiteral("Click"));
      }
    }
  }
}

void TEditorWindow::BindListPanels() {
  using TDown = void (TEditorWindow::*)(QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int);
  using TMove = void (TEditorWindow::*)(QWidget*, Qt::KeyboardModifiers, int, int);
  // ListSchedule and ListDescription share one geometry and one pair of handlers.
  const std::initializer_list<std::tuple<vk::TPanel*, const char*, TDown, TMove>> panels{
      {ListPlayer, "ListPlayer", &TEditorWindow::ListPlayerMouseDown, &TEditorWindow::ListPlayerMouseMove},
      {ListSchedule, "ListSchedule", &TEditorWindow::ListScheduleMouseDown, &TEditorWindow::ListScheduleMouseMove},
      {ListDescription, "ListSchedule", &TEditorWindow::ListScheduleMouseDown, &TEditorWindow::ListScheduleMouseMove},
  };
  for (const auto& [panel, handler, down, move] : panels) {
    panel->Events().OnMouseDown = [this, down](QWidget* s, vk::TMouseButton b, Qt::KeyboardModifiers k, int x, int y) {
      (this->*down)(s, b, k, x, y);
    };
    panel->Events().OnMouseMove = [this, move](QWidget* s, Qt::KeyboardModifiers k, int x, int y) {
      (this->*move)(s, k, x, y);
    };
    panel->Events().OnMouseUp = [this](QWidget* s, vk::TMouseButton b, Qt::KeyboardModifiers k, int x, int y) {
      Image05pMouseUp(s, b, k, x, y);
    };
    Name(panel, "OnMouseDown", QString::fromUtf8(handler) + QStringLiteral("MouseDown"));
    Name(panel, "OnMouseMove", QString::fromUtf8(handler) + QStringLiteral("MouseMove"));
    Name(panel, "OnMouseUp", MouseUp);
  }
  for (vk::TImage* image : PlayerListPictures()) {
    image->Events().OnClick = [this](QWidget* sender) { Image1Click(sender); };
    Name(image, "OnClick", QStringLiteral("Image1Click"));
  }
}

void TEditorWindow::BindPreviews() {
  for (skin::State state : skin::AllStates) {
    vk::TImage* preview = Preview(state);
    preview->Events().OnClick = [this, state](QWidget* sender) { PreviewClick(state, sender); };
    preview->Events().OnDblClick = [this, state](QWidget* sender) { PreviewDblClick(state, sender); };
    preview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(preview, &QWidget::customContextMenuRequested, this,
            [this, preview, state](QPoint at) { ShowContextMenu(preview, at, state); });
    Name(preview, "OnClick", preview->objectName() + QStringLiteral("Click"));
    Name(preview, "OnDblClick", preview->objectName() + QStringLiteral("DblClick"));
  }
}

void TEditorWindow::BindFixedPictures() {
  // The player view's pictures and the list images show; the page backgrounds select.
  for (const skin::FixedSlot& fixed : skin::FixedSlots) {
    vk::TImage* image = FixedImage(fixed.Slot);
    const int slot = fixed.Slot;
    const QString control = image->objectName();
    image->Events().OnDblClick = [this, slot](QWidget* sender) { FixedBitmapDblClick(slot, sender); };
    Name(image, "OnDblClick", control + QStringLiteral("DblClick"));
    // Replacing it, or opening it in the image program.
    image->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(image, &QWidget::customContextMenuRequested, this,
            [this, slot, image](QPoint at) { ShowFixedContextMenu(slot, image, at); });
    Name(image, "OnClick", control + QStringLiteral("Click"));
    if (fixed.Group == skin::FixedGroup::PageBackground) {
      const int selection = fixed.Selection;
      image->Events().OnClick = [this, selection](QWidget* sender) { PageBackgroundClick(selection, sender); };
      image->Events().OnMouseDown = [this, selection](QWidget* s, vk::TMouseButton b, Qt::KeyboardModifiers k, int x,
                                                      int y) { PageBackgroundMouseDown(selection, s, b, k, x, y); };
      image->Events().OnMouseMove = [this, selection](QWidget* s, Qt::KeyboardModifiers k, int x, int y) {
        PageBackgroundMouseMove(selection, s, k, x, y);
      };
      image->Events().OnMouseUp = [this, selection](QWidget* s, vk::TMouseButton b, Qt::KeyboardModifiers k, int x,
                                                    int y) { PageBackgroundMouseUp(selection, s, b, k, x, y); };
      Name(image, "OnMouseDown", control + QStringLiteral("MouseDown"));
      Name(image, "OnMouseMove", control + QStringLiteral("MouseMove"));
      Name(image, "OnMouseUp", control + QStringLiteral("MouseUp"));
    } else {
      image->Events().OnClick = [this, slot](QWidget* sender) { FixedBitmapClick(slot, sender); };
    }
  }
}

void TEditorWindow::EnableOnOpened() {
  // What works only on an open skin, enabled once one is: saving, checking,
  // the preview, "Transparent" and "Elemente". An opening that fails leaves
  // the skin before it open, so nothing disables them again (the preview mode
  // takes "Elemente" away for its time and gives it back as it found it).
  connect(&document_, &TSkinDocument::Opened, this, [this] {
    for (QWidget* control :
         {static_cast<QWidget*>(Speichern), static_cast<QWidget*>(Pruefen), static_cast<QWidget*>(Transparent1),
          static_cast<QWidget*>(Vorschau), static_cast<QWidget*>(elementList_)})
      control->setEnabled(true);
  });
}

void TEditorWindow::BindSafetyNet() {
  BindClick(Rueckgaengig, "RueckgaengigClick", [this](QWidget*) { Undo(); });
  BindClick(Wiederholen, "WiederholenClick", [this](QWidget*) { Redo(); });
  Rueckgaengig->setAccessibleDescription(QStringLiteral("Strg+Z"));
  Wiederholen->setAccessibleDescription(QStringLiteral("Strg+Umschalt+Z oder Strg+Y"));

  // The keys (undo, redo, Ctrl+S, Ctrl+O) are rows of the action table,
  // bound in editor/window/Commands.cpp.
  Open->setToolTip(Open->toolTip() + QStringLiteral(" (Strg+O)"));
  // The button always asks for a file; the shortcut saves onto the open skin.
  Speichern->setToolTip(Speichern->toolTip() +
                        QStringLiteral(" unter einem Namen, den Sie wählen. Strg+S speichert ohne Nachfrage in die "
                                       "geöffnete Datei."));
}

void TEditorWindow::BindBesideTheImageEditor() {
  // Ctrl+N, Ctrl+E and F5 are rows of the action table (editor/window/Commands.cpp).

  // The skins opened or saved last: "Öffnen"'s arrow and the open dialog read
  // the one list.
  recent_ = std::make_shared<TRecentSkins>();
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
  auto remember = [this] { recent_->Add(document_.SkinFile()); };
  connect(&document_, &TSkinDocument::Opened, this, remember);
  connect(&document_, &TSkinDocument::FileChanged, this, remember);
  Dialogs.RecentSkins = [recent = recent_] { return recent->Files(); };

  // "Vorschau": a skin must be open; F5 toggles it like the button.
  previewMode_ = new TPreviewMode(document_, *this, *this, *SelectionOutline, *StatusBar1, EditingControls(), this);
  Name(Vorschau, "OnClick", QStringLiteral("VorschauClick"));
  connect(Vorschau, &QAbstractButton::toggled, this, [this](bool on) {
    if (IsDragging()) gesture_->EndDrag();
    previewMode_->SetActive(on);
    DeaktiviertZeigen->setEnabled(on);
  });
  connect(DeaktiviertZeigen, &QAbstractButton::toggled, previewMode_, &TPreviewMode::SetShowDisabled);
}

}  // namespace editor
