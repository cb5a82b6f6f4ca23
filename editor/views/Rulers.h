#pragma once
// Rulers along the top and the left of the page in front, in page pixels: they
// follow the zoom and the scrolling, and mark where the pointer is on the page.
// A press on a ruler starts a guide (horizontal from the top ruler, vertical
// from the left one); the rulers only hand the press, its moves and its release
// on (OnPress ...), the guides' gesture (editor/window/GuideGesture.*) makes
// and moves the guide.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTransform>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "editor/views/ViewControls.h"

namespace vk {
class TTabbedNotebook;
class TZoomView;
}  // namespace vk

namespace editor {

class TRuler : public QWidget {
  Q_OBJECT
 public:
  // `horizontal`: the top ruler, which counts x.
  TRuler(bool horizontal, const TPageControls& controls, QWidget* parent);
  bool Horizontal() const { return horizontal_; }
  // The pointer's place on the page along this ruler, or none.
  void MarkPointer(std::optional<int> onPage);
  std::optional<int> Pointer() const { return pointer_; }
  // The ruler's place (its x or y) of page pixel `onPage`, and the page pixel at a ruler's place.
  int ToRuler(int onPage) const;
  int ToPage(int onRuler) const;
  // The steps between its ticks and between its numbers, in page pixels.
  int TickStep() const;
  int NumberStep() const;

  std::function<void(QPoint global)> OnPress, OnMove, OnRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  vk::TZoomView* Shown() const;
  // What the scale (ground, ticks and numbers, no pointer's mark) depends on:
  // the size, the look, the steps and the page's mapping onto the ruler (which
  // places every tick). Taken at every paint, so nothing here is computed per tick.
  struct TScaleKey {
    QSize Size;
    qreal Ratio = 0;
    QImage::Format Format = QImage::Format_Invalid;
    QFont Font;
    QRgb Base = 0, Mid = 0, Text = 0;
    int Tick = 0, Number = 0;
    QTransform Mapping;  // the zoom view's, scrolling included
    QPoint Origin;       // where the page's corner stands on the ruler
    bool operator==(const TScaleKey&) const = default;
  };
  TScaleKey ScaleKey(qreal ratio, QImage::Format format) const;
  // Draws the scale's part `drawn`, the numbers reaching into it included.
  void DrawScale(QPainter& painter, const QRect& drawn) const;
  // The scale drawn once for its key and copied from there: a pointer's mark,
  // a second paint or a repainted strip lays out no number again.
  QImage scale_;
  TScaleKey scaleKey_;
  // Held, not looked up: a ruler may be asked while the window goes.
  QPointer<vk::TTabbedNotebook> notebook_;
  bool horizontal_;
  std::optional<int> pointer_;
  bool pressed_ = false;
  // The numbers' font, and the widest of their characters in it: measured
  // once for the font, whenever the scale is drawn.
  mutable QFont numberFont_;
  mutable int widestDigit_ = 0;
};

class TRulers : public QObject {
  Q_OBJECT
 public:
  // The rulers' thickness, in screen pixels.
  static constexpr int Thickness = 18;
  // Made on the notebook of `controls`, which keeps room for them.
  explicit TRulers(const TPageControls& controls, QObject* parent);
  // Takes itself off what it watches, which may outlive it while the window goes.
  ~TRulers() override;
  TRuler* Top() const { return top_; }
  TRuler* Left() const { return left_; }
  // Draws both anew (after a zoom, a scroll, another page).
  void Redraw();
  // The preview moves no mark: the rulers are the editor's, not the host's.
  void SetPreviewing(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  // Held, not looked up: events still come while the window goes, when the
  // notebook is only a widget being taken apart (so it is asked as one).
  vk::TTabbedNotebook* notebook_;
  QPointer<QWidget> notebookWidget_;
  std::array<QPointer<QWidget>, 3> pages_;
  std::vector<QPointer<QObject>> watched_;
  TRuler* top_;
  TRuler* left_;
  QWidget* corner_;
  bool previewing_ = false;
};

}  // namespace editor
