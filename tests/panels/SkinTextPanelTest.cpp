// "Skin-Text" through its widgets: the text a save would write, edited and
// taken as one step, or refused with its problems at their lines.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include "PanelsFixture.h"
#include "editor/views/SkinTextPanel.h"
#include "skin/Catalogue.h"
#include "skin/SkinPaths.h"

namespace panelstest {
namespace {

class SkinTextTest : public PanelsTest {
 protected:
  editor::TSkinTextPanel* Panel() const { return form->SidePanels()->SkinText(); }
  QPlainTextEdit* Text() const { return Panel()->Editor(); }
  // Selects `what` in the view as the mouse would and types `typed` over it.
  void Replace(const QString& what, const QString& typed) {
    QTextCursor found = Text()->document()->find(what);
    ASSERT_FALSE(found.isNull()) << what.toStdString();
    Text()->setTextCursor(found);
    QTest::keyClicks(Text(), typed);
  }
  int LineOf(const QString& what) const { return Text()->document()->find(what).blockNumber(); }
  const skin::SkinElement& ElementNamed(const char* section) const {
    for (const skin::SkinElement& e : skin::Elements)
      if (e.Section == section) return e;
    return skin::Elements.front();
  }
};

TEST_F(SkinTextTest, CtrlUShowsWhatASaveWritesWithTheSelectedSectionLit) {
  Select({"btn_exit"});
  QTest::keyClick(form.get(), Qt::Key_U, Qt::ControlModifier);
  ASSERT_TRUE(Panel()->isVisible());
  EXPECT_TRUE(Text()->hasFocus());
  std::string shown = Text()->toPlainText().toStdString();
  std::string saved = SavedNow();
  saved.erase(std::remove(saved.begin(), saved.end(), '\r'), saved.end());
  EXPECT_EQ(shown, saved);
  // The view is at the selected section, lit.
  EXPECT_EQ(Text()->textCursor().blockNumber(), LineOf(QStringLiteral("[btn_exit]")));
  ASSERT_FALSE(Text()->extraSelections().isEmpty());
  EXPECT_EQ(Text()->extraSelections().front().cursor.selectionStart(),
            Text()->document()->findBlockByNumber(LineOf(QStringLiteral("[btn_exit]"))).position());

  // It follows an edit once the short wait is over.
  const QRect rect = form->Document().ThingRect(form->Document().Selected());
  form->Document().SetThingRect(form->Document().Selected(), rect.translated(3, 0));
  Panel()->Update();
  EXPECT_TRUE(Text()->toPlainText().contains(QStringLiteral("position=%1,%2, 0, 0").arg(rect.x() + 3).arg(rect.y())));
  // Only the changed line is put in, and the view reads as the save then.
  saved = SavedNow();
  saved.erase(std::remove(saved.begin(), saved.end(), '\r'), saved.end());
  EXPECT_EQ(Text()->toPlainText().toStdString(), saved);
  EXPECT_FALSE(Panel()->Edited());
}

TEST_F(SkinTextTest, AnEditedTextIsTakenAsOneStep) {
  Select({"btn_exit"});
  form->SidePanels()->ShowPanel(Panel());
  const editor::TSkinDocument& document = form->Document();
  const skin::SkinElement& exit = ElementNamed("btn_exit");
  const QRect was = document.ElementRect(exit);
  const QString doWas = document.Slot(exit.FirstSlot + 1);
  const QString other = skin::FileNamePart(document.Slot(ElementNamed("btn_minimize").FirstSlot));
  const std::string before = SavedNow();

  // A moved element, a new picture name and a new key, in one edit.
  Replace(QStringLiteral("position=%1,%2, 0, 0").arg(was.x()).arg(was.y()), QStringLiteral("position=300,33, 0, 0"));
  const QTextBlock doLine =
      Text()
          ->document()
          ->find(QStringLiteral("bitmap_do="), Text()->document()->find(QStringLiteral("[btn_exit]")))
          .block();
  QTextCursor line(doLine);
  line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  Text()->setTextCursor(line);
  QTest::keyClicks(Text(), QStringLiteral("bitmap_do=") + other);
  QTest::keyClick(Text(), Qt::Key_Return);
  QTest::keyClicks(Text(), QStringLiteral("eigener_wert=42"));
  ASSERT_TRUE(Panel()->Edited());
  QTest::keyClick(Text(), Qt::Key_Return, Qt::ControlModifier);

  ASSERT_EQ(document.UndoStack().count(), 1);
  EXPECT_EQ(document.UndoStack().text(0), QStringLiteral("Skin-Text übernehmen"));
  EXPECT_EQ(document.ElementRect(exit).topLeft(), QPoint(300, 33));
  EXPECT_EQ(skin::FileNamePart(document.Slot(exit.FirstSlot + 1)), other);
  EXPECT_EQ(document.SkinIni()->ReadString("btn_exit", "eigener_wert", ""), "42");
  EXPECT_FALSE(Panel()->Edited());
  EXPECT_TRUE(Panel()->Problems()->isHidden());
  // The pages show it.
  EXPECT_EQ(form->PageImage(exit, exit.LeadPage)->pos(), QPoint(300, 33));

  form->Undo();
  EXPECT_EQ(document.ElementRect(exit), was);
  EXPECT_EQ(document.Slot(exit.FirstSlot + 1), doWas);
  EXPECT_EQ(SavedNow(), before);
}

// The open skin's pictures serve the taken text only while their files are
// as they were: one written anew since the opening is read again, and a
// broken one refuses the text as an opening would.
TEST_F(SkinTextTest, APictureWrittenAnewSinceTheOpeningIsReadAgain) {
  form->SidePanels()->ShowPanel(Panel());
  const skin::SkinElement& exit = ElementNamed("btn_exit");
  const QString picture = form->Document().SlotFile(exit.FirstSlot);
  {
    QFile broken(picture);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("kein Bild");
  }
  const QRect was = form->Document().ElementRect(exit);
  Replace(QStringLiteral("position=%1,%2, 0, 0").arg(was.x()).arg(was.y()), QStringLiteral("position=300,33, 0, 0"));
  EXPECT_FALSE(Panel()->Apply());
  EXPECT_EQ(form->Document().UndoStack().count(), 0);
  ASSERT_FALSE(Panel()->Problems()->isHidden());
  EXPECT_TRUE(Panel()->Problems()->item(0)->text().contains(QFileInfo(picture).fileName()))
      << Panel()->Problems()->item(0)->text().toStdString();
}

TEST_F(SkinTextTest, ATextThatWouldNotOpenIsRefusedAndStaysInTheView) {
  form->SidePanels()->ShowPanel(Panel());
  const std::string before = SavedNow();
  Replace(QStringLiteral("[btn_zoom_in]"), QStringLiteral("[btn_zoom_inn]"));
  const int line = LineOf(QStringLiteral("[btn_zoom_inn]"));
  EXPECT_FALSE(Panel()->Apply());
  EXPECT_EQ(form->Document().UndoStack().count(), 0);
  EXPECT_EQ(SavedNow(), before);
  EXPECT_TRUE(Panel()->Edited());
  EXPECT_TRUE(Text()->toPlainText().contains(QStringLiteral("[btn_zoom_inn]")));
  // The opening's reason first, then the check's findings at their lines.
  ASSERT_FALSE(Panel()->Problems()->isHidden());
  ASSERT_GE(Panel()->Problems()->count(), 2);
  EXPECT_TRUE(Panel()->Problems()->item(0)->text().contains(QStringLiteral("btn_zoom_in")));
  bool hinted = false;
  for (int i = 1; i < Panel()->Problems()->count(); ++i)
    if (Panel()->Problems()->item(i)->text().contains(QStringLiteral("Zeile %1").arg(line + 1)) &&
        Panel()->Problems()->item(i)->text().contains(QStringLiteral("btn_zoom_in")))
      hinted = true;
  EXPECT_TRUE(hinted);
  bool marked = false;
  for (const QTextEdit::ExtraSelection& mark : Text()->extraSelections())
    if (mark.cursor.blockNumber() == line) marked = true;
  EXPECT_TRUE(marked);

  // "Verwerfen" shows the skin as it is.
  Panel()->DiscardAction()->trigger();
  EXPECT_FALSE(Panel()->Edited());
  EXPECT_TRUE(Panel()->Problems()->isHidden());
  EXPECT_FALSE(Text()->toPlainText().contains(QStringLiteral("[btn_zoom_inn]")));
}

}  // namespace
}  // namespace panelstest
