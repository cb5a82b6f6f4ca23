#include "editor/views/ElementList.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "toolkit/PlainItemDelegate.h"

namespace editor {
namespace {

constexpr int ElementRole = Qt::UserRole;

// The section name, and the text the element shows where it has one.
QString ItemText(const skin::SkinElement& element) {
  const QString section = QString::fromUtf8(element.Section);
  return element.IsLabel() ? section + QStringLiteral(" (Sender)") : section;
}

// A small padlock: the mark of a locked element.
const QIcon& LockMark() {
  static const QIcon mark = [] {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawArc(QRect(4, 1, 8, 9), 0, 180 * 16);
    painter.drawLine(4, 6, 4, 8);
    painter.drawLine(12, 6, 12, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 150, 30));
    painter.drawRect(QRect(2, 7, 12, 8));
    return QIcon(pixmap);
  }();
  return mark;
}

}  // namespace

TElementList::TElementList(TSkinDocument& document, const TPageControls& controls, QWidget* parent,
                           TChooseOne chooseOne, std::function<void()> reveal)
    : QGroupBox(QStringLiteral("Elemente"), parent),
      document_(document),
      controls_(controls),
      chooseOne_(std::move(chooseOne)),
      reveal_(std::move(reveal)),
      filter_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("ElementList"));
  setAccessibleName(QStringLiteral("Elemente"));
  filter_->setObjectName(QStringLiteral("ElementFilter"));
  filter_->setAccessibleName(QStringLiteral("Elemente filtern"));
  filter_->setPlaceholderText(QStringLiteral("Filtern …"));
  filter_->setClearButtonEnabled(true);
  list_->setObjectName(QStringLiteral("ElementItems"));
  list_->setAccessibleName(QStringLiteral("Elemente"));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Each name laid out once, not each time it is painted and measured.
  list_->setItemDelegate(new vk::TPlainItemDelegate(list_));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(filter_);
  layout->addWidget(list_);
  // Every part a screen reader may meet has a name.
  for (QWidget* part : list_->findChildren<QWidget*>())
    if (part->accessibleName().isEmpty()) part->setAccessibleName(QStringLiteral("Elemente"));
  // Nothing to list before a skin is open (the window enables it on opening).
  setEnabled(false);

  connect(filter_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!showing_) SelectFromList();
  });
  connect(controls.Notebook()->Tabs(), &QTabBar::currentChanged, this, [this] { Fill(); });
  connect(&document, &TSkinDocument::SelectionChanged, this, [this] { ShowSelection(); });
  connect(&document, &TSkinDocument::Opened, this, [this] { Fill(); });
  connect(&document.Working(), &TWorkingState::LocksChanged, this, [this] { ShowMarks(); });
  connect(&document.Working(), &TWorkingState::HiddenChanged, this, [this] { ShowMarks(); });
  Fill();
}

void TElementList::SetContextMenu(std::function<void(QWidget* at, QPoint local)> show) {
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this, show = std::move(show)](QPoint at) { show(list_->viewport(), at); });
}

void TElementList::ShowMarks() {
  const TWorkingState& working = document_.Working();
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    const int thing = item->data(ElementRole).toInt();
    const bool locked = working.IsLocked(thing);
    const bool hidden = working.IsHidden(thing);
    item->setIcon(locked ? LockMark() : QIcon());
    // Greyed when hidden; otherwise the list's own colour, enabled or not.
    if (hidden)
      item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    else
      item->setData(Qt::ForegroundRole, QVariant());
    QString spoken = item->text();
    if (locked) spoken += QStringLiteral(", gesperrt");
    if (hidden) spoken += QStringLiteral(", ausgeblendet");
    item->setData(Qt::AccessibleTextRole, spoken);
  }
}

void TElementList::Fill() {
  int page = controls_.Notebook()->PageIndex();
  if (!document_.IsOpen() || page < 0 || page >= 3) page = -1;
  // Built anew only for another page: new items make the list lay out and
  // measure every text again.
  if (page != filledPage_) {
    showing_ = true;
    list_->clear();
    if (page >= 0)
      for (const skin::SkinElement& element : skin::Elements)
        if (element.HasPage(static_cast<skin::Page>(page))) {
          auto* item = new QListWidgetItem(ItemText(element), list_);
          item->setData(ElementRole, element.Index);
        }
    filledPage_ = page;
    showing_ = false;
    ApplyFilter();
    ShowMarks();
    // Laid out now rather than in its next paint, where the scroll bar it may
    // then show would ask for a second paint.
    if (list_->isVisible()) list_->doItemsLayout();
  }
  ShowSelection();
}

void TElementList::ApplyFilter() {
  const QString typed = filter_->text().trimmed();
  for (int i = 0; i < list_->count(); ++i)
    list_->item(i)->setHidden(!typed.isEmpty() && !list_->item(i)->text().contains(typed, Qt::CaseInsensitive));
}

void TElementList::ShowSelection() {
  showing_ = true;
  const TSkinDocument& document = document_;
  QListWidgetItem* first = nullptr;
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    const int thing = item->data(ElementRole).toInt();
    item->setSelected(document.IsSelected(thing));
    if (thing == document.Selected()) first = item;
  }
  if (first) list_->scrollToItem(first);
  showing_ = false;
}

void TElementList::SelectFromList() {
  std::vector<int> marked;
  for (QListWidgetItem* item : list_->selectedItems()) marked.push_back(item->data(ElementRole).toInt());
  if (marked.size() == 1) {
    // As a click on the page does: the fields, previews and "Bildname" follow.
    if (const skin::SkinElement* element = skin::ElementByIndex(marked.front())) chooseOne_(*element, list_);
    // Chosen by name, it may lie anywhere on the page: it is scrolled to.
    reveal_();
    return;
  }
  // Several: those already selected keep their order (the first stays the reference).
  std::vector<int> selection;
  for (int thing : document_.Selection())
    if (std::find(marked.begin(), marked.end(), thing) != marked.end()) selection.push_back(thing);
  for (int thing : marked)
    if (std::find(selection.begin(), selection.end(), thing) == selection.end()) selection.push_back(thing);
  document_.SetSelection(selection);
  reveal_();
}

}  // namespace editor
