#include "editor/views/ProblemsPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "check/Report.h"
#include "disk/ShownText.h"
#include "editor/views/LiveCheck.h"

namespace editor {
namespace {

constexpr int IndexRole = Qt::UserRole;

}  // namespace

TProblemsPanel::TProblemsPanel(const TLiveCheck& check, QWidget* parent) : TLazyPanel(parent), check_(check) {
  setObjectName("ProblemsPanel");
  setAccessibleName(QStringLiteral("Probleme"));
  // The key acts in the panel once it is shown; the action is there from the start.
  fix_ = new QAction(QStringLiteral("Beheben"), this);
  fix_->setObjectName("QuickFixAction");
  fix_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
  fix_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(fix_);
  connect(fix_, &QAction::triggered, this, [this] {
    if (const check::TFinding* finding = Current(); finding && OnFix) OnFix(*finding);
  });
  connect(&check_, &TLiveCheck::FindingsChanged, this, &TProblemsPanel::Fill);
  Fill();
}

void TProblemsPanel::Build() {
  filter_ = new QComboBox(this);
  filter_->setObjectName("ProblemLevel");
  filter_->setAccessibleName(QStringLiteral("Stufe filtern"));
  filter_->addItems({QStringLiteral("Alle Stufen"), QStringLiteral("Fehler"), QStringLiteral("Warnungen")});
  summary_ = new QLabel(this);
  summary_->setObjectName("ProblemsSummary");
  summary_->setAccessibleName(QStringLiteral("Zusammenfassung"));
  summary_->setWordWrap(true);

  list_ = new QTreeWidget(this);
  list_->setObjectName("Problems");
  list_->setAccessibleName(QStringLiteral("Probleme"));
  list_->setColumnCount(4);
  list_->setHeaderLabels(
      {QStringLiteral("Stufe"), QStringLiteral("Zeile"), QStringLiteral("Abschnitt"), QStringLiteral("Meldung")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->header()->setStretchLastSection(true);
  list_->setColumnWidth(0, 70);
  list_->setColumnWidth(1, 45);
  list_->setColumnWidth(2, 110);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  setFocusProxy(list_);
  for (QWidget* part : list_->findChildren<QWidget*>())
    if (part->accessibleName().isEmpty()) part->setAccessibleName(QStringLiteral("Probleme"));

  auto* fixButton = new QToolButton(this);
  fixButton->setObjectName("QuickFix");
  fixButton->setDefaultAction(fix_);
  fixButton->setAccessibleName(QStringLiteral("Beheben"));
  fixButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

  auto* top = new QHBoxLayout;
  top->addWidget(filter_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(top);
  layout->addWidget(list_, 1);
  layout->addWidget(summary_);
  layout->addWidget(fixButton);

  connect(filter_, &QComboBox::currentIndexChanged, this, &TProblemsPanel::Filter);
  connect(list_, &QTreeWidget::itemActivated, this, [this] { Choose(); });
  list_->installEventFilter(this);
  connect(list_, &QTreeWidget::currentItemChanged, this, &TProblemsPanel::ShowFix);
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (!Current() || !fix_->isEnabled()) return;
    QMenu menu(this);
    menu.addAction(fix_);
    menu.exec(list_->viewport()->mapToGlobal(at));
  });
  Fill();
}

bool TProblemsPanel::eventFilter(QObject* watched, QEvent* event) {
  // Enter chooses the finding here, whatever else in the window waits for the key.
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Current()) {
      Choose();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TProblemsPanel::Choose() {
  if (const check::TFinding* finding = Current(); finding && OnSelect) {
    // A copy: choosing may check anew and refill the list.
    const check::TFinding chosen = *finding;
    OnSelect(chosen);
  }
}

const check::TFinding* TProblemsPanel::Current() const {
  if (!Built()) return nullptr;
  QTreeWidgetItem* item = list_->currentItem();
  if (!item) return nullptr;
  const int index = item->data(0, IndexRole).toInt();
  if (index < 0 || static_cast<std::size_t>(index) >= findings_.size()) return nullptr;
  return &findings_[static_cast<std::size_t>(index)];
}

void TProblemsPanel::Fill() {
  // The row that was current stays current when its finding is still there.
  const check::TFinding* was = Current();
  const QString wasText = was ? was->Text : QString();
  const QString wasSection = was ? was->Section : QString();
  findings_ = check_.Findings();
  if (!Built()) {
    ShowFix();
    return;
  }
  list_->clear();
  const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  QTreeWidgetItem* current = nullptr;
  for (std::size_t i = 0; i < findings_.size(); ++i) {
    const check::TFinding& finding = findings_[i];
    const check::Level level = finding.Severity();
    const QString text = vk::ShortenedQuotes(finding.Text);
    auto* item =
        new QTreeWidgetItem({check::LevelText(level), finding.Line > 0 ? QString::number(finding.Line) : QString(),
                             vk::Shortened(finding.Section), text});
    item->setIcon(0, level == check::Level::Fehler ? errorIcon : warningIcon);
    item->setData(0, IndexRole, static_cast<int>(i));
    for (int column = 0; column < 4; ++column) item->setToolTip(column, text);
    list_->addTopLevelItem(item);
    if (!current && finding.Text == wasText && finding.Section == wasSection) current = item;
  }
  const check::TCounts counts = check::CountOf(findings_);
  summary_->setText(findings_.empty() ? QStringLiteral("Keine Probleme gefunden.")
                                      : check::SummaryLine(counts.Errors, counts.Warnings));
  Filter();
  if (current) list_->setCurrentItem(current);
  ShowFix();
}

void TProblemsPanel::Filter() {
  const int shown = filter_->currentIndex();
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    const check::Level level = findings_[static_cast<std::size_t>(item->data(0, IndexRole).toInt())].Severity();
    item->setHidden((shown == 1 && level != check::Level::Fehler) || (shown == 2 && level != check::Level::Warnung));
  }
}

void TProblemsPanel::ShowFix() {
  const check::TFinding* finding = Current();
  const QString name = finding && FixName ? FixName(*finding) : QString();
  fix_->setEnabled(!name.isEmpty());
  fix_->setText(name.isEmpty() ? QStringLiteral("Beheben") : name);
}

}  // namespace editor
