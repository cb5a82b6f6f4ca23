#include "toolkit/TTabbedNotebook.h"

#include <QPainter>
#include <QStyleOptionFrame>

#include "toolkit/ShadePanel.h"

namespace vk {
namespace {

// Where each page's client area begins inside the notebook, and how far it ends
// before the notebook's right and bottom edges.
constexpr int kPageLeft = 4;
constexpr int kPageTop = 24;
constexpr int kPageRightBottom = 4;

}  // namespace

TTabbedNotebook::TTabbedNotebook(QWidget* parent) : QWidget(parent), tabs_(new QTabBar(this)) {
  tabs_->setObjectName(QStringLiteral("tabs"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->setUsesScrollButtons(true);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // The keyboard goes with the pages: a page brought to the front takes it,
    // as the hidden page would otherwise hand it on to the next control in the
    // window. Only the tabs themselves keep it, where the keys switch pages.
    const bool onTabs = tabs_->hasFocus();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      views_[i]->SetShown(static_cast<int>(i) == index);
    }
    if (index >= 0 && index < PageCount() && !onTabs && isVisible())
      views_[static_cast<std::size_t>(index)]->GiveKeys();
  });
}

QWidget* TTabbedNotebook::AddPage(const QString& caption) {
  auto* view = new TZoomView(this);
  // The page is the view's sheet: in the notebook at 100 %, in the view when zoomed.
  QWidget* page = view->Sheet();
  page->setAccessibleName(caption);
  views_.push_back(view);
  pages_.push_back(page);
  PlacePage(views_.size() - 1);
  const int index = tabs_->addTab(caption);
  tabs_->setAccessibleTabName(index, caption);
  view->SetShown(index == tabs_->currentIndex());
  return page;
}

int TTabbedNotebook::PageIndex() const { return tabs_->currentIndex(); }

void TTabbedNotebook::SetPageIndex(int index) {
  if (index < 0 || index >= PageCount()) return;
  tabs_->setCurrentIndex(index);
}

void TTabbedNotebook::resizeEvent(QResizeEvent*) {
  tabs_->setGeometry(0, 0, width(), kPageTop - 2);
  for (std::size_t i = 0; i < pages_.size(); ++i) PlacePage(i);
}

// The view fills the page area; the page has at least that area's size in its
// own pixels, whatever the zoom.
void TTabbedNotebook::PlacePage(std::size_t i) {
  const QRect area = PageArea();
  views_[i]->SetArea(QRect(area.topLeft() + QPoint(marginLeft_, marginTop_),
                           QSize(std::max(0, area.width() - marginLeft_), std::max(0, area.height() - marginTop_))));
}

QRect TTabbedNotebook::PageArea() const {
  return {QPoint(kPageLeft, kPageTop), QSize(std::max(0, width() - kPageLeft - kPageRightBottom),
                                             std::max(0, height() - kPageTop - kPageRightBottom))};
}

void TTabbedNotebook::SetPageMargins(int left, int top) {
  marginLeft_ = std::max(0, left);
  marginTop_ = std::max(0, top);
  for (std::size_t i = 0; i < pages_.size(); ++i) PlacePage(i);
}

void TTabbedNotebook::paintEvent(QPaintEvent*) {
  // The raised frame round the pages, below the tabs.
  QPainter painter(this);
  DrawShadePanel(painter, QRect(0, kPageTop - 2, width(), height() - kPageTop + 2), palette(), false, 2);
}

}  // namespace vk
