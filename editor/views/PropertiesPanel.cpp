#include "editor/views/PropertiesPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "disk/ShownText.h"
#include "editor/document/PushEdit.h"
#include "editor/document/ValueEdits.h"
#include "editor/files/SaveInput.h"
#include "editor/files/SaveLayout.h"
#include "editor/views/LiveCheck.h"
#include "editor/views/ThingSections.h"
#include "skin/Cp1252.h"
#include "skin/SkinFormat.h"
#include "store/LineModel.h"

namespace editor {
namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int GroupRole = Qt::UserRole + 1;
constexpr int EditableRole = Qt::UserRole + 2;
constexpr int RemovableRole = Qt::UserRole + 3;
constexpr int HintRole = Qt::UserRole + 4;
constexpr int ComputedRole = Qt::UserRole + 5;  // the computed key's place in SavedKeys(), or -1

QString Text(std::string_view bytes) { return skin::FromCp1252(std::string(bytes)); }

// The catalogue's key of a section, by its place in SavedKeys(), or nothing.
std::optional<std::size_t> CatalogueKey(std::string_view section, std::string_view key) {
  const std::vector<skin::SkinKey>& keys = skin::SavedKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (store::EqualFolded(keys[i].Section, section) && store::EqualFolded(keys[i].Key, key)) return i;
  return std::nullopt;
}

bool IsComputed(const skin::SkinKey& key) {
  return key.Source == skin::ValueSource::Bitmap ||
         (key.Source == skin::ValueSource::Computed && key.What != skin::Computed::None);
}

QString WhereEdited(const skin::SkinKey& key) {
  if (key.Source == skin::ValueSource::Bitmap)
    return QStringLiteral(
        "Berechnet: das Bild wird mit „Bild ersetzen …“ oder einem Doppelklick auf das Bild gewählt.");
  return QStringLiteral(
      "Berechnet: Ort und Größe werden auf der Seite (Ziehen, Pfeiltasten) oder in den Feldern „Größe“ und "
      "„Position“ bearbeitet.");
}

// One row: a key and the value each section of its group has.
struct TRow {
  std::string Key;
  std::vector<std::optional<std::string>> Values;  // by section; none where the text lacks the key
  std::optional<std::size_t> Catalogue;            // the catalogue's key of the first section
};

// The rows of a group: the first section's keys in file order, then the
// catalogue's keys it lacks (a save puts them in), each only where every
// section of the group has it.
std::vector<TRow> RowsOf(const store::TTextLines& lines, const std::vector<std::string>& sections) {
  std::vector<std::vector<TSectionKey>> keys;
  for (const std::string& section : sections) keys.push_back(KeysOfSection(lines, section));
  const auto has = [&](std::size_t s, const std::string& key) -> std::optional<std::string> {
    for (const TSectionKey& held : keys[s])
      if (store::EqualFolded(held.Key, key)) return held.Value;
    return std::nullopt;
  };
  std::vector<std::string> names;
  for (const TSectionKey& held : keys.front()) names.push_back(held.Key);
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (store::EqualFolded(key.Section, sections.front()) && !has(0, std::string(key.Key))) names.emplace_back(key.Key);
  std::vector<TRow> rows;
  for (const std::string& name : names) {
    TRow row{name, {}, CatalogueKey(sections.front(), name)};
    bool everywhere = true;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      row.Values.push_back(has(s, name));
      if (!row.Values.back() && !CatalogueKey(sections[s], name)) everywhere = false;
    }
    if (everywhere) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

TPropertiesPanel::TPropertiesPanel(TSkinDocument& document, const TLiveCheck* check, vk::TDialogs& dialogs,
                                   QWidget* parent)
    : TLazyPanel(parent), document_(document), check_(check), dialogs_(dialogs) {
  setObjectName("PropertiesPanel");
  setAccessibleName(QStringLiteral("Eigenschaften"));
  edit_ = new QAction(QStringLiteral("Wert bearbeiten"), this);
  edit_->setObjectName("EditValueAction");
  edit_->setShortcut(QKeySequence(Qt::Key_F2));
  edit_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  add_ = new QAction(QStringLiteral("Schlüssel hinzufügen"), this);
  add_->setObjectName("AddKeyAction");
  remove_ = new QAction(QStringLiteral("Schlüssel entfernen"), this);
  remove_->setObjectName("RemoveKeyAction");
  remove_->setShortcut(QKeySequence(Qt::Key_Delete));
  remove_->setShortcutContext(Qt::WidgetShortcut);
  addAction(edit_);
  connect(edit_, &QAction::triggered, this, [this] {
    if (!Built()) return;
    QTreeWidgetItem* item = table_->currentItem();
    if (item && item->data(1, EditableRole).toBool()) table_->editItem(item, 1);
  });
  connect(add_, &QAction::triggered, this, &TPropertiesPanel::AddTypedKey);
  connect(remove_, &QAction::triggered, this, &TPropertiesPanel::RemoveCurrentKey);
  for (auto signal : {&TSkinDocument::SelectionChanged, &TSkinDocument::Opened, &TSkinDocument::TextChanged,
                      &TSkinDocument::FileChanged})
    connect(&document_, signal, this, &TPropertiesPanel::Refresh);
  // A drag or a picture changes only the computed values: those rows alone follow.
  connect(&document_, &TSkinDocument::GeometryChanged, this, &TPropertiesPanel::ShowComputed);
  connect(&document_, &TSkinDocument::SlotChanged, this, &TPropertiesPanel::ShowComputed);
  if (check_) connect(check_, &TLiveCheck::FindingsChanged, this, &TPropertiesPanel::Refresh);
  // As the table shows them with no row and no skin.
  for (QAction* action : {edit_, add_, remove_}) action->setEnabled(false);
}

void TPropertiesPanel::Build() {
  caption_ = new QLabel(this);
  caption_->setObjectName("PropertiesCaption");
  caption_->setAccessibleName(QStringLiteral("Gezeigte Abschnitte"));
  caption_->setWordWrap(true);

  table_ = new QTreeWidget(this);
  table_->setObjectName("Properties");
  table_->setAccessibleName(QStringLiteral("Eigenschaften"));
  table_->setColumnCount(2);
  table_->setHeaderLabels({QStringLiteral("Schlüssel"), QStringLiteral("Wert")});
  table_->setUniformRowHeights(true);
  table_->setAllColumnsShowFocus(true);
  table_->header()->setStretchLastSection(true);
  table_->setColumnWidth(0, 110);
  // Only the value cell is edited, by a double-click or F2 (eventFilter).
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->installEventFilter(this);
  setFocusProxy(table_);

  hint_ = new QLabel(this);
  hint_->setObjectName("PropertiesHint");
  hint_->setAccessibleName(QStringLiteral("Hinweis"));
  hint_->setWordWrap(true);

  newKey_ = new QLineEdit(this);
  newKey_->setObjectName("NewKey");
  newKey_->setAccessibleName(QStringLiteral("Neuer Schlüssel"));
  newKey_->setPlaceholderText(QStringLiteral("Schlüssel=Wert"));

  table_->addAction(remove_);
  connect(newKey_, &QLineEdit::returnPressed, this, &TPropertiesPanel::AddTypedKey);

  auto* addButton = new QToolButton(this);
  addButton->setObjectName("AddKey");
  addButton->setDefaultAction(add_);
  addButton->setText(QStringLiteral("Hinzufügen"));
  addButton->setAccessibleName(add_->text());
  auto* removeButton = new QToolButton(this);
  removeButton->setObjectName("RemoveKey");
  removeButton->setDefaultAction(remove_);
  removeButton->setText(QStringLiteral("Entfernen"));
  removeButton->setAccessibleName(remove_->text());

  auto* keyRow = new QHBoxLayout;
  keyRow->addWidget(newKey_, 1);
  keyRow->addWidget(addButton);
  keyRow->addWidget(removeButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(caption_);
  layout->addWidget(table_, 1);
  layout->addWidget(hint_);
  layout->addLayout(keyRow);

  // Every part a screen reader may meet has a name.
  for (QWidget* part : table_->findChildren<QWidget*>())
    if (part->accessibleName().isEmpty()) part->setAccessibleName(QStringLiteral("Eigenschaften"));

  connect(table_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (item->data(1, EditableRole).toBool()) table_->editItem(item, 1);
  });
  connect(table_, &QTreeWidget::itemChanged, this, &TPropertiesPanel::Edited);
  // The view has let go of its editor (and given the table the focus back) by then.
  connect(table_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    if (stale_) Fill();
  });
  connect(table_, &QTreeWidget::currentItemChanged, this, &TPropertiesPanel::ShowHint);
  Fill();
}

bool TPropertiesPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_F2) {
      edit_->trigger();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TPropertiesPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) Fill();
}

void TPropertiesPanel::Refresh() {
  // Hidden, the table waits: a drag steps without it.
  stale_ = true;
  if (!Built()) return;
  // A value being typed is not swept away; the table follows once it is applied.
  QWidget* focus = QApplication::focusWidget();
  const bool editing = focus && focus != table_ && table_->isAncestorOf(focus);
  if (isVisible() && !editing) Fill();
}

void TPropertiesPanel::ShowComputed() {
  if (!isVisible() || stale_ || !document_.IsOpen()) {
    stale_ = true;
    return;
  }
  const TSavedValues saved = SavedValuesOf(SaveInputOf(document_));
  filling_ = true;
  for (QTreeWidgetItemIterator it(table_); *it; ++it) {
    const int key = (*it)->data(1, ComputedRole).toInt();
    if (key < 0 || (*it)->data(0, KeyRole).isNull()) continue;
    const QString value = Text(saved[static_cast<std::size_t>(key)]);
    if ((*it)->text(1) != value) (*it)->setText(1, value);
  }
  filling_ = false;
}

void TPropertiesPanel::Fill() {
  stale_ = false;
  filling_ = true;
  // The row that was current stays current, by its group and key.
  QString currentKey;
  int currentGroup = -1;
  if (QTreeWidgetItem* current = table_->currentItem()) {
    currentKey = current->data(0, KeyRole).toString();
    currentGroup = current->data(0, GroupRole).toInt();
  }
  table_->clear();
  groups_.clear();
  const std::vector<int>& selection = document_.Selection();
  if (selection.empty()) {
    for (std::string_view section :
         {skin::SecDlgMain, skin::SecPlayerView, skin::SecScheduleList, skin::SecDescriptionList})
      groups_.push_back({std::string(section)});
    caption_->setText(QStringLiteral("Nichts ausgewählt: die Abschnitte des Skins"));
  } else if (selection.size() == 1) {
    for (const std::string& section : SectionsOf(selection.front())) groups_.push_back({section});
    caption_->setText(Text(groups_.front().front()));
  } else {
    std::vector<std::string> sections;
    for (int thing : selection) {
      const std::string section = SectionsOf(thing).front();
      if (std::none_of(sections.begin(), sections.end(),
                       [&](const std::string& held) { return store::EqualFolded(held, section); }))
        sections.push_back(section);
    }
    groups_.push_back(sections);
    caption_->setText(QStringLiteral("%1 Abschnitte ausgewählt: die gemeinsamen Schlüssel").arg(sections.size()));
  }
  if (!document_.IsOpen()) {
    caption_->setText(QStringLiteral("Kein Skin geöffnet"));
    filling_ = false;
    ShowHint();
    return;
  }
  const store::TTextLines& lines = document_.SkinIni()->Lines;
  const TSavedValues saved = SavedValuesOf(SaveInputOf(document_));
  const std::vector<check::TFinding> noFindings;
  const std::vector<check::TFinding>& findings = check_ ? check_->Findings() : noFindings;
  const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  const bool grouped = groups_.size() > 1;
  table_->setRootIsDecorated(grouped);
  QTreeWidgetItem* current = nullptr;
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const std::vector<std::string>& sections = groups_[g];
    QTreeWidgetItem* parent = nullptr;
    if (grouped) {
      parent = new QTreeWidgetItem(table_, {Text(sections.front())});
      parent->setFirstColumnSpanned(true);
      QFont bold = parent->font(0);
      bold.setBold(true);
      parent->setFont(0, bold);
      parent->setData(0, GroupRole, static_cast<int>(g));
      parent->setExpanded(true);
    }
    for (const TRow& row : RowsOf(lines, sections)) {
      QString value;
      QString hint;
      bool editable = true;
      const skin::SkinKey* key = row.Catalogue ? &skin::SavedKeys()[*row.Catalogue] : nullptr;
      if (key && IsComputed(*key)) {
        editable = false;
        // As a save writes it now; with several selected the first one's.
        value = Text(saved[*row.Catalogue]);
        hint = WhereEdited(*key);
      } else {
        // A missing catalogue key is saved with its default.
        std::optional<std::string> shown;
        bool same = true;
        for (std::size_t s = 0; s < sections.size(); ++s) {
          std::string v = row.Values[s].value_or(key ? std::string(key->Default) : std::string());
          if (s == 0)
            shown = v;
          else if (v != *shown)
            same = false;
        }
        value = same && shown ? Text(*shown) : QString();
        if (!same)
          hint = QStringLiteral("Die ausgewählten Abschnitte haben verschiedene Werte.");
        else if (!row.Values.front())
          hint = QStringLiteral("Fehlt im Text; gespeichert wird der gezeigte Wert.");
      }
      const QString keyText = Text(row.Key);
      auto* item =
          parent ? new QTreeWidgetItem(parent, {keyText, value}) : new QTreeWidgetItem(table_, {keyText, value});
      item->setData(0, KeyRole, keyText);
      item->setData(0, GroupRole, static_cast<int>(g));
      item->setData(1, EditableRole, editable);
      item->setData(1, ComputedRole, editable || !row.Catalogue ? -1 : static_cast<int>(*row.Catalogue));
      // A key the save writes comes back with its default: only the others go.
      bool removable = !key;
      for (const std::string& section : sections)
        if (CatalogueKey(section, row.Key)) removable = false;
      item->setData(1, RemovableRole, removable && row.Values.front().has_value());
      if (editable)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
      else
        item->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
      // The check's own words where it flags this value.
      for (const check::TFinding& finding : findings) {
        if (!std::any_of(sections.begin(), sections.end(),
                         [&](const std::string& section) {
                           return store::EqualFolded(skin::ToCp1252(finding.Section).value_or(std::string()), section);
                         }) ||
            !store::EqualFolded(skin::ToCp1252(finding.Key).value_or(std::string()), row.Key))
          continue;
        item->setIcon(1, finding.Severity() == check::Level::Fehler ? errorIcon : warningIcon);
        hint = check::LevelText(finding.Severity()) + QStringLiteral(": ") + vk::ShortenedQuotes(finding.Text);
        break;
      }
      item->setData(0, HintRole, hint);
      item->setToolTip(0, hint);
      item->setToolTip(1, hint.isEmpty() ? value : hint);
      if (!hint.isEmpty()) item->setData(1, Qt::AccessibleDescriptionRole, hint);
      if (static_cast<int>(g) == currentGroup && keyText == currentKey) current = item;
    }
  }
  if (current) table_->setCurrentItem(current);
  filling_ = false;
  ShowHint();
}

void TPropertiesPanel::ShowHint() {
  QTreeWidgetItem* item = table_->currentItem();
  hint_->setText(item ? item->data(0, HintRole).toString() : QString());
  remove_->setEnabled(item && item->data(1, RemovableRole).toBool() && document_.IsOpen());
  add_->setEnabled(document_.IsOpen());
  edit_->setEnabled(item && item->data(1, EditableRole).toBool());
}

void TPropertiesPanel::Edited(QTreeWidgetItem* item, int column) {
  if (filling_ || column != 1) return;
  const int group = item->data(0, GroupRole).toInt();
  const std::string key = skin::ToCp1252(item->data(0, KeyRole).toString()).value_or(std::string());
  // The editor is still open: the table is filled anew once it has closed.
  if (!SetValue(group, key, item->text(1))) stale_ = true;
}

bool TPropertiesPanel::Change(int group, const std::string& key, const std::optional<std::string>& value,
                              const QString& stepText) {
  if (!document_.IsOpen() || group < 0 || static_cast<std::size_t>(group) >= groups_.size()) return false;
  std::vector<TValueChange> changes;
  for (const std::string& section : groups_[static_cast<std::size_t>(group)]) changes.push_back({section, key, value});
  const store::TTextLines lines = WithValues(document_.SkinIni()->Lines, changes);
  return PushTextEdit(document_, stepText, {}, {}, [&] { document_.SetText(lines); });
}

namespace {

// "font von btn_exit" or "font von 3 Elementen".
QString OfSections(const QString& key, const std::vector<std::string>& sections) {
  if (sections.size() == 1) return QStringLiteral("%1 von %2").arg(key, Text(sections.front()));
  return QStringLiteral("%1 von %2 Elementen").arg(key).arg(sections.size());
}

}  // namespace

bool TPropertiesPanel::SetValue(int group, const std::string& key, const QString& value) {
  EnsureBuilt();
  if (group < 0 || static_cast<std::size_t>(group) >= groups_.size()) return false;
  const QString trimmed = value.trimmed();
  const std::optional<std::string> bytes = skin::ToCp1252(trimmed);
  if (!bytes || trimmed.contains(QLatin1Char('\n')) || trimmed.contains(QLatin1Char('\r'))) {
    dialogs_.ShowError(window(), QStringLiteral("Der Wert %1 kann nicht in den Skin geschrieben werden: ein Zeichen "
                                                "gibt es in Windows-1252 nicht.")
                                     .arg(vk::Quoted(trimmed)));
    return false;
  }
  const auto& sections = groups_[static_cast<std::size_t>(group)];
  return Change(group, key, *bytes, QStringLiteral("%1 ändern").arg(OfSections(Text(key), sections)));
}

bool TPropertiesPanel::AddTypedKey() {
  EnsureBuilt();
  if (!document_.IsOpen() || groups_.empty()) return false;
  const QString typed = newKey_->text();
  const qsizetype eq = typed.indexOf(QLatin1Char('='));
  const QString key = (eq < 0 ? typed : typed.left(eq)).trimmed();
  const QString value = eq < 0 ? QString() : typed.mid(eq + 1).trimmed();
  const std::optional<std::string> keyBytes = skin::ToCp1252(key);
  const std::optional<std::string> valueBytes = skin::ToCp1252(value);
  if (key.isEmpty() || key.startsWith(QLatin1Char('[')) || !keyBytes || !valueBytes) {
    dialogs_.ShowError(window(),
                       QStringLiteral("Der Schlüssel %1 kann nicht hinzugefügt werden: ein Schlüssel ist "
                                      "nicht leer, beginnt nicht mit „[“ und hat nur Zeichen von Windows-1252.")
                           .arg(vk::Quoted(key)));
    return false;
  }
  const auto& sections = groups_.front();
  for (const TSectionKey& held : KeysOfSection(document_.SkinIni()->Lines, sections.front()))
    if (store::EqualFolded(held.Key, *keyBytes)) {
      dialogs_.ShowError(
          window(),
          QStringLiteral("Der Abschnitt %1 hat den Schlüssel %2 schon.").arg(Text(sections.front()), Text(held.Key)));
      return false;
    }
  const QString name =
      sections.size() == 1 ? Text(sections.front()) : QStringLiteral("%1 Elementen").arg(sections.size());
  if (!Change(0, *keyBytes, *valueBytes, QStringLiteral("Schlüssel %1 zu %2 hinzufügen").arg(key, name))) return false;
  newKey_->clear();
  return true;
}

bool TPropertiesPanel::RemoveCurrentKey() {
  EnsureBuilt();
  QTreeWidgetItem* item = table_->currentItem();
  if (!item || !item->data(1, RemovableRole).toBool()) return false;
  const int group = item->data(0, GroupRole).toInt();
  const QString key = item->data(0, KeyRole).toString();
  const auto& sections = groups_[static_cast<std::size_t>(group)];
  const QString name =
      sections.size() == 1 ? Text(sections.front()) : QStringLiteral("%1 Elementen").arg(sections.size());
  return Change(group, *skin::ToCp1252(key), std::nullopt,
                QStringLiteral("Schlüssel %1 aus %2 entfernen").arg(key, name));
}

}  // namespace editor
