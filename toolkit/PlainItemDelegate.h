#pragma once
// An item delegate for lists of plain one-line names that draws what Qt's own
// delegate draws, with each name laid out once. Qt's delegate lays a name out
// three times a paint (to place the text, to see whether it must be cut with
// an ellipsis, to draw it) and twice more to measure the item, shaping every
// letter each time; a list of a few dozen names cost about 200k instructions
// an item at the start. Here the style draws the item without its text (the
// ground, the selection, the icon: none of them depends on the text where the
// selection fills the whole item), and the name is drawn from a layout kept
// per name, font and width, at the place and in the colour the style gives
// it. An item whose looks might depend on its text any other way (wrapped,
// cut with an ellipsis, more than one line, with a check box, the focus
// frame, right to left, an icon not at its left), and every item of a style
// other than Fusion (which leaves items to Qt's common style), is drawn by
// Qt's delegate as ever.

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>

namespace vk {

class TPlainItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // One name laid out for one font, direction, alignment and width.
  struct TKey {
    QString Text;
    QFont Font;
    int Direction = 0, Alignment = 0, Width = 0;
    bool operator==(const TKey&) const = default;
  };
  friend size_t qHash(const TKey& key, size_t seed) {
    return qHashMulti(seed, key.Text, key.Font, key.Direction, key.Alignment, key.Width);
  }
  // What the style measures for an item: its text and looks, never its place.
  struct TSizeKey {
    const void* Style = nullptr;
    QString Text;
    QFont Font;
    int Features = 0, Position = 0, Alignment = 0, Direction = 0;
    QSize Decoration;
    bool Icon = false;
    bool operator==(const TSizeKey&) const = default;
  };
  friend size_t qHash(const TSizeKey& key, size_t seed) {
    return qHashMulti(seed, key.Style, key.Text, key.Font, key.Features, key.Position, key.Alignment, key.Direction,
                      key.Decoration.width(), key.Decoration.height(), key.Icon);
  }
  // The layout of `text` as Qt's style lays out an item's text in `width`.
  const QTextLayout& Laid(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                          Qt::Alignment alignment, int width) const;
  mutable QHash<TKey, std::shared_ptr<QTextLayout>> laid_;
  mutable QHash<TSizeKey, QSize> sizes_;
};

}  // namespace vk
