#pragma once
// An image control: shows a picture from its top-left corner at the picture's
// own size, clipped to the control, or stretched to the control's bounds; can
// size itself to its picture; can draw the colour of the picture's bottom-left
// pixel transparent. Reports mouse events as TMouseEvents.

#include <QImage>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include "toolkit/Events.h"
#include "toolkit/MouseControl.h"

namespace vk {

class TImage : public QWidget {
  Q_OBJECT
  // The names of the handlers the original design bound to the image's
  // events, read and set as properties of these names (no value where none is
  // bound). Declared rather than dynamic: naming one of a few hundred images'
  // handlers at the start then costs no search through all of QWidget's
  // properties, no copies of the name and no change event.
  Q_PROPERTY(QVariant OnClick MEMBER onClick_)
  Q_PROPERTY(QVariant OnDblClick MEMBER onDblClick_)
  Q_PROPERTY(QVariant OnMouseDown MEMBER onMouseDown_)
  Q_PROPERTY(QVariant OnMouseMove MEMBER onMouseMove_)
  Q_PROPERTY(QVariant OnMouseUp MEMBER onMouseUp_)

 public:
  explicit TImage(QWidget* parent = nullptr);

  // Loads the file through LoadPicture; throws EPictureError and keeps the
  // earlier picture when it fails.
  void LoadFromFile(const QString& fileName);
  // Shares the pixels of an already decoded picture. `file` names the file it
  // was decoded from (or failed to be), so that it can be loaded again; empty
  // for a picture of no file.
  void SetPicture(const QImage& picture, const QString& file = QString());
  const QImage& Picture() const { return picture_; }
  const QString& PictureFile() const { return file_; }
  // Whether the control stands for a picture that cannot be had: without a
  // picture it then draws a crossed box of its size, so that the place shows.
  void SetMissing(bool missing);
  bool Missing() const { return missing_; }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);  // on: takes the picture's size now and on every load
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  // Whether Qt is told that a picture covering the control hides what lies
  // beneath it (so nothing beneath is painted first); on by default. A
  // picture that moves among many such siblings (an element on a page) is
  // better not: each move makes Qt add up anew what all the covered siblings
  // hide, which costs more than painting the page's picture beneath it.
  void SetCoversBeneath(bool on);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);  // the parent lays out aligned children on resize

  // Geometry in the classic toolkit's terms.
  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);

  TMouseEvents& Events() { return mouse_.Events; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void PictureChanged();
  // Marks the control opaque while its picture covers every pixel of it, so
  // that what lies beneath (a page, the notebook, the window) is not painted
  // first when it is repainted, as on every step of a drag over a page.
  void UpdateOpaque();
  void Realign();
  const QPixmap& Drawn();
  bool drawnValid_ = false;
  bool watchingParent_ = false;
  QImage picture_;
  QString file_;
  QPixmap drawn_;  // the picture as drawn, with the transparent colour masked
  bool autoSize_ = false;
  bool stretch_ = false;
  bool transparent_ = false;
  bool coversBeneath_ = true;
  bool missing_ = false;
  TAlign align_ = TAlign::alNone;
  TMouseDispatcher mouse_;
  QVariant onClick_, onDblClick_, onMouseDown_, onMouseMove_, onMouseUp_;
};

}  // namespace vk
