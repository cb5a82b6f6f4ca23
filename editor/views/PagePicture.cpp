#include "editor/views/PagePicture.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "disk/PictureLoader.h"
#include "toolkit/TImage.h"

namespace editor {
namespace {

const char* const OverlayProperty = "vkPageOverlay";

bool IsOverlay(const QWidget* widget) { return widget->property(OverlayProperty).toBool(); }

// The pictures a state shows, put on the page's element images for one
// drawing and taken off again, so that the page is as it was, pixel for pixel.
class TStateShown {
 public:
  TStateShown(TSkinDocument& document, const TPageControls& controls, skin::Page page, skin::State state) {
    for (const skin::SkinElement& element : skin::Elements) {
      if (element.IsLabel()) continue;
      vk::TImage* image = controls.PageImageAsImage(element, page);
      if (!image) continue;
      const int slot = element.SlotOf(state).value_or(element.FirstSlot);
      const QString file = document.SlotFile(slot);
      QImage picture;
      try {
        picture = document.Picture(file);
      } catch (const vk::EPictureError&) {
        // Shown as missing, as the preview and the host show it.
      }
      before_.push_back({image, image->Picture(), image->PictureFile()});
      image->SetPicture(picture, file);
    }
  }
  ~TStateShown() {
    for (const auto& [image, picture, file] : before_) image->SetPicture(picture, file);
  }
  TStateShown(const TStateShown&) = delete;
  TStateShown& operator=(const TStateShown&) = delete;

 private:
  struct TBefore {
    vk::TImage* Image;
    QImage Picture;
    QString File;
  };
  std::vector<TBefore> before_;
};

// The overlays of a page hidden for one drawing.
class TOverlaysHidden {
 public:
  explicit TOverlaysHidden(QWidget* sheet) {
    for (QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (IsOverlay(child) && !child->isHidden()) {
        child->hide();
        hidden_.push_back(child);
      }
  }
  ~TOverlaysHidden() {
    for (QWidget* child : hidden_) child->show();
  }
  TOverlaysHidden(const TOverlaysHidden&) = delete;
  TOverlaysHidden& operator=(const TOverlaysHidden&) = delete;

 private:
  std::vector<QWidget*> hidden_;
};

// From the page's corner to the far edge of the last thing shown on it.
QSize Reach(const QWidget* sheet) {
  QRect shown;
  for (const QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isHidden() && !IsOverlay(child)) shown |= child->geometry();
  if (shown.isEmpty()) return {1, 1};
  return {std::max(1, shown.right() + 1), std::max(1, shown.bottom() + 1)};
}

}  // namespace

QString PagePictureName(int page) {
  static const std::array<const char*, PicturePageCount> names{"player", "schedule", "description", "player-sicht"};
  return QString::fromUtf8(names.at(static_cast<std::size_t>(page)));
}

void MarkPageOverlay(QWidget* widget) { widget->setProperty(OverlayProperty, true); }

QImage PagePicture(TSkinDocument& document, const TPageControls& controls, int page, std::optional<skin::State> state,
                   int scale) {
  QWidget* sheet = controls.Notebook()->Page(page);
  std::optional<TStateShown> shown;
  if (state && page < 3 && document.IsOpen()) shown.emplace(document, controls, static_cast<skin::Page>(page), *state);
  const TOverlaysHidden overlays(sheet);
  const QSize reach = Reach(sheet);
  QImage picture(reach, QImage::Format_RGB32);
  // Beyond the page's own widget (never at 100 %, where it covers what it
  // reaches) the view shows the window's colour.
  picture.fill(sheet->palette().color(QPalette::Window));
  {
    QPainter painter(&picture);
    sheet->render(&painter, QPoint(), QRegion(QRect(QPoint(), reach)));
  }
  const int times = std::clamp(scale, 1, 4);
  if (times == 1) return picture;
  // A whole factor without smoothing: each page pixel becomes a block.
  return picture.scaled(reach * times, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace editor
