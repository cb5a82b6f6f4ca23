// The delegate that lays each name of a list out once must draw exactly what
// Qt's own delegate draws: for every state an item can be in (selected or
// not, in an active, inactive or disabled list, under the pointer, with the
// focus), with an icon or a colour of its own, and for a name too long for
// its room, which Qt cuts with an ellipsis; at one and two device pixels per
// pixel, in the program's style and in the plain one. Its measure of an item
// is the style's.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <memory>

#include "toolkit/PiecedStyle.h"
#include "toolkit/PlainItemDelegate.h"

namespace {

// A list that hands out the options its view gives each item.
class TList : public QListWidget {
 public:
  QStyleOptionViewItem Option(int row) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(item(row));
    return option;
  }
};

QIcon Mark() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setBrush(QColor(200, 150, 30));
  painter.drawEllipse(QRect(2, 2, 11, 11));
  return QIcon(pixmap);
}

// Names as "Elemente" shows them, a marked one, a greyed one, and one far
// too long for the list's width.
std::unique_ptr<TList> ListOfNames(QStyle& style) {
  auto list = std::make_unique<TList>();
  list->setStyle(&style);
  list->resize(150, 200);
  for (const char* name : {"Button1", "Play (Sender)", "Volume", "Ein sehr langer Abschnittsname (Sender)", "Ä ö ü ß"})
    new QListWidgetItem(QString::fromUtf8(name), list.get());
  list->item(1)->setIcon(Mark());
  list->item(2)->setForeground(list->palette().brush(QPalette::Disabled, QPalette::Text));
  return list;
}

QImage Painted(QAbstractItemDelegate& delegate, const QStyleOptionViewItem& option, const QModelIndex& index,
               qreal ratio) {
  QImage image((QSizeF(option.rect.bottomRight().x() + 1, option.rect.bottom() + 1) * ratio).toSize(),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  delegate.paint(&painter, option, index);
  return image;
}

struct TStyleCase {
  const char* Name;
  bool Pieced;
};

class PlainItemDelegateTest : public ::testing::TestWithParam<TStyleCase> {
 protected:
  void SetUp() override {
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    style_.reset(GetParam().Pieced ? new vk::TPiecedStyle(fusion) : fusion);
  }
  std::unique_ptr<QStyle> style_;
};

TEST_P(PlainItemDelegateTest, EveryItemInEveryStateAsQtDrawsIt) {
  auto list = ListOfNames(*style_);
  vk::TPlainItemDelegate plain;
  QStyledItemDelegate qt;
  const QStyle::State states[] = {QStyle::State_Selected, QStyle::State_Active, QStyle::State_Enabled,
                                  QStyle::State_MouseOver, QStyle::State_HasFocus};
  for (qreal ratio : {1.0, 2.0})
    for (int row = 0; row < list->count(); ++row)
      for (int mask = 0; mask < 32; ++mask) {
        QStyleOptionViewItem option = list->Option(row);
        option.state &= ~(QStyle::State_Selected | QStyle::State_Active | QStyle::State_Enabled |
                          QStyle::State_MouseOver | QStyle::State_HasFocus);
        for (int bit = 0; bit < 5; ++bit)
          if (mask & (1 << bit)) option.state |= states[bit];
        const QModelIndex index = list->model()->index(row, 0);
        EXPECT_EQ(Painted(plain, option, index, ratio), Painted(qt, option, index, ratio))
            << "row " << row << ", states " << mask << ", ratio " << ratio;
      }
}

// The whole list on screen, with a selection, a current item and the focus
// or not, cut at its foot, as Qt's delegate shows it.
TEST_P(PlainItemDelegateTest, TheListAsQtShowsIt) {
  auto list = ListOfNames(*style_);
  list->resize(150, 70);
  list->show();
  for (bool focused : {false, true}) {
    list->clearSelection();
    list->setCurrentRow(3);
    list->item(0)->setSelected(true);
    list->item(3)->setSelected(true);
    if (focused) list->setFocus();
    list->setItemDelegate(new vk::TPlainItemDelegate(list.get()));
    const QImage plain = list->grab().toImage();
    list->setItemDelegate(new QStyledItemDelegate(list.get()));
    EXPECT_EQ(plain, list->grab().toImage()) << (focused ? "focused" : "not focused");
  }
}

TEST_P(PlainItemDelegateTest, MeasuresAsTheStyle) {
  auto list = ListOfNames(*style_);
  vk::TPlainItemDelegate plain;
  QStyledItemDelegate qt;
  for (int row = 0; row < list->count(); ++row)
    for (int twice = 0; twice < 2; ++twice) {
      const QModelIndex index = list->model()->index(row, 0);
      EXPECT_EQ(plain.sizeHint(list->Option(row), index), qt.sizeHint(list->Option(row), index)) << row;
    }
  // A new name is measured anew, not taken for the old one.
  list->item(0)->setText(QStringLiteral("Button1 mit viel mehr Text"));
  const QModelIndex first = list->model()->index(0, 0);
  EXPECT_EQ(plain.sizeHint(list->Option(0), first), qt.sizeHint(list->Option(0), first));
}

INSTANTIATE_TEST_SUITE_P(Styles, PlainItemDelegateTest,
                         ::testing::Values(TStyleCase{"Pieced", true}, TStyleCase{"Fusion", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
