// "Eigenschaften" through its widgets: values typed into the table become one
// undo step each, saved in place of the one line they change.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>

#include "PanelsFixture.h"
#include "editor/files/Recovery.h"
#include "editor/views/LiveCheck.h"
#include "tests/support/FileBytes.h"

namespace panelstest {
namespace {

struct EditCase {
  const char* Name;
  std::vector<const char*> Selected;  // element sections; none for nothing selected
  int Group;
  const char* Key;
  const char* Typed;
  const char* Step;
  int Lines;  // how many lines the save changes, each to Key=Typed
};

TEST_F(PanelsTest, ValuesTypedAreSavedInPlaceOfTheirLineAndUndone) {
  const EditCase cases[] = {
      {"element key", {"btn_exit"}, 0, "font_color_up", "123456", "font_color_up von btn_exit ändern", 1},
      {"dlg_main", {}, 0, "bmp_offset1", "7", "bmp_offset1 von dlg_main ändern", 1},
      {"player_view", {}, 1, "color_axis", "255", "color_axis von player_view ändern", 1},
      {"unknown key", {"btn_exit"}, 0, "farbe_extra", "neu", "farbe_extra von btn_exit ändern", 1},
      {"several", {"btn_exit", "btn_minimize"}, 0, "font", "Arial", "font von 2 Elementen ändern", 2},
  };
  // A save of the skin as opened writes it byte for byte.
  EXPECT_EQ(SavedNow(), testing_support::ReadBytes(SkinFile()));
  QTest::keyClick(form.get(), Qt::Key_F4);
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Select(c.Selected);
    const std::string before = SavedNow();
    const int steps = form->Document().UndoStack().index();
    TypeValue(Row(QString::fromUtf8(c.Key), c.Group), QString::fromUtf8(c.Typed));
    ASSERT_EQ(form->Document().UndoStack().index(), steps + 1);
    EXPECT_EQ(form->Document().UndoStack().text(steps), QString::fromUtf8(c.Step));
    EXPECT_EQ(Row(QString::fromUtf8(c.Key), c.Group)->text(1), QString::fromUtf8(c.Typed));
    const auto changed = DifferingLines(before, SavedNow());
    ASSERT_EQ(changed.size(), static_cast<std::size_t>(c.Lines));
    for (const auto& [was, is] : changed) {
      EXPECT_EQ(is, std::string(c.Key) + "=" + c.Typed);
      EXPECT_EQ(was.substr(0, was.find('=')), c.Key);
    }
    form->Undo();
    QApplication::processEvents();
    EXPECT_EQ(SavedNow(), before);
    form->Redo();
    form->Undo();
  }
}

TEST_F(PanelsTest, F4ShowsThePanelWithTheKeyboardInIt) {
  ASSERT_FALSE(Properties()->isVisible());
  QTest::keyClick(form.get(), Qt::Key_F4);
  EXPECT_TRUE(Properties()->isVisible());
  EXPECT_TRUE(Table()->hasFocus());
  // Again: it stays.
  QTest::keyClick(Table(), Qt::Key_F4);
  EXPECT_TRUE(Properties()->isVisible());
  // Hidden by its action, the key brings it back.
  form->SidePanels()->ToggleAction(Properties())->setChecked(false);
  EXPECT_FALSE(Properties()->isVisible());
  QTest::keyClick(form.get(), Qt::Key_F4);
  EXPECT_TRUE(Properties()->isVisible());
}

TEST_F(PanelsTest, WithNothingSelectedTheSkinsSectionsAreGrouped) {
  form->SidePanels()->ShowPanel(Properties());
  Select({});
  ASSERT_EQ(Properties()->Groups().size(), 4u);
  const char* names[] = {"dlg_main", "player_view", "schedule_list", "description_list"};
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(Properties()->Groups()[static_cast<std::size_t>(g)].front(), names[g]);
    EXPECT_EQ(Table()->topLevelItem(g)->text(0), QString::fromUtf8(names[g]));
  }
  // Keys in file order: the first of dlg_main is position_m.
  EXPECT_EQ(Table()->topLevelItem(0)->child(0)->text(0), QStringLiteral("position_m"));
}

TEST_F(PanelsTest, ComputedKeysAreShownAsSavedAndNotEdited) {
  form->SidePanels()->ShowPanel(Properties());
  Select({"btn_exit"});
  const QRect rect = form->Document().ThingRect(form->Document().Selected());
  QTreeWidgetItem* position = Row(QStringLiteral("position"));
  ASSERT_TRUE(position);
  EXPECT_EQ(position->text(1), QStringLiteral("%1,%2, 0, 0").arg(rect.x()).arg(rect.y()));
  Table()->setCurrentItem(position);
  EXPECT_TRUE(Properties()->Hint()->text().contains(QStringLiteral("„Position“")));
  const QPoint at(Table()->header()->sectionPosition(1) + 20, Table()->visualItemRect(position).center().y());
  QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
  // A drag or a field moves it; the row follows.
  form->Document().SetThingRect(form->Document().Selected(), rect.translated(5, 0));
  EXPECT_EQ(Row(QStringLiteral("position"))->text(1), QStringLiteral("%1,%2, 0, 0").arg(rect.x() + 5).arg(rect.y()));
}

TEST_F(PanelsTest, EscapeCancelsTheTypedValue) {
  form->SidePanels()->ShowPanel(Properties());
  Select({"btn_exit"});
  const QString was = Row(QStringLiteral("font"))->text(1);
  TypeValue(Row(QStringLiteral("font")), QStringLiteral("Verworfen"), Qt::Key_Escape);
  EXPECT_EQ(form->Document().UndoStack().count(), 0);
  EXPECT_EQ(Row(QStringLiteral("font"))->text(1), was);
}

TEST_F(PanelsTest, AKeyIsAddedAndRemovedAsOneStepEach) {
  form->SidePanels()->ShowPanel(Properties());
  Select({"btn_exit"});
  const std::string before = SavedNow();
  QTest::keyClicks(Properties()->NewKey(), QStringLiteral("neu_schluessel = 5"));
  QTest::keyClick(Properties()->NewKey(), Qt::Key_Return);
  ASSERT_EQ(form->Document().UndoStack().count(), 1);
  EXPECT_EQ(form->Document().UndoStack().text(0), QStringLiteral("Schlüssel neu_schluessel zu btn_exit hinzufügen"));
  const auto added = DifferingLines(before, SavedNow());
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added.front(), std::make_pair(std::string(), std::string("neu_schluessel=5")));

  // A key the save writes cannot go (it would come back with its default).
  Table()->setCurrentItem(Row(QStringLiteral("font")));
  EXPECT_FALSE(Properties()->RemoveAction()->isEnabled());
  Table()->setCurrentItem(Row(QStringLiteral("neu_schluessel")));
  ASSERT_TRUE(Properties()->RemoveAction()->isEnabled());
  Table()->setFocus();
  QTest::keyClick(Table(), Qt::Key_Delete);
  ASSERT_EQ(form->Document().UndoStack().count(), 2);
  EXPECT_EQ(form->Document().UndoStack().text(1), QStringLiteral("Schlüssel neu_schluessel aus btn_exit entfernen"));
  EXPECT_EQ(SavedNow(), before);

  // A key the section has already is not added twice.
  QTest::keyClicks(Properties()->NewKey(), QStringLiteral("FONT=x"));
  QTest::keyClick(Properties()->NewKey(), Qt::Key_Return);
  EXPECT_EQ(form->Document().UndoStack().count(), 2);
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors.front().contains(QStringLiteral("hat den Schlüssel font schon")));
}

TEST_F(PanelsTest, AValueTheCheckFlagsIsMarkedWithTheChecksWords) {
  form->SidePanels()->ShowPanel(Properties());
  Select({"btn_exit"});
  const skin::SkinElement* exit = form->Document().SelectedElement();
  ASSERT_TRUE(exit);
  form->Document().SetSlot(exit->FirstSlot + 1, form->Document().SkinDir() + "fehlt.bmp");
  editor::TLiveCheck* check = form->SidePanels()->LiveCheck();
  ASSERT_TRUE(check->WaitForFindings(10000));
  QString words;
  for (const check::TFinding& finding : check->Findings())
    if (finding.Section == "btn_exit" && finding.Key == "bitmap_do") words = finding.Text;
  ASSERT_FALSE(words.isEmpty());
  Table()->setCurrentItem(Row(QStringLiteral("bitmap_do")));
  EXPECT_TRUE(Properties()->Hint()->text().contains(words)) << Properties()->Hint()->text().toStdString();
  EXPECT_FALSE(Row(QStringLiteral("bitmap_do"))->icon(1).isNull());
  EXPECT_TRUE(Row(QStringLiteral("bitmap_up"))->icon(1).isNull());
}

TEST_F(PanelsTest, ASaveOntoTheSkinChangesOnlyTheEditedLine) {
  const std::string opened = testing_support::ReadBytes(SkinFile());
  form->SidePanels()->ShowPanel(Properties());
  Select({"btn_exit"});
  TypeValue(Row(QStringLiteral("mouseover")), QStringLiteral("7"));
  ASSERT_TRUE(form->SaveOntoOpened());
  const auto changed = DifferingLines(opened, testing_support::ReadBytes(SkinFile()));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front().second, "mouseover=7");
  // The saved skin is the open one: the value stands, the history is clean.
  EXPECT_TRUE(form->Document().UndoStack().isClean());
  EXPECT_EQ(Row(QStringLiteral("mouseover"))->text(1), QStringLiteral("7"));
}

}  // namespace
}  // namespace panelstest

namespace panelstest {
namespace {

TEST_F(PanelsTest, AValueEditedComesBackWithItsRecoveryCopy) {
  form->SidePanels()->ShowPanel(Properties());
  Select({"btn_exit"});
  TypeValue(Row(QStringLiteral("farbe_extra")), QStringLiteral("gerettet"));
  const editor::TRecoveryCopy copy = editor::RecoveryCopyOf(form->Document());
  testing_support::TScriptedDialogs otherDialogs;
  TForm1 other(otherDialogs);
  ASSERT_TRUE(other.RestoreCopy(copy));
  EXPECT_EQ(other.Document().SkinIni()->ReadString("btn_exit", "farbe_extra", ""), "gerettet");
  // One step, which takes the value back.
  other.Undo();
  EXPECT_EQ(other.Document().SkinIni()->ReadString("btn_exit", "farbe_extra", ""), "alt");
}

}  // namespace
}  // namespace panelstest

namespace panelstest {
namespace {

TEST_F(PanelsTest, F2EditsTheCurrentValue) {
  form->SidePanels()->ShowPanel(Properties());
  Select({"btn_exit"});
  Table()->setCurrentItem(Row(QStringLiteral("font")));
  Table()->setFocus();
  QTest::keyClick(Table(), Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Tahoma,8,1"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(form->Document().SkinIni()->ReadString("btn_exit", "font", ""), "Tahoma,8,1");
  EXPECT_EQ(form->Document().UndoStack().count(), 1);
}

}  // namespace
}  // namespace panelstest
