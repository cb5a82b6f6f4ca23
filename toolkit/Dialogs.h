#pragma once
// The modal windows of the editor behind one interface, so that tests replace
// them with a scripted stand-in and never wait on a window.

#include <QDialog>
#include <QString>
#include <optional>

namespace vk {

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // OpenDialog1: filter "*.zrk (Zierrahmenkartei)|*.zrk". Nothing when cancelled.
  virtual std::optional<QString> OpenSkin(QWidget* parent) = 0;
  // SaveDialog1: file name "__default.zrk", filter "Zierrahmenkartei|*.zrk"; no
  // default extension.
  virtual std::optional<QString> SaveSkin(QWidget* parent) = 0;
  // OpenPictureDialog1: filter "Bitmaps (*.bmp)|*.bmp", with a preview of the
  // selected picture.
  virtual std::optional<QString> OpenPicture(QWidget* parent) = 0;
  // The error box: a message box whose text names the file.
  virtual void ShowError(QWidget* parent, const QString& message) = 0;
  // Shows a dialog modally and returns its result.
  virtual int ShowModal(QDialog* dialog) = 0;
};

// The real windows.
class TQtDialogs : public TDialogs {
 public:
  std::optional<QString> OpenSkin(QWidget* parent) override;
  std::optional<QString> SaveSkin(QWidget* parent) override;
  std::optional<QString> OpenPicture(QWidget* parent) override;
  void ShowError(QWidget* parent, const QString& message) override;
  int ShowModal(QDialog* dialog) override;
};

// Turns a classic filter "Text|*.ext|Text|*.ext" into Qt's ";;"-separated form.
QString QtFilter(const QString& classicFilter);

}  // namespace vk
