#include "editor/views/PreviewMode.h"

#include <QEvent>
#include <QMouseEvent>
#include <utility>

#include "disk/PictureLoader.h"
#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "editor/window/Keyboard.h"

namespace editor {

TPreviewMode::TPreviewMode(TSkinDocument& document, const TPageControls& pages, const TTopBandControls& topBand,
                           TSelectionOutline& outline, TStatusBar& bar, std::vector<QWidget*> editing, QObject* parent)
    : QObject(parent),
      document_(document),
      pages_(pages),
      topBand_(topBand),
      outline_(outline),
      bar_(bar),
      editing_(std::move(editing)) {
  // An opening shows every element's up picture; the preview goes on over it.
  connect(&document, &TSkinDocument::Opened, this, [this] {
    if (!active_) return;
    hovered_ = pressed_ = nullptr;
    ShowAll();
    for (int page = 0; page < 3; ++page)
      for (vk::TOutline* outline : outline_.Framing(page)) outline->hide();
  });
}

std::vector<QObject*> TPreviewMode::Watched() const {
  std::vector<QObject*> watched;
  for (QWidget* page : pages_.Pages()) {
    watched.push_back(page);
    for (QWidget* child : page->findChildren<QWidget*>()) watched.push_back(child);
  }
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot) watched.push_back(pages_.FixedImage(slot));
  for (skin::State state : skin::AllStates) watched.push_back(topBand_.Preview(state));
  return watched;
}

void TPreviewMode::SetActive(bool on) {
  if (on == active_) return;
  active_ = on;
  hovered_ = pressed_ = nullptr;
  if (on) {
    // Installed last, so this filter sees every event before the editor's own.
    for (QObject* object : Watched()) object->installEventFilter(this);
    for (QWidget* control : editing_) {
      disabled_.emplace_back(control, control->isEnabled());
      control->setEnabled(false);
    }
    for (int page = 0; page < 3; ++page)
      for (vk::TOutline* outline : outline_.Framing(page)) outline->hide();
  } else {
    for (QObject* object : Watched()) object->removeEventFilter(this);
    for (auto [control, enabled] : disabled_) control->setEnabled(enabled);
    disabled_.clear();
    outline_.Refresh();
  }
  ShowAll();
  if (!on) document_.DropUnshownPictures();
  ShowNotice();
  // Back to editing, the keys act on the page at once: by the button the
  // focus sat on the button, and a field it sat in was disabled meanwhile.
  if (!on) GiveKeysToShownPage(pages_);
  emit ActiveChanged(on);
}

void TPreviewMode::SetShowDisabled(bool on) {
  if (on == showDisabled_) return;
  showDisabled_ = on;
  if (active_) ShowAll();
}

skin::State TPreviewMode::ShownState(const skin::SkinElement& element) const {
  if (!active_) return skin::State::Up;
  // A disabled element reacts to nothing.
  if (showDisabled_ && element.HasState(skin::State::Da)) return skin::State::Da;
  if (pressed_ == &element && hovered_ == &element && element.HasState(skin::State::Do)) return skin::State::Do;
  if (hovered_ == &element && !pressed_ && element.HasState(skin::State::Mo)) return skin::State::Mo;
  return skin::State::Up;
}

const skin::SkinElement* TPreviewMode::ElementOf(QObject* object) const {
  for (const skin::SkinElement& element : skin::Elements) {
    if (element.IsLabel()) continue;
    for (QWidget* image : pages_.PageImages(element))
      if (image == object) return &element;
  }
  return nullptr;
}

const skin::SkinElement* TPreviewMode::ElementAt(QObject* watched, const QMouseEvent& event) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return nullptr;
  // The event may come up from a child that did not take it, its place mapped
  // to `widget` (zoomed pages too): the widget under that place decides.
  const QPoint at = event.position().toPoint();
  if (!widget->rect().contains(at)) return nullptr;
  QWidget* under = widget->childAt(at);
  return ElementOf(under ? under : widget);
}

void TPreviewMode::Show(const skin::SkinElement& element) {
  TSkinDocument& document = document_;
  if (!document.IsOpen() || element.IsLabel()) return;
  const int slot = element.SlotOf(ShownState(element)).value_or(element.FirstSlot);
  const QString file = document.SlotFile(slot);
  QImage picture;
  try {
    picture = document.Picture(file);
  } catch (const vk::EPictureError&) {
    // Shown as missing, as the host would show nothing there.
  }
  for (skin::Page page : skin::AllPages)
    if (vk::TImage* image = pages_.PageImageAsImage(element, page))
      if (image->PictureFile() != file || image->Picture().cacheKey() != picture.cacheKey())
        image->SetPicture(picture, file);
}

void TPreviewMode::Hover(const skin::SkinElement* element) {
  if (element == hovered_) return;
  const skin::SkinElement* before = hovered_;
  hovered_ = element;
  if (before) Show(*before);
  if (element) Show(*element);
  ShowNotice();
}

void TPreviewMode::ShowAll() {
  for (const skin::SkinElement& element : skin::Elements) Show(element);
}

void TPreviewMode::ShowNotice() {
  QString text;
  if (active_) {
    text = QStringLiteral("Vorschau");
    if (const skin::SkinElement* element = pressed_ ? pressed_ : hovered_)
      text += QStringLiteral(": %1 (%2)")
                  .arg(QString::fromUtf8(element->Section), QString::fromUtf8(skin::StateName(ShownState(*element))));
  }
  bar_.SetNotice(TNotice::Preview, text);
}

bool TPreviewMode::eventFilter(QObject* watched, QEvent* event) {
  if (!active_) return false;
  const skin::SkinElement* element = nullptr;
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
      if ((element = ElementOf(watched)))
        Hover(event->type() == QEvent::Enter ? element : (hovered_ == element ? nullptr : hovered_));
      return false;
    case QEvent::MouseMove:
      // A move tells where the pointer is too, where no enter came before it
      // (the first move into the window); a move over anything else leaves.
      if (!pressed_) Hover(ElementAt(watched, *static_cast<QMouseEvent*>(event)));
      return false;
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && (element = ElementOf(watched))) {
        pressed_ = element;
        hovered_ = element;
        Show(*element);
        ShowNotice();
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && pressed_) {
        const skin::SkinElement* was = pressed_;
        pressed_ = nullptr;
        // The pointer may have left while the button was held.
        if (ElementAt(watched, *static_cast<QMouseEvent*>(event)) != was && hovered_ == was) hovered_ = nullptr;
        Show(*was);
        ShowNotice();
      }
      return true;
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

}  // namespace editor
