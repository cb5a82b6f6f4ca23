#pragma once
// A notebook with tabs along its top; each page's client area begins 4,24 inside
// the notebook and ends 4 pixels before its right and bottom edges. Each page
// lies on a zoom view that fills that area, so all pages can be magnified and
// scrolled. A page brought to the front takes the keyboard unless the tabs
// have it.

#include <QTabBar>
#include <QWidget>
#include <vector>

#include "toolkit/TZoomView.h"

namespace vk {

class TTabbedNotebook : public QWidget {
  Q_OBJECT
 public:
  explicit TTabbedNotebook(QWidget* parent = nullptr);
  // Adds a page and returns it; its children are placed in page coordinates.
  QWidget* AddPage(const QString& caption);
  QWidget* Page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int PageIndex() const;
  void SetPageIndex(int index);
  QTabBar* Tabs() const { return tabs_; }
  // Room kept free at the left and the top of the page area (for rulers); the
  // views fill the rest of it.
  void SetPageMargins(int left, int top);
  // The page area in the notebook's pixels, margins included.
  QRect PageArea() const;
  // The view that shows the page of `index`.
  TZoomView* PageView(int index) const { return views_.at(static_cast<std::size_t>(index)); }

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void PlacePage(std::size_t index);
  QTabBar* tabs_;
  std::vector<QWidget*> pages_;
  std::vector<TZoomView*> views_;
  int marginLeft_ = 0;
  int marginTop_ = 0;
};

}  // namespace vk
