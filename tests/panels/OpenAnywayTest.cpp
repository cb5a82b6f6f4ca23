// "Trotzdem öffnen": a skin that does not open, opened with what can be read,
// mended by a quick fix or in "Skin-Text", and saved as a skin that opens.

#include <QApplication>
#include <QFile>
#include <QTextDocument>

#include "PanelsFixture.h"
#include "check/SkinCheck.h"
#include "editor/files/LoadSkin.h"
#include "editor/views/LiveCheck.h"
#include "editor/views/ProblemsPanel.h"
#include "editor/views/SkinTextPanel.h"
#include "skin/Catalogue.h"
#include "tests/support/FileBytes.h"
#include "toolkit/TImage.h"

namespace panelstest {
namespace {

class OpenAnywayTest : public PanelsTest {
 protected:
  // The demo skin with `from` replaced by `to`, beside the demo's pictures.
  QString Broken(const std::string& from, const std::string& to) {
    std::string text = testing_support::ReadBytes(SkinFile());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos);
    text.replace(at, from.size(), to);
    const QString file = dir.path() + "/skin/kaputt.zrk";
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.data(), static_cast<qint64>(text.size()));
    return file;
  }
  const skin::SkinElement& Named(std::string_view section) const {
    for (const skin::SkinElement& e : skin::Elements)
      if (e.Section == section) return e;
    return skin::Elements.front();
  }
  vk::TImage* Lead(std::string_view section) const { return static_cast<vk::TImage*>(form->LeadImage(Named(section))); }
  // Opens `file`, answering the error box with "Trotzdem öffnen".
  void OpenAnyway(const QString& file) {
    dialogs.Errors.clear();
    dialogs.OpenAnywayAnswers.push_back(true);
    ASSERT_TRUE(form->OpenSkinFile(file));
    ASSERT_EQ(dialogs.Errors.size(), 1);
    ASSERT_EQ(form->Document().SkinFile(), file);
    ASSERT_TRUE(form->SidePanels()->LiveCheck()->WaitForFindings(10000));
    QApplication::processEvents();
  }
  // Whether the skin file opens and the check finds no error in it.
  void ExpectSound(const QString& file) {
    QString error;
    EXPECT_TRUE(editor::LoadSkin(file, error)) << error.toStdString();
    QString problem;
    const auto findings = check::CheckSkinFile(file, "kaputt.zrk", problem);
    ASSERT_TRUE(findings) << problem.toStdString();
    EXPECT_EQ(check::CountOf(*findings).Errors, 0);
  }
};

TEST_F(OpenAnywayTest, AMistypedSectionIsOpenedAnywayAndMendedByTheQuickFix) {
  const QString file = Broken("[btn_zoom_in]", "[btn_zoom_inn]");
  // "OK" leaves the editor as it was.
  dialogs.Errors.clear();
  EXPECT_FALSE(form->OpenSkinFile(file));
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors.front().contains(QStringLiteral("Abschnitt btn_zoom_in: der Schlüssel bitmap_up fehlt")))
      << dialogs.Errors.front().toStdString();
  EXPECT_EQ(dialogs.OpenErrorsOffered, 1);
  EXPECT_EQ(form->Document().SkinFile(), SkinFile());

  OpenAnyway(file);
  // The element's picture is a crossed box in its place; "Probleme" is in front with the hint.
  EXPECT_TRUE(Lead("btn_zoom_in")->Missing());
  editor::TProblemsPanel* problems = form->SidePanels()->Problems();
  ASSERT_TRUE(problems->isVisible());
  QTreeWidgetItem* hint = nullptr;
  for (int row = 0; row < problems->List()->topLevelItemCount(); ++row) {
    problems->List()->setCurrentItem(problems->List()->topLevelItem(row));
    if (problems->Current()->Id == check::Rule::NearName && problems->Current()->Section == "btn_zoom_inn") {
      hint = problems->List()->currentItem();
      break;
    }
  }
  ASSERT_TRUE(hint);
  EXPECT_TRUE(hint->text(3).contains(QStringLiteral("gemeint ist wohl btn_zoom_in")));
  EXPECT_EQ(problems->FixAction()->text(), QStringLiteral("Abschnitt in btn_zoom_in umbenennen"));
  problems->FixAction()->trigger();
  ASSERT_EQ(form->Document().UndoStack().count(), 1);
  EXPECT_EQ(form->Document().UndoStack().text(0), QStringLiteral("Abschnitt in btn_zoom_in umbenennen"));
  EXPECT_FALSE(Lead("btn_zoom_in")->Missing());

  ASSERT_TRUE(form->SaveOntoOpened());
  ExpectSound(file);
}

TEST_F(OpenAnywayTest, AMistypedSectionIsMendedInTheText) {
  const QString file = Broken("[btn_zoom_in]", "[btn_zoom_inn]");
  OpenAnyway(file);
  editor::TSkinTextPanel* text = form->SidePanels()->SkinText();
  form->SidePanels()->ShowPanel(text);
  QPlainTextEdit* view = text->Editor();
  // The save would put the missing section's keys in at the end; the author
  // takes them out and names the mistyped section rightly.
  QTextCursor added = view->document()->find(QStringLiteral("[btn_zoom_in]"));
  ASSERT_FALSE(added.isNull());
  added.movePosition(QTextCursor::StartOfBlock);
  QTextCursor next = view->document()->find(QStringLiteral("["), added.position() + 1);
  added.setPosition(next.isNull() ? view->document()->characterCount() - 1 : next.position() - 1,
                    QTextCursor::KeepAnchor);
  view->setTextCursor(added);
  QTest::keyClick(view, Qt::Key_Delete);
  QTextCursor mistyped = view->document()->find(QStringLiteral("[btn_zoom_inn]"));
  ASSERT_FALSE(mistyped.isNull());
  view->setTextCursor(mistyped);
  QTest::keyClicks(view, QStringLiteral("[btn_zoom_in]"));
  QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(form->Document().UndoStack().count(), 1) << text->Problems()->item(0)->text().toStdString();
  EXPECT_FALSE(Lead("btn_zoom_in")->Missing());
  ASSERT_TRUE(form->SaveOntoOpened());
  ExpectSound(file);
}

TEST_F(OpenAnywayTest, AMissingPictureShowsAsACrossedBoxOfTheElementsSize) {
  const editor::TSkinDocument& document = form->Document();
  const QString upFile = document.SlotFile(Named("btn_exit").FirstSlot);
  ASSERT_TRUE(QFile::remove(upFile));
  form->Document().UndoStack().clear();
  OpenAnyway(dir.path() + "/skin/demo.zrk");
  ASSERT_TRUE(dialogs.Errors.front().contains(QStringLiteral("bitmap_up")));
  vk::TImage* exit = Lead("btn_exit");
  EXPECT_TRUE(exit->Missing());
  EXPECT_EQ(exit->size(), document.ElementRect(Named("btn_exit")).size());
  const QImage shown = exit->grab().toImage();
  // A frame and its diagonals in red on grey, never undefined pixels.
  EXPECT_EQ(shown.pixel(0, 0), qRgb(200, 40, 40));
  EXPECT_EQ(shown.pixel(shown.width() / 2, 1), qRgb(222, 222, 222));
  EXPECT_FALSE(Lead("btn_minimize")->Missing());
}

}  // namespace
}  // namespace panelstest
