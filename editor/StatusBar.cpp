#include "editor/StatusBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <algorithm>

#include "editor/EditorWindow.h"
#include "toolkit/ShownText.h"

namespace editor {
namespace {

QString Geometry(const QRect& rect) {
  return QStringLiteral("%1 × %2 bei %3, %4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// A label whose accessible name follows its text.
void SetSpoken(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAccessibleName(text);
}

}  // namespace

QString SelectionText(const TEditorWindow& form) {
  const TSkinDocument& document = form.Document();
  const int index = document.Selected();
  const QString dash = QStringLiteral(" — ");
  if (document.Selection().size() > 1)
    return QStringLiteral("%1 Elemente ausgewählt").arg(document.Selection().size()) + dash +
           Geometry(document.SelectionBounds());
  const QRect rect = document.ThingRect(index);
  if (const skin::SkinElement* element = document.SelectedElement())
    return QString::fromUtf8(element->Section) + dash + Geometry(rect);
  switch (index) {
    case skin::SelPlayerList:
      return QStringLiteral("Player-Liste") + dash + Geometry(rect);
    case skin::SelScheduleLists:
      return QStringLiteral("Schedule-/Description-Liste") + dash + Geometry(rect);
    case skin::SelPlayerBackground:
    case skin::SelScheduleBackground:
    case skin::SelDescriptionBackground:
      return form.PageBackground(index)->accessibleName() + dash + Geometry(rect);
    default:
      return QStringLiteral("Nichts ausgewählt");
  }
}

QString PointerText(QPoint onPage) { return QStringLiteral("Maus bei %1, %2").arg(onPage.x()).arg(onPage.y()); }

TStatusBar::TStatusBar(TEditorWindow& form)
    : QStatusBar(&form),
      form_(form),
      selection_(new QLabel(this)),
      pointer_(new QLabel(this)),
      notice_(new QLabel(this)) {
  setObjectName("StatusBar1");
  setAccessibleName(QStringLiteral("Statusleiste"));
  setSizeGripEnabled(false);
  selection_->setObjectName("StatusSelection");
  pointer_->setObjectName("StatusPointer");
  notice_->setObjectName("StatusNotice");
  addWidget(selection_, 1);
  addWidget(notice_, 2);
  ShowNotice(QString());
  addPermanentWidget(pointer_);
  pointer_->setMinimumWidth(fontMetrics().horizontalAdvance(PointerText({-8888, -8888})));
  ShowPointer(QString());

  const TSkinDocument& document = form.Document();
  connect(&document, &TSkinDocument::SelectionChanged, this, &TStatusBar::ShowSelection);
  connect(&document, &TSkinDocument::Opened, this, &TStatusBar::ShowSelection);
  connect(&document, &TSkinDocument::GeometryChanged, this, [this](int thing) {
    if (form_.Document().IsSelected(thing)) ShowSelection();
  });
  ShowSelection();

  // Every widget on a page reports pointer moves (most already do, for the
  // hover of the elements), so the place follows the pointer everywhere on it.
  pages_ = form.Pages();
  for (QWidget* page : pages_) {
    QList<QWidget*> watched = page->findChildren<QWidget*>();
    watched.push_back(page);
    for (QWidget* w : watched) {
      w->setMouseTracking(true);
      w->installEventFilter(this);
    }
  }
  form.installEventFilter(this);
  Place();
}

void TStatusBar::ShowSelection() { SetSpoken(selection_, SelectionText(form_)); }

void TStatusBar::ShowNotice(const QString& text) {
  SetSpoken(notice_, vk::Shortened(text, 200));
  // Hidden when empty, but never without a name for a screen reader.
  if (text.isEmpty()) notice_->setAccessibleName(QStringLiteral("Keine Meldung"));
  notice_->setToolTip(text.size() > 200 ? vk::Shortened(text, 1000) : QString());
  notice_->setVisible(!text.isEmpty());
}

void TStatusBar::ShowPointer(const QString& text) {
  pointer_->setText(text);
  // An empty name would leave a screen reader nothing to say.
  pointer_->setAccessibleName(text.isEmpty() ? QStringLiteral("Maus außerhalb der Seite") : text);
}

QWidget* TStatusBar::PageOf(QObject* object) const {
  for (QObject* o = object; o; o = o->parent())
    if (std::find(pages_.begin(), pages_.end(), o) != pages_.end()) return static_cast<QWidget*>(o);
  return nullptr;
}

// Along the bottom of the window, but never above the notebook's lower edge.
void TStatusBar::Place() {
  const QWidget* notebook = form_.Notebook();
  const int h = sizeHint().height();
  const int top = std::max(notebook->y() + notebook->height(), form_.height() - h);
  setGeometry(0, top, form_.width(), h);
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_) {
    if (event->type() == QEvent::Resize) Place();
    return QStatusBar::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::MouseMove:
      if (QWidget* page = PageOf(watched))
        ShowPointer(PointerText(page->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())));
      break;
    case QEvent::Leave:
    case QEvent::Hide:
      if (std::find(pages_.begin(), pages_.end(), watched) != pages_.end()) ShowPointer(QString());
      break;
    default:
      break;
  }
  return QStatusBar::eventFilter(watched, event);
}

}  // namespace editor
