#pragma once
// The demo skin, with one key of its own that the editor does not know
// ("farbe_extra" in btn_exit), opened in a window whose dialogs are scripted;
// and what the panels' tests share: the text a save writes now, the lines in
// which two texts differ, a value typed into a cell of "Eigenschaften".

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "editor/views/PropertiesPanel.h"
#include "editor/views/SidePanels.h"
#include "support/ScriptedDialogs.h"

namespace panelstest {

// The lines of `a` and `b` that differ, as pairs of (line of a, line of b);
// a line that only one of them has pairs with an empty text. Texts of equal
// length are compared line by line; otherwise the one line more is found.
std::vector<std::pair<std::string, std::string>> DifferingLines(const std::string& a, const std::string& b);

class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { form.reset(); }

  QString SkinFile() const { return dir.path() + "/skin/demo.zrk"; }
  // The bytes a save of the document as it stands writes into a new file.
  std::string SavedNow();
  editor::TPropertiesPanel* Properties() const { return form->SidePanels()->Properties(); }
  QTreeWidget* Table() const { return Properties()->Table(); }
  // The row of `key` in the table's group `group` (the only one, or the nth section).
  QTreeWidgetItem* Row(const QString& key, int group = 0) const;
  // Double-clicks the row's value cell, types `text` over it and presses Enter
  // (or Escape), and lets the step land.
  void TypeValue(QTreeWidgetItem* row, const QString& text, Qt::Key end = Qt::Key_Return);
  void Select(const std::vector<const char*>& sections);

  QTemporaryDir dir;
  testing_support::TScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  int saves = 0;
};

}  // namespace panelstest
