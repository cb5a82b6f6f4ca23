#include "editor/views/LockedAndHidden.h"

#include <QStringList>

#include "editor/views/PreviewMode.h"
#include "editor/views/StatusBar.h"

namespace editor {

QString LockedAndHiddenText(int locked, int hidden) {
  QStringList parts;
  if (locked > 0) parts << QStringLiteral("%1 gesperrt").arg(locked);
  if (hidden > 0) parts << QStringLiteral("%1 ausgeblendet").arg(hidden);
  return parts.join(QStringLiteral(", "));
}

TLockedAndHidden::TLockedAndHidden(const TSkinDocument& document, const TPageControls& controls,
                                   const TPreviewMode& preview, TStatusBar& bar, QObject* parent)
    : QObject(parent), document_(document), controls_(controls), preview_(preview), label_(new QLabel(&bar)) {
  label_->setObjectName(QStringLiteral("StatusLockedHidden"));
  label_->setToolTip(QStringLiteral("Gesperrte Elemente bewegt nichts, ausgeblendete zeigt nur die Vorschau"));
  label_->hide();
  bar.addPermanentWidget(label_);
  const TWorkingState& working = document.Working();
  connect(&working, &TWorkingState::LocksChanged, this, &TLockedAndHidden::Apply);
  connect(&working, &TWorkingState::HiddenChanged, this, &TLockedAndHidden::Apply);
  // After the page views, which show every page image of a skin just opened.
  connect(&document, &TSkinDocument::Opened, this, &TLockedAndHidden::Apply);
  connect(&preview, &TPreviewMode::ActiveChanged, this, &TLockedAndHidden::Apply);
  Apply();
}

void TLockedAndHidden::Apply() {
  const TWorkingState& working = document_.Working();
  const bool previewing = preview_.IsActive();
  for (const skin::SkinElement& element : skin::Elements) {
    const bool locked = working.IsLocked(element.Index) && !previewing;
    const bool hidden = working.IsHidden(element.Index) && !previewing;
    for (QWidget* image : controls_.PageImages(element)) {
      image->setAttribute(Qt::WA_TransparentForMouseEvents, locked || hidden);
      if (document_.IsOpen() && image->isHidden() != hidden) image->setVisible(!hidden);
    }
  }
  const QString text =
      LockedAndHiddenText(static_cast<int>(working.Locked().size()), static_cast<int>(working.Hidden().size()));
  label_->setText(text);
  label_->setAccessibleName(text.isEmpty() ? QStringLiteral("Nichts gesperrt oder ausgeblendet") : text);
  label_->setVisible(!text.isEmpty());
}

}  // namespace editor
