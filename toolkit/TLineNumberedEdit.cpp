#include "toolkit/TLineNumberedEdit.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

namespace vk {
namespace {

class TMargin : public QWidget {
 public:
  explicit TMargin(TLineNumberedEdit* edit) : QWidget(edit), edit_(edit) {
    setObjectName("LineNumbers");
    setAccessibleName(QStringLiteral("Zeilennummern"));
  }
  QSize sizeHint() const override { return {edit_->MarginWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { edit_->PaintMargin(event); }

 private:
  TLineNumberedEdit* edit_;
};

}  // namespace

TLineNumberedEdit::TLineNumberedEdit(QWidget* parent) : QPlainTextEdit(parent), margin_(new TMargin(this)) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Long lines cost nothing to lay out while they are not shown.
  setCenterOnScroll(false);
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(MarginWidth(), 0, 0, 0); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy)
      margin_->scroll(0, dy);
    else
      margin_->update(0, rect.y(), margin_->width(), rect.height());
  });
  setViewportMargins(MarginWidth(), 0, 0, 0);
}

int TLineNumberedEdit::MarginWidth() const {
  int digits = 1;
  for (int count = std::max(1, blockCount()); count >= 10; count /= 10) ++digits;
  return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void TLineNumberedEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect inside = contentsRect();
  margin_->setGeometry(QRect(inside.left(), inside.top(), MarginWidth(), inside.height()));
}

void TLineNumberedEdit::PaintMargin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int height = fontMetrics().height();
  while (block.isValid() && top <= event->rect().bottom()) {
    if (block.isVisible())
      painter.drawText(0, top, margin_->width() - 3, height, Qt::AlignRight, QString::number(block.blockNumber() + 1));
    top += qRound(blockBoundingRect(block).height());
    block = block.next();
  }
}

void TLineNumberedEdit::SetLitLines(int first, int last) {
  litFirst_ = first;
  litLast_ = last;
  Mark();
}

void TLineNumberedEdit::SetProblemLines(std::vector<int> lines) {
  problems_ = std::move(lines);
  Mark();
}

void TLineNumberedEdit::Mark() {
  QList<QTextEdit::ExtraSelection> marks;
  if (litFirst_ >= 0) {
    const QTextBlock first = document()->findBlockByNumber(litFirst_);
    const QTextBlock last = document()->findBlockByNumber(std::max(litFirst_, litLast_));
    if (first.isValid()) {
      QTextEdit::ExtraSelection lit;
      lit.format.setBackground(palette().color(QPalette::Highlight).lighter(185));
      lit.format.setProperty(QTextFormat::FullWidthSelection, true);
      lit.cursor = QTextCursor(first);
      lit.cursor.setPosition(last.isValid() ? last.position() + last.length() - 1 : first.position(),
                             QTextCursor::KeepAnchor);
      marks.push_back(lit);
    }
  }
  for (int line : problems_) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) continue;
    QTextEdit::ExtraSelection problem;
    problem.format.setBackground(QColor(255, 205, 205));
    problem.format.setProperty(QTextFormat::FullWidthSelection, true);
    problem.cursor = QTextCursor(block);
    marks.push_back(problem);
  }
  setExtraSelections(marks);
}

void TLineNumberedEdit::GoToLine(int line) {
  const QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  setTextCursor(cursor);
  centerCursor();
}

}  // namespace vk
