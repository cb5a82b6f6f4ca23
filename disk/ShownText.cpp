#include "disk/ShownText.h"

#include <algorithm>

namespace vk {
namespace {

const QChar Ellipsis(0x2026);
const QChar OpenQuote(0x201E);
const QChar CloseQuote(0x201C);

// The longest text that a check finding is shown with: a few lines of the list.
constexpr int ShownFindingLength = 600;

// `at` moved back, if need be, so that it does not split a pair of UTF-16 halves.
qsizetype CutBefore(const QString& text, qsizetype at) {
  return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

}  // namespace

QString Shortened(const QString& text, int limit) {
  if (text.size() <= limit) return text;
  const qsizetype keep = std::max(limit - 1, 0);
  const qsizetype head = CutBefore(text, (keep + 1) / 2);
  qsizetype tailStart = text.size() - (keep - (keep + 1) / 2);
  if (tailStart < text.size() && text[tailStart].isLowSurrogate()) ++tailStart;
  return text.left(head) + Ellipsis + text.mid(tailStart);
}

QString Quoted(const QString& text) { return OpenQuote + Shortened(text) + CloseQuote; }

QString BoundedQuoted(const QString& text) { return OpenQuote + Bounded(text) + CloseQuote; }

QString Bounded(const QString& text, int bytes) {
  // Each UTF-16 unit takes at most three bytes, so most texts need no count.
  if (text.size() * 3 <= bytes) return text;
  const int room = bytes - 3;  // "…" takes three bytes
  qsizetype used = 0;
  qsizetype i = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isSurrogate(c) ? 2 : 3;  // a pair: 2 + 2
    if (used + size > room) break;
    used += size;
  }
  if (i == text.size()) return text;
  // The whole text may still fit when only the "…" did not.
  if (text.size() <= bytes && text.toUtf8().size() <= bytes) return text;
  return text.left(CutBefore(text, i)) + Ellipsis;
}

QString QuotedNames(const QStringList& names, qsizetype most) {
  QStringList shown;
  for (qsizetype i = 0; i < names.size() && i < most; ++i) shown << Quoted(names[i]);
  if (names.size() > most)
    return shown.join(QStringLiteral(", ")) + QStringLiteral(" und %1 weitere").arg(names.size() - most);
  if (shown.size() <= 1) return shown.join(QString());
  const QString last = shown.takeLast();
  return shown.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

QString ShortenedQuotes(const QString& text) {
  QString shown;
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype open = text.indexOf(OpenQuote, at);
    if (open < 0) break;
    const qsizetype close = text.indexOf(CloseQuote, open + 1);
    if (close < 0) break;
    shown += QStringView(text).mid(at, open + 1 - at);
    shown += Shortened(text.mid(open + 1, close - open - 1));
    shown += CloseQuote;
    at = close + 1;
  }
  shown += QStringView(text).mid(at);
  return Shortened(shown, ShownFindingLength);
}

QString EscapedControls(const QString& text) {
  const auto control = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); };
  // Nearly every text holds none: looked at once, and handed back as it is.
  if (std::none_of(text.cbegin(), text.cend(), control)) return text;
  QString escaped;
  escaped.reserve(text.size() + 16);
  for (const QChar c : text) {
    if (control(c))
      escaped += QStringLiteral("\\x") + QString::number(int(c.unicode()), 16).rightJustified(2, QLatin1Char('0'));
    else
      escaped += c;
  }
  return escaped;
}

}  // namespace vk
