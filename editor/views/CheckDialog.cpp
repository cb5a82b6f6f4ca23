#include "editor/views/CheckDialog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "check/Report.h"
#include "check/SkinCheck.h"
#include "disk/ShownText.h"

namespace editor {

TCheckDialog::TCheckDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("CheckDialog");
  setWindowTitle(QStringLiteral("Skin prüfen"));
  setAccessibleName(windowTitle());
  setModal(false);
  resize(900, 360);

  List = new QTreeWidget(this);
  List->setObjectName("List");
  List->setAccessibleName(QStringLiteral("Befunde"));
  List->setColumnCount(3);
  List->setHeaderLabels({QStringLiteral("Stufe"), QStringLiteral("Abschnitt"), QStringLiteral("Meldung")});
  List->setRootIsDecorated(false);
  List->setUniformRowHeights(true);
  List->setAllColumnsShowFocus(true);
  List->header()->setStretchLastSection(true);
  List->setColumnWidth(0, 90);
  List->setColumnWidth(1, 170);

  Summary = new QLabel(this);
  Summary->setObjectName("Summary");
  Summary->setAccessibleName(QStringLiteral("Zusammenfassung"));

  CloseButton = new QPushButton(QStringLiteral("Schließen"), this);
  CloseButton->setObjectName("CloseButton");
  CloseButton->setAccessibleName(CloseButton->text());
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Summary, 1);
  bottom->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List, 1);
  layout->addLayout(bottom);

  Progress =
      new QProgressDialog(QStringLiteral("Der Skin wird geprüft …"), QStringLiteral("Abbrechen"), 0, 0, parentWidget());
  Progress->setObjectName("CheckProgress");
  Progress->setWindowTitle(QStringLiteral("Skin prüfen"));
  Progress->setWindowModality(Qt::NonModal);
  Progress->setAutoReset(false);
  Progress->setAutoClose(false);
  // QProgressDialog shows itself after its own delay once made; it is shown here only by the timer.
  Progress->cancel();
  Progress->hide();
  connect(Progress, &QProgressDialog::canceled, this, &TCheckDialog::Cancel);
  progressDelay_.setSingleShot(true);
  progressDelay_.setInterval(500);
  connect(&progressDelay_, &QTimer::timeout, this, [this] {
    if (Running()) Progress->show();
  });

  // A double-click activates an item; Enter is taken before the list sees it
  // (eventFilter).
  connect(List, &QTreeWidget::itemActivated, this, &TCheckDialog::Select);
  List->installEventFilter(this);
}

bool TCheckDialog::eventFilter(QObject* watched, QEvent* event) {
  // The list activates its item on Enter but passes the key on, and the
  // dialog then clicks its default button, "Schließen": the window would close
  // on every finding chosen. Taken here, Enter only selects.
  if (watched == List && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Without a finding to choose, Enter closes the window as in any dialog.
    QTreeWidgetItem* item = List->currentItem();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item) {
      Select(item);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TCheckDialog::Select(QTreeWidgetItem* item) {
  const int index = List->indexOfTopLevelItem(item);
  if (index < 0 || static_cast<std::size_t>(index) >= findings_.size() || !OnSelect) return;
  OnSelect(findings_[static_cast<std::size_t>(index)]);
}

void TCheckDialog::ShowFindings(const std::vector<check::TFinding>& findings) {
  findings_ = findings;
  List->clear();
  const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (const check::TFinding& finding : findings_) {
    const check::Level level = finding.Severity();
    // A value of the skin may be megabytes long: the list shows every name cut short.
    const QString text = vk::ShortenedQuotes(finding.Text);
    auto* item = new QTreeWidgetItem({check::LevelText(level), vk::Shortened(finding.Section), text});
    item->setIcon(0, level == check::Level::Fehler ? errorIcon : warningIcon);
    // The line, and the whole text where the column cuts it.
    const QString where =
        finding.Line > 0 ? QStringLiteral("Zeile %1").arg(finding.Line) : QStringLiteral("ohne Zeile");
    for (int column = 0; column < 3; ++column) item->setToolTip(column, where + QStringLiteral(": ") + text);
    List->addTopLevelItem(item);
  }
  const check::TCounts counts = check::CountOf(findings_);
  Summary->setText(findings_.empty() ? QStringLiteral("Keine Probleme gefunden.")
                                     : check::SummaryLine(counts.Errors, counts.Warnings));
  if (!findings_.empty()) List->setCurrentItem(List->topLevelItem(0));
}

TCheckDialog::~TCheckDialog() = default;

void TCheckDialog::Start(check::TCheckInput input) {
  Cancel();
  runs_.Start(std::move(input));
  progressDelay_.start();
}

void TCheckDialog::Cancel() {
  if (!runs_.Running()) return;
  runs_.Cancel();
  progressDelay_.stop();
  Progress->hide();
}

void TCheckDialog::Finished(std::vector<check::TFinding> findings) {
  progressDelay_.stop();
  Progress->hide();
  ShowFindings(findings);
  show();
  raise();
  activateWindow();
}

bool TCheckDialog::WaitForCheck(int ms) {
  const QDeadlineTimer deadline(ms);
  while (Running() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return !Running();
}

}  // namespace editor
