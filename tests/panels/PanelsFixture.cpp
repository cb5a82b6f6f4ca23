#include "PanelsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "editor/files/SaveInput.h"
#include "editor/files/SaveSkinFile.h"
#include "skin/Catalogue.h"
#include "tests/support/DemoSkinIn.h"
#include "tests/support/FileBytes.h"
#include "toolkit/FindControl.h"

namespace panelstest {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> DifferingLines(const std::string& a, const std::string& b) {
  const std::vector<std::string> la = Lines(a), lb = Lines(b);
  std::vector<std::pair<std::string, std::string>> out;
  if (la.size() == lb.size()) {
    for (std::size_t i = 0; i < la.size(); ++i)
      if (la[i] != lb[i]) out.emplace_back(la[i], lb[i]);
    return out;
  }
  const bool aLonger = la.size() > lb.size();
  const std::vector<std::string>& longer = aLonger ? la : lb;
  const std::vector<std::string>& shorter = aLonger ? lb : la;
  std::size_t i = 0;
  while (i < shorter.size() && shorter[i] == longer[i]) ++i;
  out.emplace_back(aLonger ? longer[i] : std::string(), aLonger ? std::string() : longer[i]);
  for (std::size_t j = i; j < shorter.size(); ++j)
    if (shorter[j] != longer[j + 1])
      out.emplace_back(aLonger ? longer[j + 1] : shorter[j], aLonger ? shorter[j] : longer[j + 1]);
  if (longer.size() - shorter.size() > 1) out.emplace_back("<mehr als eine Zeile>", "");
  return out;
}

void PanelsTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(testing_support::WriteDemoSkinIn(dir.path() + "/skin"), SkinFile());
  QDir(dir.path()).mkdir("copies");
  // A key of the skin's own, which only the host knows.
  std::string text = testing_support::ReadBytes(SkinFile());
  const std::string header = "[btn_exit]\r\n";
  const std::size_t at = text.find(header);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + header.size(), "farbe_extra=alt\r\n");
  QFile out(SkinFile());
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(text.data(), static_cast<qint64>(text.size()));
  out.close();

  form = std::make_unique<TForm1>(dialogs);
  form->setGeometry(0, 0, 1100, 800);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  dialogs.Skins.push_back(SkinFile());
  form->OpenClick(vk::Control<QPushButton>(*form, "Open"));
  ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
  QApplication::processEvents();
}

std::string PanelsTest::SavedNow() {
  const QString file = QStringLiteral("%1/copies/%2.zrk").arg(dir.path()).arg(++saves);
  const std::optional<QString> error = editor::SaveSkinFile(file, editor::SaveInputOf(form->Document()));
  EXPECT_FALSE(error) << error->toStdString();
  return testing_support::ReadBytes(file);
}

QTreeWidgetItem* PanelsTest::Row(const QString& key, int group) const {
  for (QTreeWidgetItemIterator it(Table()); *it; ++it)
    if ((*it)->text(0) == key && (*it)->childCount() == 0) {
      if ((*it)->parent() && Table()->indexOfTopLevelItem((*it)->parent()) != group) continue;
      return *it;
    }
  ADD_FAILURE() << "no row " << key.toStdString() << " in group " << group;
  return nullptr;
}

void PanelsTest::TypeValue(QTreeWidgetItem* row, const QString& text, Qt::Key end) {
  ASSERT_TRUE(row);
  Table()->scrollToItem(row);
  const QPoint cell = Table()->visualItemRect(row).center();
  const QPoint at(Table()->header()->sectionPosition(1) + 20, cell.y());
  QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, {}, at);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor) << "no editor opened on " << row->text(0).toStdString();
  editor->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, end);
  QApplication::processEvents();
}

void PanelsTest::Select(const std::vector<const char*>& sections) {
  std::vector<int> things;
  for (const char* section : sections)
    for (const skin::SkinElement& e : skin::Elements)
      if (e.Section == section) things.push_back(e.Index);
  form->Document().SetSelection(things);
  QApplication::processEvents();
}

}  // namespace panelstest
