#include "toolkit/TSpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "toolkit/ErrorBox.h"
#include "toolkit/ShadePanel.h"

namespace vk {
namespace {

// Width of the arrow column; the fields of the main window are only 41 wide,
// and every value they hold, "1000" and "-1000" included, must show in full.
constexpr int kButtonWidth = 9;
// The field draws one sunken frame round text and arrows; the text field has none.
constexpr int kFrame = 1;
// A line edit keeps 2 pixels on each side of its text; the field gives them
// back to the text.
constexpr int kLineEditMargin = 2;
// The text shrinks to fit no further than this.
constexpr int kSmallestPixels = 6;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Only digits and signs. Checked by hand rather than by a regular expression:
// the field's value is read and validated on every set, as on each step of a drag.
bool DigitsAndSigns(const QString& text) {
  for (QChar c : text)
    if (!IsDigit(c) && c != u'+' && c != u'-') return false;
  return true;
}

// An optional sign and at least one decimal digit, nothing else.
bool IsWhole(const QString& text) {
  const qsizetype start = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
  if (text.size() == start) return false;
  for (qsizetype i = start; i < text.size(); ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

bool ParseWhole(const QString& text, int& value) {
  if (!IsWhole(text)) return false;
  bool ok = false;
  const int parsed = text.toInt(&ok, 10);
  if (ok) value = parsed;
  return ok;
}

}  // namespace

// Signs and digits only, as the classic toolkit's field allows (signs anywhere;
// such text then reads as the minimum); a whole number outside the typed range
// or beyond an int is refused.
class TTypedNumber : public QValidator {
 public:
  explicit TTypedNumber(QObject* parent) : QValidator(parent) {}
  int Lowest = std::numeric_limits<int>::min();
  int Highest = std::numeric_limits<int>::max();

  State validate(QString& input, int&) const override {
    if (!DigitsAndSigns(input)) return Invalid;
    if (!IsWhole(input)) return Acceptable;
    int value = 0;
    if (!ParseWhole(input, value) || value < Lowest || value > Highest) return Invalid;
    return Acceptable;
  }
};

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  edit_->setObjectName(QStringLiteral("edit"));
  edit_->setText(QStringLiteral("0"));
  shownText_ = edit_->text();
  edit_->setFrame(false);
  // The text field fills all of itself with its ground, as a frameless one is
  // drawn: said so, a new value repaints the text field alone, not the field,
  // the panel and the window beneath it.
  edit_->setAutoFillBackground(true);
  edit_->setTextMargins(-kLineEditMargin, 0, -kLineEditMargin, 0);
  edit_->installEventFilter(this);
  // Typed and pasted text alike.
  typed_ = new TTypedNumber(edit_);
  edit_->setValidator(typed_);
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) { TextChanged(text); });

  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setAccessibleName(QStringLiteral("Erhöhen"));
  down_->setAccessibleName(QStringLiteral("Verringern"));
  for (QToolButton* button : {up_, down_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setIconSize(QSize(7, 5));
  }
  connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });

  setFocusProxy(edit_);
  setFocusPolicy(Qt::StrongFocus);
  resize(41, 22);
}

void TSpinEdit::SetEditorEnabled(bool on) {
  editorEnabled_ = on;
  // A read-only field still takes the focus and the Up and Down keys.
  edit_->setReadOnly(!on);
}

void TSpinEdit::SetTypedRange(int lowest, int highest) {
  typed_->Lowest = lowest;
  typed_->Highest = highest;
}

int TSpinEdit::Value() const {
  int value = min_;
  return ParseWhole(edit_->text(), value) ? value : min_;
}

void TSpinEdit::SetValue(int v) {
  if (min_ != max_) v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  const QString text = QString::number(v);
  if (text == edit_->text()) return;
  edit_->setText(text);  // runs OnChange through textChanged before returning
}

QString TSpinEdit::Text() const { return edit_->text(); }

void TSpinEdit::ShowNoValue() {
  if (!edit_->text().isEmpty()) edit_->setText(QString());
}

void TSpinEdit::SetAccessibleName(const QString& name) {
  setAccessibleName(name);
  edit_->setAccessibleName(name);
}

void TSpinEdit::SyncAccessibleName() {
  if (!accessibleName().isEmpty() && edit_->accessibleName() != accessibleName())
    edit_->setAccessibleName(accessibleName());
}

void TSpinEdit::Step(int delta) {
  if (OnStep && OnStep(delta)) return;
  const long long next = static_cast<long long>(Value()) + delta;
  SetValue(
      static_cast<int>(std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void TSpinEdit::TextChanged(const QString& text) {
  FitText();
  if (text == shownText_) return;
  // Typed text waits for Enter or the leaving of the field; a value set by the
  // program or an arrow applies at once.
  if (appliesOnCommit_ && edit_->hasFocus() && !committing_ && edit_->isModified()) return;
  shownText_ = text;
  if (OnChange) Guarded([this] { OnChange(this); });
}

void TSpinEdit::Commit() {
  committing_ = true;
  edit_->setModified(false);
  TextChanged(edit_->text());
  committing_ = false;
}

int TSpinEdit::TextRoom() const {
  // The line edit draws its text in its width less its margins on both sides
  // (given back above) and wants one pixel more than the text's advance.
  return edit_->width() - 1;
}

void TSpinEdit::FitText() {
  // The field's own font while the text fits, else the largest smaller size
  // that does: a long value gets smaller, never cut off.
  QFont fitted = font();
  const QString text = edit_->text();
  // The usual case, told without laying the text out (which the field's every
  // change of value, as on each step of a drag, would otherwise do once more):
  // the text holds only digits and signs and fits even if each were the widest.
  if (widest_ == 0 || widestIn_ != fitted) {
    const QFontMetrics metrics(fitted);
    widest_ = 0;
    for (QChar c : QStringLiteral("0123456789+-")) widest_ = std::max(widest_, metrics.horizontalAdvance(c));
    widestIn_ = fitted;
  }
  if (text.size() * widest_ < TextRoom()) {
    if (edit_->font() != fitted) edit_->setFont(fitted);
    return;
  }
  if (fitted.pixelSize() > 0) {
    while (fitted.pixelSize() > kSmallestPixels && QFontMetrics(fitted).horizontalAdvance(text) > TextRoom())
      fitted.setPixelSize(fitted.pixelSize() - 1);
  } else {
    while (fitted.pointSizeF() > kSmallestPixels && QFontMetrics(fitted).horizontalAdvance(text) > TextRoom())
      fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
  }
  if (edit_->font() != fitted) edit_->setFont(fitted);
}

void TSpinEdit::paintEvent(QPaintEvent* event) {
  // The field draws only its frame; a new value repaints the text field, and
  // the field beneath it only inside the frame, where it has nothing to draw.
  const QRect inside = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
  if (inside.contains(event->region().boundingRect())) return;
  QPainter painter(this);
  DrawShadePanel(painter, rect(), palette(), true, kFrame);
}

bool TSpinEdit::event(QEvent* event) {
  if (event->type() == QEvent::FontChange) FitText();
  if (event->type() == QEvent::Polish || event->type() == QEvent::Show) SyncAccessibleName();
  return QWidget::event(event);
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
          Step(key->key() == Qt::Key_Up ? +1 : -1);
          return true;
        }
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
          Step(key->key() == Qt::Key_PageUp ? +10 : -10);
          return true;
        }
        if (appliesOnCommit_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
          Commit();
          return true;
        }
        break;
      }
      case QEvent::FocusIn:
        SyncAccessibleName();
        break;
      case QEvent::FocusOut: {
        if (appliesOnCommit_) Commit();
        // A typed value outside the limits is pulled back when the user leaves.
        const int value = Value();
        if (min_ != max_ && std::clamp(value, std::min(min_, max_), std::max(min_, max_)) != value) SetValue(value);
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TSpinEdit::resizeEvent(QResizeEvent*) {
  const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
  const int w = inner.width();
  const int h = inner.height();
  const int bw = std::min(kButtonWidth, w / 2);
  edit_->setGeometry(inner.x(), inner.y(), w - bw, h);
  up_->setGeometry(inner.x() + w - bw, inner.y(), bw, h / 2);
  down_->setGeometry(inner.x() + w - bw, inner.y() + h / 2, bw, h - h / 2);
  FitText();
}

}  // namespace vk
