#include "editor/views/DistanceLines.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace editor {

TDistanceLines::TDistanceLines(QWidget* page) : QWidget(page) {
  setObjectName(QStringLiteral("DistanceLines"));
  setAccessibleName(QStringLiteral("Abstände"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

QString TDistanceLines::Label(const TDistance& gap) {
  return gap.Equal ? QStringLiteral("= %1").arg(gap.Length) : QString::number(gap.Length);
}

namespace {

// What the gaps' lines, bars and numbers cover: a drag step repaints that of
// the gaps before and after it, not the whole page under this widget.
QRegion Covered(const std::vector<TDistance>& gaps) {
  QRegion covered;
  for (const TDistance& gap : gaps) {
    // The line with its end bars, and the number at its middle.
    covered += QRect(gap.From, gap.To).normalized().adjusted(-4, -4, 4, 4);
    covered += QRect((gap.From + gap.To) / 2 - QPoint(24, 16), QSize(48, 32));
  }
  return covered;
}

}  // namespace

void TDistanceLines::Show(QWidget* page, std::vector<TDistance> gaps) {
  const bool moved = page && parentWidget() != page;
  if (moved) setParent(page);
  const QRegion before = moved ? QRegion() : Covered(gaps_);
  gaps_ = std::move(gaps);
  setAccessibleDescription([this] {
    QStringList said;
    for (const TDistance& gap : gaps_) said << Label(gap);
    return said.join(QStringLiteral(", "));
  }());
  if (gaps_.empty()) return hide();
  if (geometry() != QRect(QPoint(0, 0), parentWidget()->size()))
    setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
  if (isHidden()) {
    raise();
    show();
    return;
  }
  update(before + Covered(gaps_));
}

void TDistanceLines::paintEvent(QPaintEvent* event) {
  // Every repaint on the page passes through this widget: only the gaps it reaches are drawn.
  std::vector<const TDistance*> reached;
  for (const TDistance& gap : gaps_)
    if (Covered({gap}).intersects(event->rect())) reached.push_back(&gap);
  if (reached.empty()) return;
  QPainter painter(this);
  QFont small = font();
  small.setPixelSize(10);
  painter.setFont(small);
  const QFontMetrics metrics(small);
  for (const TDistance* reachedGap : reached) {
    const TDistance& gap = *reachedGap;
    const QColor colour = gap.Equal ? QColor(0, 160, 60) : QColor(230, 90, 0);
    painter.setPen(QPen(colour, 1, gap.ToPage ? Qt::DashLine : Qt::SolidLine));
    painter.drawLine(gap.From, gap.To);
    // Short bars at both ends.
    const bool across = gap.From.y() == gap.To.y();
    for (const QPoint& end : {gap.From, gap.To})
      painter.drawLine(across ? end - QPoint(0, 3) : end - QPoint(3, 0),
                       across ? end + QPoint(0, 3) : end + QPoint(3, 0));
    const QString text = Label(gap);
    const QRect box = metrics.boundingRect(text).adjusted(-2, -1, 2, 1);
    QRect placed = box;
    placed.moveCenter((gap.From + gap.To) / 2);
    if (across) placed.moveBottom((gap.From.y()) - 2);
    painter.fillRect(placed, QColor(255, 255, 255, 220));
    painter.setPen(colour.darker(130));
    painter.drawText(placed, Qt::AlignCenter, text);
  }
}

}  // namespace editor
