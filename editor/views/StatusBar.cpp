#include "editor/views/StatusBar.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "disk/ShownText.h"
#include "toolkit/DrawnTexts.h"

namespace editor {
namespace {

QString Geometry(const QRect& rect) {
  // Filled in at once, not one place after the other (a drag does it on every step).
  return QStringLiteral("%1 × %2 bei %3, %4")
      .arg(QString::number(rect.width()), QString::number(rect.height()), QString::number(rect.x()),
           QString::number(rect.y()));
}

}  // namespace

QString SelectionText(const TSkinDocument& document, const TPageControls& controls) {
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
      return controls.PageBackground(index)->accessibleName() + dash + Geometry(rect);
    default:
      return QStringLiteral("Nichts ausgewählt");
  }
}

QString PointerText(QPoint onPage) {
  return QStringLiteral("Maus bei %1, %2").arg(QString::number(onPage.x()), QString::number(onPage.y()));
}

namespace {

// Holds the status bar's two labels at the size the bar gives it, one line high.
class TStatusTexts : public QWidget {
 public:
  TStatusTexts(QWidget* parent, QSize hint) : QWidget(parent), hint_(hint) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return hint_; }
  QSize minimumSizeHint() const override { return hint_; }

 private:
  QSize hint_;
};

// Room between the selection's text and the notice's line, and between the
// line and the notice's text.
constexpr int NoticeGap = 6;

// Whether `text` reads left to right as words set side by side, each shaped
// alone: single spaces between words only (the line sets a run of spaces, or
// one at an end, otherwise), no line break, tab or control, and no
// right-to-left letter, which the line as a whole would reorder.
bool WordsSideBySide(const QString& text) {
  if (text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' ')) || text.contains(QStringLiteral("  ")))
    return false;
  for (const QChar ch : text) {
    if (ch.unicode() < 0x20 || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator) return false;
    switch (ch.direction()) {
      case QChar::DirL:
      case QChar::DirEN:
      case QChar::DirES:
      case QChar::DirET:
      case QChar::DirCS:
      case QChar::DirWS:
      case QChar::DirON:
      case QChar::DirNSM:
        break;
      default:
        return false;
    }
  }
  return true;
}

// A label of the bar: one line drawn at its left edge over its own background,
// cut with "…" where it is longer than the label, so that it never runs under
// its neighbour. A drag gives it a new text on every step; drawn as one line,
// the text is shaped once and not broken into lines as a label's text is, and
// being opaque, the label is repainted alone, without the bar and window
// beneath it. A field set apart has a line at its left edge.
class TStatusLabel : public QLabel {
  // A word laid out, with how far its letters' pixels reach from where it
  // begins: a letter may reach beyond its advance on either side.
  struct TWord {
    QStaticText Laid;
    qreal InkFrom = 0, InkTo = 0;
  };
  // A word of the text and where it begins; the same word at the same place
  // is the same pixels.
  struct TPlaced {
    QString Text;
    qreal X = 0;
    TWord Word;
    bool operator==(const TPlaced& other) const { return Text == other.Text && X == other.X; }
  };

 public:
  TStatusLabel(QWidget* parent, bool setApart) : QLabel(parent), setApart_(setApart) {
    setAutoFillBackground(true);
    if (setApart) setContentsMargins(NoticeGap + 1 + NoticeGap, 0, 0, 0);
  }

  // Shows `text`. A drag step changes a word or two ("bei 120, 45" becomes
  // "bei 123, 45"): where the text stays set side by side, only the words that
  // changed or moved are repainted, where they stood and where they stand,
  // not the whole label as a new text of a label is.
  void Show(const QString& text) {
    if (text == this->text()) return;
    const bool laidNow = Lay();
    const std::vector<TPlaced> before = placed_;
    // QLabel repaints all of itself for a new text; the repaint asked for
    // below covers every pixel that changes.
    const bool held = testAttribute(Qt::WA_UpdatesDisabled);
    if (!held) setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(text);
    if (!held) setAttribute(Qt::WA_UpdatesDisabled, false);
    if (held || !isVisible()) return;
    Lay();
    const QRect room = contentsRect();
    if (!laidNow || before.empty() || placed_.empty()) return update(room);
    QRect changed;
    const std::size_t count = std::max(before.size(), placed_.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (i < before.size() && i < placed_.size() && before[i] == placed_[i]) continue;
      if (i < before.size()) changed |= Reach(before[i], room);
      if (i < placed_.size()) changed |= Reach(placed_[i], room);
    }
    update(changed);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    if (setApart_) {
      painter.setPen(palette().color(QPalette::Mid));
      painter.drawLine(NoticeGap, 2, NoticeGap, height() - 3);
    }
    painter.setPen(palette().color(foregroundRole()));
    Lay();
    if (placed_.empty()) return painter.drawStaticText(Origin(), laid_);
    // A step repaints the words that changed: the others are not drawn again.
    const QRect room = contentsRect();
    const QPointF origin(Origin());
    std::vector<std::pair<const TPlaced*, QRect>> reached;
    for (const TPlaced& placed : placed_) {
      if (placed.Text.isEmpty()) continue;
      const QRect reach = Reach(placed, room);
      if (event->rect().intersects(reach)) reached.emplace_back(&placed, reach);
    }
    const auto at = [&](const TPlaced& placed) { return origin + QPointF(placed.X, 0); };
    // Words that stand apart are copied onto the label's plain ground as they
    // were drawn before ("bei", and the places a drag passes again): all of
    // them, or none where one cannot be, since a copy covers what stood in its
    // rectangle.
    const QBrush& ground = palette().brush(backgroundRole());
    std::vector<QImage> copies;
    if (apart_ && ground.style() == Qt::SolidPattern && drawn_.Begin(painter, *this))
      for (const auto& [placed, reach] : reached) {
        QImage copy = drawn_.Picture(painter, reach, ground.color(), placed->Text, placed->Word.Laid, at(*placed));
        if (copy.isNull()) break;
        copies.push_back(std::move(copy));
      }
    for (std::size_t i = 0; i < reached.size(); ++i) {
      const auto& [placed, reach] = reached[i];
      if (copies.size() == reached.size())
        painter.drawImage(reach.topLeft(), copies[i]);
      else
        painter.drawStaticText(at(*placed), placed->Word.Laid);
    }
  }

 private:
  // Where the line begins: at the left of the room, one line high in its middle.
  QPoint Origin() const {
    const QRect room = contentsRect();
    return QPoint(room.left(), room.top() + (room.height() - fontMetrics().height()) / 2);
  }
  // The label's whole height across a word: its advance and every pixel its
  // letters cover, with one more on either side for the smoothing.
  QRect Reach(const TPlaced& placed, const QRect& room) const {
    const qreal left = room.left() + placed.X + placed.Word.InkFrom - 1;
    const qreal right = room.left() + placed.X + placed.Word.InkTo + 1;
    return QRect(QPoint(static_cast<int>(std::floor(left)), 0),
                 QPoint(static_cast<int>(std::ceil(right)), height() - 1));
  }
  // The text is laid out (and cut to the room) once per text, not at every
  // paint: a drag renames the selection at every step and the label repaints
  // more often still. Its words are shaped once each and kept ("Maus", "bei",
  // the places a drag passes again and again), and set side by side as the
  // line would set them: only a word not seen before is shaped. Whether the
  // layout held was already the text's.
  bool Lay() {
    const QRect room = contentsRect();
    if (font() != laidFont_) {
      laidFont_ = font();
      words_.clear();
      laidFor_.clear();
      laidWidth_ = -1;
      placed_.clear();  // laid out in the font before: none is taken over
      const QFontMetricsF metrics(laidFont_);
      space_ = metrics.horizontalAdvance(QLatin1Char(' '));
    }
    if (text() == laidFor_ && room.width() == laidWidth_) return true;
    laidFor_ = text();
    laidWidth_ = room.width();
    bool fits = WordsSideBySide(laidFor_);
    if (fits) {
      // A word that stands where it stood in the text before is taken from
      // there: a step changes a place or two, the rest is looked up no more.
      std::vector<TPlaced> was = std::exchange(placed_, {});
      qreal x = 0;
      for (const QStringView word : QStringView(laidFor_).tokenize(u' ')) {
        const std::size_t i = placed_.size();
        if (i < was.size() && was[i].Text == word) {
          placed_.push_back(std::move(was[i]));
          placed_.back().X = x;
        } else {
          const QString text = word.toString();
          placed_.push_back(TPlaced{text, x, Word(text)});
        }
        x += placed_.back().Word.Laid.size().width() + space_;
      }
      // An empty text is one empty word, as a split gives it.
      if (placed_.empty()) {
        placed_.push_back(TPlaced{QString(), 0, Word(QString())});
        x = placed_.back().Word.Laid.size().width() + space_;
      }
      fits = x - space_ <= room.width();
    }
    // Whether no word reaches into its neighbour's pixels: each is then drawn
    // on a ground of its own.
    // (Neighbours' rectangles may share a column beyond both words' letters.)
    apart_ = true;
    for (std::size_t i = 1; fits && i < placed_.size(); ++i)
      if (Reach(placed_[i - 1], room).right() > Reach(placed_[i], room).left()) apart_ = false;
    if (!fits) {
      placed_.clear();
      laid_.setTextFormat(Qt::PlainText);
      laid_.setText(laidFor_);
      laid_.prepare(QTransform(), laidFont_);
      if (laid_.size().width() > room.width()) {
        laid_.setText(fontMetrics().elidedText(laidFor_, Qt::ElideRight, room.width()));
        laid_.prepare(QTransform(), laidFont_);
      }
    }
    return false;
  }
  const TWord& Word(const QString& word) {
    if (words_.size() > 2000) words_.clear();
    auto found = words_.find(word);
    if (found == words_.end()) {
      TWord laid{QStaticText(word)};
      laid.Laid.setTextFormat(Qt::PlainText);
      laid.Laid.prepare(QTransform(), laidFont_);
      // Covers at least the pixels the word covers drawn at its origin.
      const QRectF ink = QFontMetricsF(laidFont_).boundingRect(word);
      laid.InkFrom = std::min<qreal>(0, ink.left());
      laid.InkTo = std::max(laid.Laid.size().width(), ink.right());
      found = words_.insert(word, laid);
    }
    return *found;
  }
  bool setApart_;
  QStaticText laid_;
  QString laidFor_;
  int laidWidth_ = -1;
  QFont laidFont_;
  // The words of the text with where each begins, or none when it is drawn as one line.
  std::vector<TPlaced> placed_;
  QHash<QString, TWord> words_;
  qreal space_ = 0;
  bool apart_ = false;
  vk::TDrawnTexts drawn_;
};

// A label of the bar whose accessible name follows its text.
void SetSpoken(QLabel* label, const QString& text) {
  static_cast<TStatusLabel*>(label)->Show(text);
  label->setAccessibleName(text);
}

}  // namespace

TStatusBar::TStatusBar(const TSkinDocument& document, const TPageControls& controls, QWidget& window)
    : QStatusBar(&window),
      document_(document),
      controls_(controls),
      window_(window),
      texts_(nullptr),
      selection_(nullptr),
      pointer_(nullptr),
      notice_(nullptr) {
  setObjectName("StatusBar1");
  setAccessibleName(QStringLiteral("Statusleiste"));
  setSizeGripEnabled(false);
  // Sized once, for the longest place the pointer can have and one line of text.
  QLabel sample(PointerText({-8888, -8888}));
  sample.setFont(font());
  pointerWidth_ = sample.sizeHint().width();
  texts_ = new TStatusTexts(this, sample.sizeHint());
  texts_->setObjectName("StatusTexts");
  texts_->setAccessibleName(QStringLiteral("Statustexte"));
  selection_ = new TStatusLabel(texts_, false);
  pointer_ = new TStatusLabel(texts_, false);
  notice_ = new TStatusLabel(texts_, true);
  selection_->setObjectName("StatusSelection");
  pointer_->setObjectName("StatusPointer");
  notice_->setObjectName("StatusNotice");
  addWidget(texts_, 1);
  texts_->installEventFilter(this);
  notice_->hide();
  notice_->setAccessibleName(QStringLiteral("Keine Meldung"));
  ShowPointer(QString());

  connect(&document, &TSkinDocument::SelectionChanged, this, &TStatusBar::ShowSelection);
  connect(&document, &TSkinDocument::Opened, this, &TStatusBar::ShowSelection);
  connect(&document, &TSkinDocument::GeometryChanged, this, [this](int thing) {
    if (document_.IsSelected(thing)) ShowSelection();
  });
  ShowSelection();

  // Every widget on a page reports pointer moves (most already do, for the
  // hover of the elements), so the place follows the pointer everywhere on it.
  pages_ = controls.Pages();
  for (QWidget* page : pages_) {
    QList<QWidget*> watched = page->findChildren<QWidget*>();
    watched.push_back(page);
    for (QWidget* w : watched) {
      w->setMouseTracking(true);
      w->installEventFilter(this);
    }
  }
  window.installEventFilter(this);
  Place();
}

void TStatusBar::ShowSelection() { SetSpoken(selection_, SelectionText(document_, controls_)); }

void TStatusBar::SetNotice(TNotice kind, const QString& text) {
  const auto same = [kind](const auto& notice) { return notice.first == kind; };
  const auto held = std::find_if(notices_.begin(), notices_.end(), same);
  // Said again, a notice keeps its place behind newer ones.
  if (held == notices_.end() ? text.isEmpty() : held->second == text) return;
  std::erase_if(notices_, same);
  if (!text.isEmpty()) notices_.emplace_back(kind, text);

  const QString shown = notices_.empty() ? QString() : notices_.back().second;
  SetSpoken(notice_, vk::Shortened(shown, 200));
  // Hidden when empty, but never without a name for a screen reader.
  if (shown.isEmpty()) notice_->setAccessibleName(QStringLiteral("Keine Meldung"));
  // The tooltip has room for whatever the field cuts off, and for the notices
  // that stand behind the newest.
  QStringList all;
  for (auto it = notices_.rbegin(); it != notices_.rend(); ++it) all << vk::Shortened(it->second, 1000);
  notice_->setToolTip(all.join(QLatin1Char('\n')));
  if (notice_->isHidden() != shown.isEmpty()) {
    notice_->setVisible(!shown.isEmpty());
    PlaceTexts();
  }
}

QString TStatusBar::Notice(TNotice kind) const {
  for (const auto& [who, text] : notices_)
    if (who == kind) return text;
  return QString();
}

void TStatusBar::ShowPointer(const QString& text) {
  static_cast<TStatusLabel*>(pointer_)->Show(text);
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
  const QWidget* notebook = controls_.Notebook();
  const int h = sizeHint().height();
  const int top = std::max(notebook->y() + notebook->height(), window_.height() - h);
  setGeometry(0, top, window_.width(), h);
}

void TStatusBar::PlaceTexts() {
  // Fixed sizes: a label of fixed size asks nobody to lay it out again when
  // its text changes.
  const int h = texts_->height();
  const int right = std::min(pointerWidth_, texts_->width());
  const int rest = texts_->width() - right;
  // A notice takes what the selection's text leaves of the bar.
  const int left = notice_->isHidden() ? rest : std::min(rest, 2 * pointerWidth_);
  selection_->setFixedSize(left, h);
  selection_->move(0, 0);
  notice_->setFixedSize(rest - left, h);
  notice_->move(left, 0);
  pointer_->setFixedSize(right, h);
  pointer_->move(texts_->width() - right, 0);
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == texts_) {
    if (event->type() == QEvent::Resize) PlaceTexts();
    return QStatusBar::eventFilter(watched, event);
  }
  if (watched == &window_) {
    if (event->type() == QEvent::Resize) Place();
    return QStatusBar::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::MouseMove:
      // In the widget's own terms, which a reduced page's view rounds as the widget does.
      if (QWidget* page = PageOf(watched))
        ShowPointer(PointerText(
            static_cast<QWidget*>(watched)->mapTo(page, static_cast<QMouseEvent*>(event)->position().toPoint())));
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
