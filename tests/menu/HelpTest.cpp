// Help in the program: F1 opens "Velkar – Hilfe" with the README's guide and
// its pictures, built in; its search field and links; "Tastenkürzel" lists the
// action table's keys.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextImageFormat>

#include "app/HelpWindow.h"
#include "app/Unit1.h"
#include "editor/views/SidePanels.h"
#include "editor/window/ActionTable.h"
#include "editor/window/Keyboard.h"
#include "support/ScriptedDialogs.h"

namespace {

class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    form.setGeometry(0, 0, 1300, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  testing_support::TScriptedDialogs dialogs;
  TForm1 form{dialogs};
};

TEST_F(Help, F1ShowsTheGuideWithItsPicturesBuiltIn) {
  QTest::keyClick(&form, Qt::Key_F1);
  QApplication::processEvents();
  auto* help = form.findChild<velkar::THelpWindow*>(QStringLiteral("HelpWindow"));
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Velkar – Hilfe"));

  // The guide as the README has it, from its heading to the next of its level.
  QFile readme(QStringLiteral(VELKAR_README));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(readme.readAll());
  const QString guide = velkar::GuideText();
  EXPECT_TRUE(guide.startsWith(QStringLiteral("## Guide for skin authors")));
  EXPECT_TRUE(text.contains(guide));
  EXPECT_FALSE(guide.contains(QStringLiteral("\n## Installing")));
  const QString shown = help->Browser()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Opening a skin")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Pictures of the pages without a display")));

  // Every picture the guide names is there, from the program itself.
  int pictures = 0;
  QTextDocument* document = help->Browser()->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) {
        const QString name = it.fragment().charFormat().toImageFormat().name();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.startsWith(QStringLiteral("docs/")));
        EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().isNull());
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + name));
        ++pictures;
      }
  EXPECT_EQ(pictures, static_cast<int>(guide.count(QStringLiteral("](docs/"))));
  EXPECT_GE(pictures, 10);

  // F1 again brings the same window to the front.
  QTest::keyClick(&form, Qt::Key_F1);
  EXPECT_EQ(form.findChildren<velkar::THelpWindow*>().size(), 1);
}

TEST_F(Help, TheSearchFieldFindsEachPlaceInTurnAndSaysWhenThereIsNone) {
  velkar::THelpWindow* help = velkar::ShowHelp(&form);
  QTextBrowser* browser = help->Browser();
  QTest::keyClicks(help->SearchField(), QStringLiteral("Einrasten"));
  ASSERT_TRUE(browser->textCursor().hasSelection());
  EXPECT_EQ(browser->textCursor().selectedText(), QStringLiteral("Einrasten"));
  const int first = browser->textCursor().position();
  QTest::keyClick(help->SearchField(), Qt::Key_Return);
  const int second = browser->textCursor().position();
  EXPECT_GT(second, first);
  QTest::keyClick(help->SearchField(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(browser->textCursor().position(), first);
  // Backwards from the first: round to the last place.
  QTest::keyClick(help->SearchField(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_GT(browser->textCursor().position(), second);

  help->SearchField()->setText(QStringLiteral("kein solches Wort xyz"));
  EXPECT_FALSE(help->FindNext());
  EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("HelpFound"))->text(), QStringLiteral("nicht gefunden"));
}

TEST_F(Help, AGuidesLinkGoesToItsHeading) {
  velkar::THelpWindow* help = velkar::ShowHelp(&form);
  EXPECT_TRUE(help->ShowHeading(QStringLiteral("several-elements-at-once")));
  EXPECT_EQ(help->Browser()->textCursor().block().text(), QStringLiteral("Several elements at once"));
  EXPECT_TRUE(help->ShowHeading(QStringLiteral("the-menu-bar")));
  EXPECT_FALSE(help->ShowHeading(QStringLiteral("no-such-heading")));
}

TEST_F(Help, TastenkuerzelListsEveryKeyOfTheActionTable) {
  QAction* entry = form.Action(editor::TCommand::Shortcuts);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  auto* window = form.findChild<velkar::TShortcutsWindow*>(QStringLiteral("ShortcutsWindow"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  QTableWidget* table = window->Table();
  QStringList listed;
  for (int row = 0; row < table->rowCount(); ++row) listed << table->item(row, 1)->text();
  int rows = 0;
  for (const editor::TActionRow& row : editor::ActionRows()) {
    const QList<QKeySequence> keys = editor::KeysOf(row);
    if (keys.isEmpty()) continue;
    SCOPED_TRACE(row.Name);
    ASSERT_LT(rows, table->rowCount());
    QString command = editor::PlainText(row.Text);
    if (command.endsWith(QStringLiteral(" …"))) command.chop(2);
    EXPECT_EQ(table->item(rows, 0)->text(), command);
    for (const QKeySequence& key : keys)
      EXPECT_TRUE(table->item(rows, 1)->text().contains(key.toString(QKeySequence::NativeText)));
    ++rows;
  }
  // Then the pages' own keys.
  EXPECT_EQ(table->rowCount(), rows + static_cast<int>(editor::PageKeyRows().size() + editor::PanelKeyRows().size()));
  EXPECT_EQ(table->item(rows, 1)->text(), QStringLiteral("Pfeiltasten"));
  EXPECT_TRUE(listed.contains(QStringLiteral("F1")));
  EXPECT_TRUE(listed.contains(QStringLiteral("F10")));
}

}  // namespace
