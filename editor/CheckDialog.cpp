#include "editor/CheckDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "check/Report.h"
#include "check/SkinCheck.h"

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

  // Double-click and Enter both activate an item.
  connect(List, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const int index = List->indexOfTopLevelItem(item);
    if (index < 0 || static_cast<std::size_t>(index) >= findings_.size() || !OnSelect) return;
    OnSelect(findings_[static_cast<std::size_t>(index)]);
  });
}

void TCheckDialog::ShowFindings(const std::vector<check::TFinding>& findings) {
  findings_ = findings;
  List->clear();
  const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (const check::TFinding& finding : findings_) {
    const check::Level level = finding.Severity();
    auto* item = new QTreeWidgetItem({check::LevelText(level), finding.Section, finding.Text});
    item->setIcon(0, level == check::Level::Fehler ? errorIcon : warningIcon);
    // The line, and the whole text where the column cuts it.
    const QString where =
        finding.Line > 0 ? QStringLiteral("Zeile %1").arg(finding.Line) : QStringLiteral("ohne Zeile");
    for (int column = 0; column < 3; ++column) item->setToolTip(column, where + QStringLiteral(": ") + finding.Text);
    List->addTopLevelItem(item);
  }
  const check::TCounts counts = check::CountOf(findings_);
  Summary->setText(findings_.empty() ? QStringLiteral("Keine Probleme gefunden.")
                                     : check::SummaryLine(counts.Errors, counts.Warnings));
  if (!findings_.empty()) List->setCurrentItem(List->topLevelItem(0));
}

}  // namespace editor
