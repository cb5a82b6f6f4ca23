#include "editor/views/DistanceLines.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStaticText>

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
  QHash<QString, QStaticText>& laidOut = laidOut_;
  if (laidOut.size() > 2000) laidOut.clear();
  for (const TDistance* reachedGap : reached) {
    const TDistance& gap = *reachedGap;
    // Lighter to the page's edge: a plain line, which draws faster than a dashed one.
    const QColor colour = gap.Equal ? QColor(0, 160, 60) : gap.ToPage ? QColor(240, 150, 90) : QColor(230, 90, 0);
    painter.setPen(colour);
    painter.drawLine(gap.From, gap.To);
    // Short bars at both ends.
    const bool across = gap.From.y() == gap.To.y();
    for (const QPoint& end : {gap.From, gap.To})
      painter.drawLine(across ? end - QPoint(0, 3) : end - QPoint(3, 0),
                       across ? end + QPoint(0, 3) : end + QPoint(3, 0));
    const QString text = Label(gap);
    auto found = laidOut.find(text);
    if (found == laidOut.end()) {
      found = laidOut.insert(text, QStaticText(text));
      found->prepare(QTransform(), small);
    }
    const QSize size = found->size().toSize();
    QRect placed(QPoint(0, 0), size + QSize(4, 2));
    placed.moveCenter((gap.From + gap.To) / 2);
    if (across) placed.moveBottom((gap.From.y()) - 2);
    painter.fillRect(placed, Qt::white);
    painter.setPen(colour.darker(130));
    painter.drawStaticText(placed.topLeft() + QPoint(2, 1), *found);
  }
}

}  // namespace editor
