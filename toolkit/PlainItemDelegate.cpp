#include "toolkit/PlainItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QTextLine>
#include <QTextOption>
#include <QWidget>

namespace vk {
namespace {

// So many laid-out names and measured items are kept at most: far more than a
// list of names holds, and a bound where names come and go.
constexpr qsizetype MostKept = 2000;

QStyle* StyleOf(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

// Whether `style` draws items as Qt's common style does (Fusion leaves them
// to it; a platform's own style may draw their text otherwise), through any
// proxies round it.
bool CommonItems(const QStyle* style) {
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
  return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// Whether the style draws this item's text, and nothing else of it, from the
// text itself: one line, not wrapped, left to right, the selection (where it
// is shown) filling the whole item, no check box, no focus frame over the text.
bool TextApart(const QStyleOptionViewItem& option) {
  constexpr auto apart = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator;
  return option.showDecorationSelected && option.direction == Qt::LeftToRight &&
         (option.features & QStyleOptionViewItem::HasDisplay) && !(option.features & apart) &&
         option.decorationPosition == QStyleOptionViewItem::Left &&
         !(option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) && !option.text.isEmpty() &&
         !option.text.contains(QLatin1Char('\n')) && !option.text.contains(QChar::LineSeparator);
}

}  // namespace

const QTextLayout& TPlainItemDelegate::Laid(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                                            Qt::Alignment alignment, int width) const {
  const TKey key{text, font, static_cast<int>(direction), static_cast<int>(alignment), width};
  if (const auto known = laid_.constFind(key); known != laid_.constEnd()) return **known;
  if (laid_.size() >= MostKept) laid_.clear();
  // As the style lays out an item's text: lines by hand, in the item's
  // direction and alignment, each as wide as the text's room.
  auto layout = std::make_shared<QTextLayout>(text, font);
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::ManualWrap);
  textOption.setTextDirection(direction);
  textOption.setAlignment(alignment);
  layout->setTextOption(textOption);
  layout->beginLayout();
  qreal height = 0;
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout->endLayout();
  return **laid_.insert(key, std::move(layout));
}

void TPlainItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  QStyle* style = StyleOf(item);
  if (!TextApart(item) || !CommonItems(style)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QWidget* widget = item.widget;
  // The item without its text: its text's room does not depend on the text
  // where the selection fills the whole item.
  QStyleOptionViewItem bare = item;
  bare.text.clear();
  bare.features &= ~QStyleOptionViewItem::HasDisplay;
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &bare, widget).adjusted(margin, 0, -margin, 0);
  const QTextLayout& layout = Laid(item.text, item.font, item.direction,
                                   QStyle::visualAlignment(item.direction, item.displayAlignment), room.width());
  const QRectF bounds = layout.boundingRect();
  // A name cut with an ellipsis, or taller than its room, the style draws.
  if (layout.lineCount() != 1 || layout.lineAt(0).naturalTextWidth() > room.width() ||
      bounds.height() > room.height()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  style->drawControl(QStyle::CE_ItemViewItem, &bare, painter, widget);
  // The text at the style's place, in the colour it gives a selected or a
  // plain item of an active, inactive or disabled list.
  QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(item.state & QStyle::State_Active)) group = QPalette::Inactive;
  const QColor ink =
      item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
  const QRect placed =
      QStyle::alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment, bounds.size().toSize(), room);
  painter->save();
  painter->setClipRect(item.rect);
  painter->setPen(ink);
  layout.draw(painter, QPointF(room.x(), placed.top()));
  painter->restore();
}

QSize TPlainItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A wrapped text's size depends on its room, and a size the model gives is its own.
  if (index.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  if (item.features & QStyleOptionViewItem::WrapText) return QStyledItemDelegate::sizeHint(option, index);
  QStyle* style = StyleOf(item);
  const TSizeKey key{style,
                     item.text,
                     item.font,
                     static_cast<int>(item.features),
                     static_cast<int>(item.decorationPosition),
                     static_cast<int>(item.displayAlignment),
                     static_cast<int>(item.direction),
                     item.decorationSize,
                     !item.icon.isNull()};
  if (const auto known = sizes_.constFind(key); known != sizes_.constEnd()) return *known;
  if (sizes_.size() >= MostKept) sizes_.clear();
  return *sizes_.insert(key, style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget));
}

}  // namespace vk
