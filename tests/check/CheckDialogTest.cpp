// "Prüfen" in the main window: the skin as it now stands, the list "Skin
// prüfen", and the selection from it, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "BrokenSkins.h"
#include "app/Unit1.h"
#include "editor/views/CheckDialog.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"

namespace checktest {
namespace {

const skin::SkinElement& ElementNamed(std::string_view section) {
  for (const skin::SkinElement& element : skin::Elements)
    if (element.Section == section) return element;
  std::abort();
}

// As a user does: the first press picks the row, the second click is the double one.
void DoubleClick(QTreeWidget* list, QTreeWidgetItem* item) {
  const QPoint point = list->visualItemRect(item).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
}

class CheckInEditor : public ::testing::Test {
 protected:
  void SetUp() override { form.show(); }

  void OpenSkin(const QString& file) {
    dialogs.Skins.push_back(file);
    QTest::mouseClick(vk::Control<QPushButton>(form, "Open"), Qt::LeftButton);
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front().toStdString();
  }
  // Clicks "Prüfen" and returns the rows of the list as "level|section|text".
  QStringList Check() {
    QTest::mouseClick(vk::Control<QPushButton>(form, "Pruefen"), Qt::LeftButton);
    QStringList rows;
    if (!form.CheckDialog()) return rows;
    EXPECT_TRUE(form.CheckDialog()->WaitForCheck(30000));
    QTreeWidget* list = form.CheckDialog()->List;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = list->topLevelItem(i);
      rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
    }
    return rows;
  }

  testing_support::TScriptedDialogs dialogs;
  TForm1 form{dialogs};
};

TEST_F(CheckInEditor, PruefenStandsRightOfTheRowAndWaitsForASkin) {
  EXPECT_EQ(vk::Control<QPushButton>(form, "Pruefen")->geometry(), QRect(976, 144, 81, 25));
  EXPECT_EQ(vk::Control<QPushButton>(form, "Pruefen")->text(), QStringLiteral("Prüfen"));
  EXPECT_EQ(vk::Control<QPushButton>(form, "Pruefen")->accessibleName(), QStringLiteral("Prüfen"));
  EXPECT_EQ(vk::Control<QPushButton>(form, "Pruefen")->property("OnClick").toString(), QStringLiteral("PruefenClick"));
  EXPECT_FALSE(vk::Control<QPushButton>(form, "Pruefen")->isEnabled());
  EXPECT_EQ(vk::Control<QPushButton>(form, "About")->geometry(), QRect(688, 144, 81, 25));

  OpenSkin(Demo().SkinFile);
  EXPECT_TRUE(vk::Control<QPushButton>(form, "Pruefen")->isEnabled());
  EXPECT_TRUE(Check().isEmpty());
  editor::TCheckDialog* dialog = form.CheckDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Skin prüfen"));
  const QTreeWidgetItem* header = dialog->List->headerItem();
  EXPECT_EQ(QStringList({header->text(0), header->text(1), header->text(2)}),
            QStringList({"Stufe", "Abschnitt", "Meldung"}));
  EXPECT_EQ(dialog->Summary->text(), QStringLiteral("Keine Probleme gefunden."));
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  }

  // A second check reuses the one window.
  Check();
  EXPECT_EQ(form.CheckDialog(), dialog);
}

TEST_F(CheckInEditor, ChecksTheEditsAndTheTextForWhatWasNotEdited) {
  Lines lines = Demo().Text;
  SetKey(lines, "btn_exit", "position", "856,8,0,0");
  OpenSkin(WriteSkin(QStringLiteral("editor.zrk"), lines));
  const QString numberRow = QStringLiteral("Fehler|btn_exit|position „856,8,0,0“ ist kein Platz der Form X,Y, 0, 0");
  EXPECT_EQ(Check(), QStringList({numberRow}));

  // btn_stop moved onto btn_play: an overlap that only the window holds.
  form.ElementClick(ElementNamed("btn_stop"), nullptr);
  form.Field(editor::TField::PositionX)->SetValue(100);
  const QString overlapRow =
      QStringLiteral("Warnung|btn_stop|überlappt btn_play auf den Seiten Player und Description");
  EXPECT_EQ(Check(), QStringList({numberRow, overlapRow}));

  // Moving btn_exit replaces its unreadable position: a save writes the number shown.
  form.ElementClick(ElementNamed("btn_exit"), nullptr);
  form.Field(editor::TField::PositionY)->SetValue(8);
  EXPECT_EQ(Check(), QStringList({overlapRow}));

  // A do bitmap replaced from another folder, and of another size: only the
  // size is a finding, since saving copies the picture beside the skin.
  QTemporaryDir elsewhere;
  QImage other(64, 30, QImage::Format_RGB32);
  other.fill(Qt::red);
  const QString otherFile = elsewhere.filePath("anders.bmp");
  ASSERT_TRUE(other.save(otherFile, "BMP"));
  dialogs.Pictures.push_back(otherFile);
  form.PreviewDblClick(skin::State::Do, nullptr);
  const QStringList rows = Check();
  ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
  EXPECT_EQ(rows[0],
            QStringLiteral("Warnung|btn_exit|bitmap_do „anders.bmp“ ist 64 x 30 Pixel groß, bitmap_up 64 x 24"));
  EXPECT_EQ(rows[1], overlapRow);
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(CheckInEditor, ADoubleClickOnAFindingSelectsItsElementOnItsPage) {
  Lines lines = Demo().Text;
  SetKey(lines, "btn_schedule_modify", "position", "744,90, 0, 0");  // onto btn_schedule_create
  SetKey(lines, "dlg_main", "region0", "");                          // no finding: carried over as it is
  OpenSkin(WriteSkin(QStringLiteral("auswahl.zrk"), lines));
  form.ElementClick(ElementNamed("btn_exit"), nullptr);
  ASSERT_EQ(Check().size(), 1);

  QTreeWidget* list = form.CheckDialog()->List;
  QTreeWidgetItem* item = list->topLevelItem(0);
  EXPECT_EQ(item->text(1), QStringLiteral("btn_schedule_modify"));
  EXPECT_EQ(item->toolTip(2),
            QStringLiteral("Zeile %1: %2").arg(LineOf(lines, {"btn_schedule_modify", "position"})).arg(item->text(2)));
  DoubleClick(list, item);
  EXPECT_EQ(form.Document().Selected(), ElementNamed("btn_schedule_modify").Index);
  EXPECT_EQ(form.Notebook()->PageIndex(), static_cast<int>(skin::Page::Schedule));
  EXPECT_EQ(form.Field(editor::TField::PositionY)->Value(), 90);
  EXPECT_TRUE(dialogs.Errors.empty());

  // A finding without an element selects nothing.
  form.ElementClick(ElementNamed("btn_exit"), nullptr);
  form.CheckDialog()->ShowFindings(
      {check::TFinding{"x.zrk", 3, check::Rule::DuplicateSection, "dlg_main", {}, "t", {}}});
  item = list->topLevelItem(0);
  DoubleClick(list, item);
  EXPECT_EQ(form.Document().Selected(), ElementNamed("btn_exit").Index);
}

// Enter on a finding selects its element as a double-click does; the window
// stays open for the next finding (its button "Schließen" is not pressed).
TEST_F(CheckInEditor, EnterOnAFindingSelectsItsElementAndKeepsTheWindowOpen) {
  Lines lines = Demo().Text;
  SetKey(lines, "btn_schedule_modify", "position", "744,90, 0, 0");  // onto btn_schedule_create
  SetKey(lines, "btn_exit", "position", "856,8,0,0");                // no number of the form
  OpenSkin(WriteSkin(QStringLiteral("enter.zrk"), lines));
  ASSERT_EQ(Check().size(), 2);
  editor::TCheckDialog* dialog = form.CheckDialog();
  QTreeWidget* list = dialog->List;
  list->setFocus();
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    for (int row = 0; row < 2; ++row) {
      SCOPED_TRACE(row);
      QTreeWidgetItem* item = list->topLevelItem(row);
      list->setCurrentItem(item);
      QTest::keyClick(list, key);
      EXPECT_EQ(form.Document().Selected(), ElementNamed(item->text(1).toStdString()).Index);
      EXPECT_TRUE(dialog->isVisible());
    }
  }
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(CheckInEditor, SavingNeverRunsTheCheck) {
  Lines lines = Demo().Text;
  SetKey(lines, "btn_exit", "bitmap_mo", "nichtda.bmp");
  OpenSkin(WriteSkin(QStringLiteral("speichern.zrk"), lines));
  QTemporaryDir target;
  dialogs.Saves.push_back(target.filePath("neu.zrk"));
  // A Fehler of the check, but a missing state picture leaves the saved skin
  // opening: nothing is asked.
  QTest::mouseClick(vk::Control<QPushButton>(form, "Speichern"), Qt::LeftButton);
  EXPECT_TRUE(QFileInfo::exists(target.filePath("neu.zrk")));
  EXPECT_TRUE(dialogs.Questions.isEmpty());
  EXPECT_EQ(form.CheckDialog(), nullptr);
  EXPECT_TRUE(dialogs.Errors.empty());
}

// The check runs on its own thread: a second "Prüfen" while it runs starts it
// anew on the skin as it then stands, and a cancelled check changes nothing.
TEST_F(CheckInEditor, ASecondPruefenRestartsAndACancelledCheckShowsNothing) {
  Lines lines = Demo().Text;
  SetKey(lines, "btn_exit", "bitmap_mo", "nichtda.bmp");
  OpenSkin(WriteSkin(QStringLiteral("neu.zrk"), lines));
  QPushButton* pruefen = vk::Control<QPushButton>(form, "Pruefen");

  form.PruefenClick(pruefen);
  editor::TCheckDialog* dialog = form.CheckDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->Cancel();
  EXPECT_FALSE(dialog->Running());
  // Its end still comes back to the window's thread, and is passed over.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Settled(); }, 30000));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->List->topLevelItemCount(), 0);
  EXPECT_FALSE(dialog->Progress->isVisible());

  // Moved between the two clicks: the list is that of the second.
  form.PruefenClick(pruefen);
  form.ElementClick(ElementNamed("btn_exit"), nullptr);
  form.Field(editor::TField::PositionX)->SetValue(-500);
  form.PruefenClick(pruefen);
  ASSERT_TRUE(dialog->WaitForCheck(30000));
  EXPECT_TRUE(dialog->isVisible());
  QStringList rows;
  for (int i = 0; i < dialog->List->topLevelItemCount(); ++i) rows << dialog->List->topLevelItem(i)->text(2);
  EXPECT_TRUE(rows.join(QLatin1Char('\n')).contains(QStringLiteral("außerhalb"))) << rows.join('\n').toStdString();
  EXPECT_TRUE(rows.join(QLatin1Char('\n')).contains(QStringLiteral("nichtda.bmp")));
}

TEST_F(CheckInEditor, TheListShowsALongValueCutShort) {
  Lines lines = Demo().Text;
  SetKey(lines, "btn_exit", "bitmap_mo", "a" + std::string(1 << 20, 'x') + "z.bmp");
  OpenSkin(WriteSkin(QStringLiteral("lang.zrk"), lines));
  const QStringList rows = Check();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_LT(rows[0].size(), 300);
  EXPECT_TRUE(rows[0].contains(QStringLiteral("„axxx")) && rows[0].contains(QStringLiteral("xxx…xxx")) &&
              rows[0].contains(QStringLiteral("xz.bmp“")))
      << rows[0].toStdString();
  EXPECT_LT(form.CheckDialog()->List->topLevelItem(0)->toolTip(2).size(), 320);
}

}  // namespace
}  // namespace checktest
