// The menu bar and the one table of actions it is made of: no key given twice,
// every key the README names there, every row bound and in its menu, every
// entry enabled exactly when its command can act, and what each entry does.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/Info.h"
#include "app/Unit1.h"
#include "editor/views/PageZoom.h"
#include "editor/views/SidePanels.h"
#include "editor/window/ActionTable.h"
#include "editor/window/WindowActions.h"
#include "support/ScriptedDialogs.h"
#include "tests/support/DemoSkinIn.h"
#include "toolkit/FindControl.h"

namespace {

using editor::TCommand;

QString KeyText(const QKeySequence& keys) { return keys.toString(QKeySequence::PortableText); }

TEST(ActionTable, NoTwoActionsShareAKey) {
  std::map<QString, QString> owner;
  for (const editor::TActionRow& row : editor::ActionRows())
    for (const QKeySequence& keys : editor::KeysOf(row)) {
      EXPECT_FALSE(keys.isEmpty()) << row.Name;
      const auto [at, added] = owner.emplace(KeyText(keys), QString::fromUtf8(row.Name));
      EXPECT_TRUE(added) << KeyText(keys).toStdString() << ": " << row.Name << " and " << at->second.toStdString();
    }
}

// The table's keys are read as Qt reads their portable form: every row's, and
// forms a row may come to hold, those read without Qt's parser and those left to it.
TEST(ActionTable, KeysAreReadAsQtReadsThePortableForm) {
  std::vector<const char*> forms{
      "Ctrl+Shift+Alt+Z", "Meta+Left", "Shift+F12", "Alt+Escape", "F1",          "Ctrl++", "+",       "Ctrl+=",
      "Ctrl+-",           "Ctrl+0",    "Ctrl+F13",  "Ctrl+F0",    "Ctrl+PgDown", "Ctrl+a", "Hyper+X", "Ctrl+"};
  for (const editor::TActionRow& row : editor::ActionRows())
    for (const char* key : row.Keys)
      if (key) forms.push_back(key);
  for (const char* form : forms) {
    const editor::TActionRow row{TCommand::New, "ActionTry", "Try", {form, nullptr}, "", editor::TMenu::None};
    EXPECT_EQ(editor::KeysOf(row),
              QList<QKeySequence>{QKeySequence(QString::fromUtf8(form), QKeySequence::PortableText)})
        << form;
  }
}

// The README's key combinations ("Ctrl+Shift+Left", "F5", "Ctrl++"), each
// written as the table writes it.
QStringList KeysTheReadmeNames() {
  QFile readme(QStringLiteral(VELKAR_README));
  EXPECT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(readme.readAll());
  static const QRegularExpression combination(
      QStringLiteral("\\b((?:(?:Ctrl|Shift|Alt)\\+)+(?:[A-Z0-9](?![a-z])|F\\d{1,2}|Left|Right|Up|Down|Escape|\\+|-|=)|"
                     "F\\d{1,2}\\b)"));
  QStringList keys;
  for (const QRegularExpressionMatch& match : combination.globalMatch(text)) keys << match.captured(1);
  keys.removeDuplicates();
  return keys;
}

TEST(ActionTable, EveryKeyTheReadmeNamesIsAnActionsKey) {
  QStringList known;
  for (const editor::TActionRow& row : editor::ActionRows())
    for (const QKeySequence& keys : editor::KeysOf(row)) known << KeyText(keys);
  // And the keys that act in one side panel.
  for (const editor::TPanelKeyRow& row : editor::PanelKeyRows())
    known << KeyText(QKeySequence(QString::fromUtf8(row.Keys), QKeySequence::PortableText));
  const QStringList named = KeysTheReadmeNames();
  // The guide's keys of the menu bar, the undo history, the zoom and the arrangements at least.
  for (const char* key : {"Ctrl+S", "Ctrl+Shift+Z", "Ctrl++", "Ctrl+Alt+H", "F5", "F10"})
    EXPECT_TRUE(named.contains(QString::fromUtf8(key))) << key;
  for (const QString& key : named) {
    // Written as Qt writes it: "Ctrl+Esc" is the README's "Ctrl+Escape".
    const QString written = KeyText(QKeySequence(key, QKeySequence::PortableText));
    EXPECT_TRUE(known.contains(written)) << key.toStdString();
  }
}

// The states a window goes through, for the table of enabled entries.
enum TState : unsigned {
  Closed = 1,      // no skin open
  Opened = 2,      // the demo skin open, nothing selected
  One = 4,         // one element selected
  Three = 8,       // three elements selected
  Edited = 16,     // one selected, a step to undo
  Undone = 32,     // that step undone: a step to redo
  Previewing = 64  // "Vorschau" on, after the edit
};
constexpr unsigned All = Closed | Opened | One | Three | Edited | Undone | Previewing;
constexpr unsigned AnySkin = All & ~Closed;
constexpr unsigned Editable = AnySkin & ~Previewing;
const std::vector<std::pair<TState, const char*>> States{
    {Closed, "no skin"},       {Opened, "opened"},        {One, "one selected"},         {Three, "three selected"},
    {Edited, "after an edit"}, {Undone, "after an undo"}, {Previewing, "in the preview"}};

class MenuBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    skin = testing_support::WriteDemoSkinIn(dir.filePath(QStringLiteral("skin")));
    form = std::make_unique<TForm1>(dialogs);
    form->setGeometry(0, 0, 1400, 900);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void Open() {
    dialogs.Skins.push_back(skin);
    vk::Control<QPushButton>(*form, "Open")->click();
    QApplication::processEvents();
    ASSERT_TRUE(form->Document().IsOpen());
  }
  QAction* Action(TCommand command) const { return form->Action(command); }
  // Brings the window into `state` from the one before it in States.
  void Enter(TState state) {
    editor::TSkinDocument& document = form->Document();
    switch (state) {
      case Closed:
        break;
      case Opened:
        Open();
        break;
      case One:
        document.SetSelection({9});
        break;
      case Three:
        document.SetSelection({9, 10, 11});
        break;
      case Edited:
        document.SetSelection({9});
        form->WriteField(editor::TField::PositionX, 300);
        break;
      case Undone:
        form->Undo();
        break;
      case Previewing:
        form->Redo();
        vk::Control<QPushButton>(*form, "Vorschau")->click();
        break;
    }
    QApplication::processEvents();
  }

  QTemporaryDir dir;
  QString skin;
  testing_support::TScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

TEST_F(MenuBar, EveryRowIsBoundAndStandsInItsMenuWithItsKey) {
  QMenuBar* bar = form->MenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->y(), 0);
  EXPECT_EQ(form->DesignArea()->y(), bar->height());
  QStringList titles;
  for (QAction* menu : bar->actions()) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{"&Datei", "&Bearbeiten", "&Anordnen", "An&sicht", "&Hilfe"}));
  for (editor::TMenu place : editor::MenuBarMenus) {
    QStringList expected;
    for (const editor::TActionRow& row : editor::ActionRows())
      if (row.Menu == place) expected << QString::fromUtf8(row.Name);
    QStringList shown;
    for (QAction* entry : form->Actions().Menu(place)->actions())
      if (!entry->isSeparator()) shown << entry->objectName();
    EXPECT_EQ(shown, expected);
  }
  for (const editor::TActionRow& row : editor::ActionRows()) {
    SCOPED_TRACE(row.Name);
    EXPECT_TRUE(form->Actions().IsBound(row.Command));
    EXPECT_EQ(Action(row.Command)->shortcuts(), editor::KeysOf(row));
    EXPECT_EQ(Action(row.Command)->text(), QString::fromUtf8(row.Text));
  }
  // "Zuletzt geöffnet" is the list of "Öffnen"'s arrow.
  EXPECT_EQ(Action(TCommand::RecentSkins)->menu(), form->RecentMenu());
}

// A key reaches one thing only: no two of the window's actions and shortcuts
// answer the same key.
TEST_F(MenuBar, NoKeyOfTheWindowHasTwoMeanings) {
  Open();
  std::map<QString, QString> owner;
  const auto claim = [&](const QKeySequence& keys, const QString& who) {
    const auto [at, added] = owner.emplace(KeyText(keys), who);
    EXPECT_TRUE(added) << KeyText(keys).toStdString() << ": " << who.toStdString() << " and "
                       << at->second.toStdString();
  };
  for (QAction* action : form->actions())
    for (const QKeySequence& keys : action->shortcuts()) claim(keys, action->objectName());
  for (QShortcut* shortcut : form->findChildren<QShortcut*>())
    if (shortcut->context() != Qt::WidgetShortcut) claim(shortcut->key(), shortcut->objectName());
  EXPECT_GE(owner.size(), 25u) << "every key of the table was looked at";
}

TEST_F(MenuBar, EachEntryIsEnabledExactlyWhenItsCommandCanAct) {
  const std::vector<std::pair<TCommand, unsigned>> table{
      {TCommand::New, All},
      {TCommand::Open, All},
      {TCommand::RecentSkins, All},
      {TCommand::Save, AnySkin},
      {TCommand::SaveAs, AnySkin},
      {TCommand::Reload, Editable},
      {TCommand::ExportPicture, AnySkin},
      {TCommand::Check, AnySkin},
      {TCommand::Quit, All},
      {TCommand::Undo, Edited},
      {TCommand::Redo, Undone},
      {TCommand::ReplacePicture, One | Edited | Undone},
      {TCommand::OpenInImageProgram, One | Three | Edited | Undone | Previewing},
      {TCommand::SelectAll, Editable},
      {TCommand::CopyElement, One | Three | Edited | Undone},
      {TCommand::PasteSize, 0},  // nothing copied yet
      {TCommand::PastePlace, 0},
      {TCommand::PastePictures, 0},
      {TCommand::LockSelection, One | Three | Edited | Undone},
      {TCommand::HideSelection, One | Three | Edited | Undone},
      {TCommand::SelectNothing, Editable},
      {TCommand::Snap, All},
      {TCommand::ArrangeLefts, Three},
      {TCommand::ArrangeHorizontalCentres, Three},
      {TCommand::ArrangeRights, Three},
      {TCommand::ArrangeTops, Three},
      {TCommand::ArrangeVerticalCentres, Three},
      {TCommand::ArrangeBottoms, Three},
      {TCommand::DistributeHorizontally, Three},
      {TCommand::DistributeVertically, Three},
      {TCommand::SameWidth, Three},
      {TCommand::SameHeight, Three},
      {TCommand::ZoomIn, All},
      {TCommand::ZoomOut, All},  // 100 % goes down to 50 %
      {TCommand::Zoom25, All},
      {TCommand::Zoom50, All},
      {TCommand::Zoom100, All},
      {TCommand::Zoom200, All},
      {TCommand::Zoom300, All},
      {TCommand::Zoom400, All},
      {TCommand::FitPage, All},
      {TCommand::ShowGrid, All},
      {TCommand::Preview, AnySkin},
      {TCommand::ShowDisabled, Previewing},
      {TCommand::Transparent, AnySkin},
      {TCommand::ShowElements, All},
      {TCommand::ShowProperties, All},
      {TCommand::ShowSkinText, All},
      {TCommand::ShowProblems, All},
      {TCommand::Manual, All},
      {TCommand::Shortcuts, All},
      {TCommand::About, All},
      {TCommand::OpenMenuBar, All},
  };
  std::set<TCommand> covered;
  for (const auto& [command, enabled] : table) covered.insert(command);
  for (const editor::TActionRow& row : editor::ActionRows())
    EXPECT_TRUE(covered.count(row.Command)) << row.Name << " has no row in this table";
  for (const auto& [state, what] : States) {
    SCOPED_TRACE(what);
    Enter(state);
    for (const auto& [command, enabled] : table)
      EXPECT_EQ(Action(command)->isEnabled(), (enabled & state) != 0) << editor::ActionRow(command).Name;
    // The menus agree as they open.
    for (editor::TMenu place : editor::MenuBarMenus) emit form->Actions().Menu(place)->aboutToShow();
    for (const auto& [command, enabled] : table)
      EXPECT_EQ(Action(command)->isEnabled(), (enabled & state) != 0) << editor::ActionRow(command).Name;
  }
  // The checked entries show their controls.
  EXPECT_TRUE(Action(TCommand::Preview)->isChecked());
  EXPECT_TRUE(Action(TCommand::Zoom100)->isChecked());
  EXPECT_FALSE(Action(TCommand::Zoom200)->isChecked());
  EXPECT_TRUE(Action(TCommand::Snap)->isChecked());
}

// What each entry does, triggered from its menu.
TEST_F(MenuBar, EachEntryRunsItsCommand) {
  Open();
  form->SetTemplateFolder(dir.filePath(QStringLiteral("skin")));
  editor::TSkinDocument& document = form->Document();
  const auto trigger = [&](TCommand command) {
    QAction* action = Action(command);
    ASSERT_TRUE(action->isEnabled()) << editor::ActionRow(command).Name;
    action->trigger();
    QApplication::processEvents();
  };
  trigger(TCommand::New);
  EXPECT_EQ(dialogs.NewSkins.Asked, 1);
  trigger(TCommand::Open);
  EXPECT_EQ(dialogs.Skins.Asked, 2);
  trigger(TCommand::SaveAs);
  EXPECT_EQ(dialogs.Saves.Asked, 1);

  trigger(TCommand::SelectAll);
  EXPECT_GE(document.Selection().size(), 20u);
  trigger(TCommand::SelectNothing);
  EXPECT_TRUE(document.Selection().empty());

  document.SetSelection({9, 10, 11});
  trigger(TCommand::ArrangeTops);
  EXPECT_EQ(document.ThingRect(10).y(), document.ThingRect(9).y());
  EXPECT_EQ(document.UndoStack().count(), 1);
  EXPECT_EQ(document.UndoStack().undoText(), QStringLiteral("Obere Kanten ausrichten"));
  trigger(TCommand::Undo);
  EXPECT_EQ(document.UndoStack().index(), 0);
  trigger(TCommand::Redo);
  EXPECT_EQ(document.UndoStack().index(), 1);
  // Ctrl+S onto the open skin, without a dialog.
  trigger(TCommand::Save);
  EXPECT_EQ(dialogs.Saves.Asked, 1);
  EXPECT_TRUE(document.UndoStack().isClean());

  document.SetSelection({9});
  trigger(TCommand::ReplacePicture);
  EXPECT_EQ(dialogs.Pictures.Asked, 1);
  // A page background's picture, as its double-click replaces it; the label "Sender" has none.
  document.SetSelection({skin::SelPlayerBackground});
  trigger(TCommand::ReplacePicture);
  EXPECT_EQ(dialogs.Pictures.Asked, 2);
  document.SetSelection({skin::ElementByImageName("Image25p")->Index});
  QApplication::processEvents();
  EXPECT_FALSE(Action(TCommand::ReplacePicture)->isEnabled());
  EXPECT_FALSE(Action(TCommand::OpenInImageProgram)->isEnabled());
  document.SetSelection({9});
  trigger(TCommand::OpenInImageProgram);
  EXPECT_EQ(dialogs.OpenedWithDesktop, QStringList{document.SlotFile(skin::ElementByIndex(9)->FirstSlot)});

  auto* snap = vk::Control<QCheckBox>(*form, "Einrasten");
  trigger(TCommand::Snap);
  EXPECT_FALSE(snap->isChecked());
  EXPECT_FALSE(Action(TCommand::Snap)->isChecked());

  const auto zoom = [&] { return form->findChild<editor::TPageZoom*>(QStringLiteral("PageZoom"))->Zoom(); };
  trigger(TCommand::ZoomIn);
  EXPECT_EQ(zoom(), 2);
  trigger(TCommand::Zoom400);
  EXPECT_EQ(zoom(), 4);
  EXPECT_FALSE(Action(TCommand::ZoomIn)->isEnabled());
  trigger(TCommand::ZoomOut);
  EXPECT_EQ(zoom(), 3);
  trigger(TCommand::Zoom100);
  EXPECT_EQ(zoom(), 1);

  trigger(TCommand::Transparent);
  EXPECT_TRUE(vk::Control<QCheckBox>(*form, "Transparent1")->isChecked());
  trigger(TCommand::Preview);
  EXPECT_TRUE(form->Previewing());
  trigger(TCommand::ShowDisabled);
  EXPECT_TRUE(vk::Control<QCheckBox>(*form, "DeaktiviertZeigen")->isChecked());
  trigger(TCommand::Preview);
  EXPECT_FALSE(form->Previewing());

  trigger(TCommand::Check);
  EXPECT_NE(form->CheckDialog(), nullptr);
  trigger(TCommand::About);
  ASSERT_FALSE(dialogs.Shown.empty());
  EXPECT_EQ(dialogs.Shown.back(), form->AboutDialog());

  // "Neu laden": the file as it is on disk now.
  document.SetSelection({9});
  form->WriteField(editor::TField::PositionX, 333);
  dialogs.ChangesAnswers.push_back(vk::TChangesAnswer::Discard);
  trigger(TCommand::Reload);
  EXPECT_NE(document.ThingRect(9).x(), 333);
  EXPECT_TRUE(document.UndoStack().isClean());
  EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();

  trigger(TCommand::Quit);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MenuBar, F10OpensTheFirstMenuAndAltItsLetter) {
  QTest::keyClick(form.get(), Qt::Key_F10);
  QApplication::processEvents();
  QMenu* file = form->Actions().Menu(editor::TMenu::File);
  EXPECT_EQ(form->MenuBar()->activeAction(), file->menuAction());
  EXPECT_TRUE(file->isVisible());
  file->close();
  QApplication::processEvents();
  // "An&sicht": Alt+S.
  QTest::keyClick(form.get(), Qt::Key_S, Qt::AltModifier);
  QApplication::processEvents();
  QMenu* view = form->Actions().Menu(editor::TMenu::View);
  EXPECT_TRUE(view->isVisible());
  view->close();
}

// The keys that moved into the table still act from anywhere in the window.
TEST_F(MenuBar, TheKeysActFromTheWindow) {
  Open();
  editor::TSkinDocument& document = form->Document();
  document.SetSelection({9, 10, 11});
  form->Pages()[0]->setFocus();
  QTest::keyClick(form.get(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(document.UndoStack().count(), 1);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(document.UndoStack().index(), 0);
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_TRUE(document.Selection().empty());
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(dialogs.Saves.Asked, 1);
}

}  // namespace
