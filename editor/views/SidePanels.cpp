#include "editor/views/SidePanels.h"

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>

#include "editor/views/ElementList.h"
#include "editor/views/LiveCheck.h"
#include "editor/views/ProblemsPanel.h"
#include "editor/views/PropertiesPanel.h"
#include "editor/views/SkinTextPanel.h"

namespace editor {

std::span<const TPanelKeyRow> PanelKeyRows() {
  static constexpr TPanelKeyRow rows[] = {
      {"F2", "Eigenschaften", "Wert bearbeiten"},
      {"Del", "Eigenschaften", "Schlüssel entfernen"},
      {"Ctrl+Return", "Skin-Text", "Übernehmen"},
      {"Ctrl+.", "Probleme", "Beheben"},
  };
  return rows;
}

TSidePanels::TSidePanels(TSkinDocument& document, vk::TDialogs& dialogs, TElementList* elements, QWidget* window)
    : QTabBar(window), window_(window), elements_(elements) {
  setObjectName("SidePanels");
  setAccessibleName(QStringLiteral("Seitenleisten"));
  setShape(QTabBar::RoundedSouth);
  setDocumentMode(true);
  setUsesScrollButtons(true);
  setExpanding(false);
  // The panels are reached by their keys and the window's tab order; the bar
  // stays out of it, so Tab from a page goes on to the top band as before.
  setFocusPolicy(Qt::NoFocus);
  check_ = new TLiveCheck(document, this);
  properties_ = new TPropertiesPanel(document, check_, dialogs, window);
  properties_->hide();
  skinText_ = new TSkinTextPanel(document, window);
  skinText_->hide();
  problems_ = new TProblemsPanel(*check_, window);
  problems_->hide();
  AddPanel(elements_, QStringLiteral("Elemente"), QKeySequence(), [this] { return elements_->List(); });
  shownFront_ = elements_;
  AddPanel(properties_, QStringLiteral("Eigenschaften"), QKeySequence(Qt::Key_F4),
           [this] { return properties_->Table(); });
  AddPanel(skinText_, QStringLiteral("Skin-Text"), QKeySequence(Qt::CTRL | Qt::Key_U),
           [this] { return skinText_->Editor(); });
  AddPanel(problems_, QStringLiteral("Probleme"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
           [this] { return problems_->List(); });
  setCurrentIndex(0);
  connect(this, &QTabBar::currentChanged, this, [this] { ShowFront(); });
  // Every part a screen reader may meet has a name.
  // The scroll buttons stay out of the tab order, as the bar does.
  for (QWidget* part : findChildren<QWidget*>()) {
    if (part->accessibleName().isEmpty()) part->setAccessibleName(QStringLiteral("Seitenleisten blättern"));
    part->setFocusPolicy(Qt::NoFocus);
  }
  // Nothing to show before a skin is open.
  setEnabled(false);
  connect(&document, &TSkinDocument::Opened, this, [this] { setEnabled(true); });

  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    for (const TEntry& entry : entries_) menu.addAction(entry.Toggle);
    menu.exec(mapToGlobal(at));
  });
}

TSidePanels::~TSidePanels() {
  // The panels made here go with the strip, before the document they follow.
  delete properties_;
  delete skinText_;
  delete problems_;
}

void TSidePanels::AddPanel(QWidget* panel, const QString& title, const QKeySequence& keys,
                           std::function<QWidget*()> keyboard) {
  addTab(title);
  setTabToolTip(count() - 1,
                keys.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title, keys.toString(QKeySequence::NativeText)));
  auto* show = new QAction(title, this);
  show->setObjectName(panel->objectName() + QStringLiteral("ShowAction"));
  // The key itself belongs to the window's action of the same command (the
  // menu "Ansicht"), which shows the panel through ShowPanel too.
  show->setShortcut(keys);
  show->setShortcutContext(Qt::WidgetShortcut);
  connect(show, &QAction::triggered, this, [this, panel] { ShowPanel(panel); });
  auto* toggle = new QAction(QStringLiteral("%1 anzeigen").arg(title), this);
  toggle->setObjectName(panel->objectName() + QStringLiteral("ToggleAction"));
  toggle->setCheckable(true);
  toggle->setChecked(true);
  connect(toggle, &QAction::toggled, this, [this, panel](bool on) {
    setTabVisible(IndexOf(panel), on);
    ShowFront();
  });
  entries_.push_back({panel, std::move(keyboard), show, toggle});
}

int TSidePanels::IndexOf(QWidget* panel) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Panel == panel) return static_cast<int>(i);
  return -1;
}

QWidget* TSidePanels::Front() const {
  const int index = currentIndex();
  if (index < 0 || !isTabVisible(index)) return nullptr;
  return entries_[static_cast<std::size_t>(index)].Panel;
}

void TSidePanels::Place(const QRect& side) {
  side_ = side;
  const int bar = sizeHint().height();
  setGeometry(side.x(), side.bottom() + 1 - bar, side.width(), bar);
  QWidget* front = Front();
  if (front) front->setGeometry(side.x(), side.y(), side.width(), std::max(0, side.height() - bar));
}

int TSidePanels::Width(int narrow, int window) const {
  QWidget* front = Front();
  if (!front || front == elements_) return narrow;
  return std::max(narrow, std::min(WideWidth, window / 2));
}

void TSidePanels::ShowFront() {
  QWidget* front = Front();
  if (front != shownFront_) {
    shownFront_ = front;
    emit FrontChanged();
  }
  for (const TEntry& entry : entries_)
    if (entry.Panel != front) entry.Panel->hide();
  if (!front) return;
  Place(side_);
  front->show();
}

void TSidePanels::ShowPanel(QWidget* panel) {
  const int index = IndexOf(panel);
  if (index < 0) return;
  if (QAction* toggle = ToggleAction(panel)) toggle->setChecked(true);
  setTabVisible(index, true);
  setCurrentIndex(index);
  ShowFront();
  entries_[static_cast<std::size_t>(index)].Keyboard()->setFocus(Qt::ShortcutFocusReason);
}

QAction* TSidePanels::ShowAction(QWidget* panel) const {
  for (const TEntry& entry : entries_)
    if (entry.Panel == panel) return entry.Show;
  return nullptr;
}

QAction* TSidePanels::ToggleAction(QWidget* panel) const {
  for (const TEntry& entry : entries_)
    if (entry.Panel == panel) return entry.Toggle;
  return nullptr;
}

std::vector<QAction*> TSidePanels::Actions() const {
  std::vector<QAction*> actions;
  for (const TEntry& entry : entries_) {
    actions.push_back(entry.Show);
    actions.push_back(entry.Toggle);
  }
  return actions;
}

}  // namespace editor
