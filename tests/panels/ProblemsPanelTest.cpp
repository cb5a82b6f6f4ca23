// "Probleme" through its widgets: the live check's findings after each edit,
// a double-click that selects, the level filter, and the quick fixes.

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>

#include <QTextBlock>
#include "PanelsFixture.h"
#include "editor/views/LiveCheck.h"
#include "editor/views/ProblemsPanel.h"
#include "editor/views/SkinTextPanel.h"
#include "skin/Catalogue.h"
#include "skin/SkinPaths.h"
#include "tests/support/Bitmaps.h"

namespace panelstest {
namespace {

class ProblemsTest : public PanelsTest {
 protected:
  editor::TProblemsPanel* Panel() const { return form->SidePanels()->Problems(); }
  editor::TLiveCheck* Check() const { return form->SidePanels()->LiveCheck(); }
  const skin::SkinElement& Exit() const {
    for (const skin::SkinElement& e : skin::Elements)
      if (e.Section == std::string_view("btn_exit")) return e;
    return skin::Elements.front();
  }
  // The row of the first finding of `rule` about `section`, or nullptr.
  QTreeWidgetItem* RowOf(check::Rule rule, const QString& section) const {
    for (int row = 0; row < Panel()->List()->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = Panel()->List()->topLevelItem(row);
      Panel()->List()->setCurrentItem(item);
      const check::TFinding* finding = Panel()->Current();
      if (finding && finding->Id == rule && finding->Section == section) return item;
    }
    return nullptr;
  }
  void Checked() {
    ASSERT_TRUE(Check()->WaitForFindings(10000));
    QApplication::processEvents();
  }
};

TEST_F(ProblemsTest, AnEditShowsItsFindingWhichADoubleClickSelects) {
  QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Panel()->isVisible());
  EXPECT_TRUE(Panel()->List()->hasFocus());
  Checked();
  ASSERT_FALSE(RowOf(check::Rule::OutsidePage, "btn_exit"));
  // The check runs again by itself once the edit is made.
  form->Document().SetThingRect(Exit().Index, QRect(5000, 5000, 20, 20));
  EXPECT_TRUE(Check()->Pending());
  Checked();
  QTreeWidgetItem* row = RowOf(check::Rule::OutsidePage, "btn_exit");
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->text(1).isEmpty());  // its line
  form->Document().ClearSelection();
  Panel()->List()->scrollToItem(row);
  const QPoint at(10, Panel()->List()->visualItemRect(row).center().y());
  QTest::mouseClick(Panel()->List()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(Panel()->List()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(form->Document().Selected(), Exit().Index);
  // Enter does the same.
  form->Document().ClearSelection();
  Panel()->List()->setCurrentItem(row);
  Panel()->List()->setFocus();
  QTest::keyClick(Panel()->List(), Qt::Key_Return);
  EXPECT_EQ(form->Document().Selected(), Exit().Index);

  // Filtered to errors, the warning goes.
  Panel()->LevelFilter()->setCurrentIndex(1);
  EXPECT_TRUE(row->isHidden());
  Panel()->LevelFilter()->setCurrentIndex(0);
  EXPECT_FALSE(row->isHidden());
}

// The panels make their widgets when first shown: what was found before then
// is listed, and every widget made late has a name.
TEST_F(ProblemsTest, FindingsMadeBeforeThePanelWasFirstShownAreListedThen) {
  form->Document().SetThingRect(Exit().Index, QRect(5000, 5000, 20, 20));
  Checked();
  ASSERT_FALSE(Check()->Findings().empty());
  QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Panel()->isVisible());
  EXPECT_TRUE(Panel()->List()->hasFocus());
  EXPECT_EQ(static_cast<std::size_t>(Panel()->List()->topLevelItemCount()), Check()->Findings().size());
  EXPECT_TRUE(RowOf(check::Rule::OutsidePage, "btn_exit"));

  for (QWidget* panel : {static_cast<QWidget*>(Panel()), static_cast<QWidget*>(form->SidePanels()->Properties()),
                         static_cast<QWidget*>(form->SidePanels()->SkinText())}) {
    form->SidePanels()->ShowPanel(panel);
    for (QWidget* w : panel->findChildren<QWidget*>()) {
      SCOPED_TRACE(w->objectName().toStdString() + " in " + panel->objectName().toStdString());
      EXPECT_FALSE(w->accessibleName().isEmpty());
    }
  }
}

TEST_F(ProblemsTest, AStatePictureOfAnotherSizeIsFittedAsOneStep) {
  form->SidePanels()->ShowPanel(Panel());
  editor::TSkinDocument& document = form->Document();
  const int doSlot = Exit().FirstSlot + 1;
  const QSize up = document.Picture(document.SlotFile(Exit().FirstSlot)).size();
  const QString odd = document.SkinDir() + "exit_gross.bmp";
  testing_support::WriteBmp(odd, up + QSize(7, 3), qRgb(10, 200, 10));
  document.SetSlot(doSlot, odd);
  Checked();
  QTreeWidgetItem* row = RowOf(check::Rule::StateSize, "btn_exit");
  ASSERT_TRUE(row);
  Panel()->List()->setCurrentItem(row);
  EXPECT_EQ(Panel()->FixAction()->text(), QStringLiteral("Größe an das up-Bild anpassen"));
  const int steps = document.UndoStack().index();
  Panel()->List()->setFocus();
  QTest::keyClick(Panel()->List(), Qt::Key_Period, Qt::ControlModifier);
  ASSERT_EQ(document.UndoStack().index(), steps + 1);
  EXPECT_EQ(QImage(document.SlotFile(doSlot)).size(), up);
  EXPECT_NE(document.SlotFile(doSlot), odd);
  Checked();
  EXPECT_FALSE(RowOf(check::Rule::StateSize, "btn_exit"));
  form->Undo();
  EXPECT_EQ(document.Slot(doSlot), odd);
}

TEST_F(ProblemsTest, AMissingPictureIsChosenAsOneStep) {
  form->SidePanels()->ShowPanel(Panel());
  editor::TSkinDocument& document = form->Document();
  const int doSlot = Exit().FirstSlot + 1;
  const QString was = document.Slot(doSlot);
  document.SetSlot(doSlot, document.SkinDir() + "fehlt.bmp");
  Checked();
  QTreeWidgetItem* row = RowOf(check::Rule::PictureBroken, "btn_exit");
  ASSERT_TRUE(row);
  Panel()->List()->setCurrentItem(row);
  EXPECT_EQ(Panel()->FixAction()->text(), QStringLiteral("Bild wählen …"));
  dialogs.Pictures.push_back(document.SlotFile(doSlot + 1));  // the mo picture, which is there
  const int steps = document.UndoStack().index();
  Panel()->FixAction()->trigger();
  ASSERT_EQ(document.UndoStack().index(), steps + 1);
  EXPECT_EQ(document.UndoStack().text(steps), QStringLiteral("Bild do von btn_exit ersetzen"));
  EXPECT_EQ(QFileInfo(document.SlotFile(doSlot)).fileName(), QFileInfo(was).fileName().replace("_do", "_mo"));
}

}  // namespace
}  // namespace panelstest

namespace panelstest {
namespace {

TEST_F(ProblemsTest, AFindingWithoutAnElementShowsItsLineInSkinText) {
  // A misspelt key of dlg_main, added in "Eigenschaften".
  form->SidePanels()->ShowPanel(Properties());
  Select({});
  QTest::keyClicks(Properties()->NewKey(), QStringLiteral("bmp_ofset1=3"));
  QTest::keyClick(Properties()->NewKey(), Qt::Key_Return);
  QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  Checked();
  QTreeWidgetItem* row = RowOf(check::Rule::NearName, "dlg_main");
  ASSERT_TRUE(row);
  Panel()->List()->setFocus();
  QTest::keyClick(Panel()->List(), Qt::Key_Return);
  editor::TSkinTextPanel* text = form->SidePanels()->SkinText();
  ASSERT_TRUE(text->isVisible());
  EXPECT_EQ(text->Editor()->textCursor().block().text(), QStringLiteral("bmp_ofset1=3"));
  EXPECT_TRUE(text->Editor()->hasFocus());
}

}  // namespace
}  // namespace panelstest
