#include "toolkit/FileDialogSize.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace vk {
namespace {

// Room for the side bar and the four columns of a folder of skins and bitmaps.
constexpr int kWidth = 960;
constexpr int kHeight = 600;

}  // namespace

void FitFileDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  // Each column as wide as its widest text. The last one does not stretch: a
  // stretched column shrinks to what is left of the view and cuts its texts
  // short on a small screen, where the view now scrolls instead.
  if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setStretchLastSection(false);
  }
  QSize size(kWidth, kHeight);
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
}

}  // namespace vk
