#pragma once
// "Eigenschaften": every key of the selected thing's section in file order,
// with its value. The keys the editor computes (places, sizes, bitmap names)
// are shown as a save writes them, read-only, with a hint where they are
// edited; every other key, unknown ones included, is edited here: a value cell
// by a double-click or F2, applied with Enter as one undo step, Escape cancels.
// A key can be added and removed. With nothing selected the sections dlg_main,
// player_view, schedule_list and description_list are shown as groups; with
// several selected, the keys their sections share, a value where it is equal,
// applied to all. A value the check flags is marked with the check's words.
//
// The edits go through the skin's text (editor/document/ValueEdits.h): the
// line of the key changes, nothing else.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/SkinDocument.h"
#include "editor/views/LazyPanel.h"
#include "toolkit/Dialogs.h"

namespace editor {

class TLiveCheck;

class TPropertiesPanel : public TLazyPanel {
  Q_OBJECT
 public:
  // `check`, when given, marks the values its findings name.
  TPropertiesPanel(TSkinDocument& document, const TLiveCheck* check, vk::TDialogs& dialogs, QWidget* parent);

  // The table "Eigenschaften": "Schlüssel", "Wert". The widgets are made the
  // first time the panel is shown or one of them is asked for.
  QTreeWidget* Table() const { return EnsureBuilt(), table_; }
  // "Neuer Schlüssel" (typed as key=value) and its "Hinzufügen".
  QLineEdit* NewKey() const { return EnsureBuilt(), newKey_; }
  QAction* AddAction() const { return add_; }
  QAction* RemoveAction() const { return remove_; }
  QAction* EditAction() const { return edit_; }
  // The hint or finding of the current row.
  QLabel* Hint() const { return EnsureBuilt(), hint_; }
  // The sections the table shows, one list per group.
  const std::vector<std::vector<std::string>>& Groups() const { return EnsureBuilt(), groups_; }

  // Sets `key` in every section of group `group` to `value`, as one step;
  // false when nothing changed or the value cannot be written.
  bool SetValue(int group, const std::string& key, const QString& value);
  // Adds the key typed into "Neuer Schlüssel" to the first group's sections.
  bool AddTypedKey();
  // Removes the current row's key from its group's sections, as one step.
  bool RemoveCurrentKey();

 private:
  void Build() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void Refresh();  // now when shown, else when next shown
  void Fill();
  void ShowComputed();
  void ShowHint();
  void Edited(QTreeWidgetItem* item, int column);
  bool Change(int group, const std::string& key, const std::optional<std::string>& value, const QString& stepText);
  TSkinDocument& document_;
  const TLiveCheck* check_;
  vk::TDialogs& dialogs_;
  QLabel* caption_ = nullptr;
  QTreeWidget* table_ = nullptr;
  QLabel* hint_ = nullptr;
  QLineEdit* newKey_ = nullptr;
  QAction* add_;
  QAction* remove_;
  QAction* edit_;
  std::vector<std::vector<std::string>> groups_;
  bool filling_ = false;
  bool stale_ = true;
};

}  // namespace editor
