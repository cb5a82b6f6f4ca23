#pragma once
// The modal windows of the editor behind one interface, so that tests replace
// them with a scripted stand-in and never wait on a window.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QMessageBox;

namespace vk {

// Where "Als Bild exportieren …" writes: the file chosen, and whether the
// chosen filter asks for every page (the file's name then begins each page's).
struct TPictureTarget {
  QString File;
  bool AllPages = false;
};

// The answers to the question before unsaved changes would be lost.
enum class TChangesAnswer { Save, Discard, Cancel };
// The answers to the offer of edits that an ended instance did not save.
enum class TRecoveryAnswer { Restore, Discard, Later };

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // OpenDialog1: filter "*.zrk (Zierrahmenkartei)|*.zrk". Nothing when cancelled.
  virtual std::optional<QString> OpenSkin(QWidget* parent) = 0;
  // SaveDialog1: filter "Zierrahmenkartei|*.zrk"; no default extension. It
  // starts in the folder of `suggested` with its file name, or with
  // "__default.zrk" where it was last used when `suggested` is empty.
  virtual std::optional<QString> SaveSkin(QWidget* parent, const QString& suggested) = 0;
  // OpenPictureDialog1: filter "Bitmaps (*.bmp)|*.bmp", with a preview of the
  // selected picture. It starts in `folder`; where that is empty, in the
  // folder it showed last.
  virtual std::optional<QString> OpenPicture(QWidget* parent, const QString& folder) = 0;
  // The error box: a message box whose text names the file.
  virtual void ShowError(QWidget* parent, const QString& message) = 0;
  // The error box of an opening that failed for the skin's text or its
  // pictures, with "OK" (the default, Escape) and "Trotzdem öffnen"; true only
  // for "Trotzdem öffnen". A stand-in shows the error box and opens nothing.
  virtual bool ShowOpenError(QWidget* parent, const QString& message) {
    ShowError(parent, message);
    return false;
  }
  // Shows a dialog modally and returns its result.
  virtual int ShowModal(QDialog* dialog) = 0;
  // The question before unsaved changes would be lost, with the buttons
  // "Speichern", "Verwerfen" and "Abbrechen"; Escape and closing the box cancel.
  // A stand-in that scripts no answer cancels, so that nothing is lost.
  virtual TChangesAnswer AskSaveChanges(QWidget*, const QString&) { return TChangesAnswer::Cancel; }
  // The question before an existing file is replaced, with the buttons
  // "Ersetzen" and "Abbrechen"; true only for "Ersetzen". A stand-in that
  // scripts no answer replaces nothing.
  virtual bool AskReplace(QWidget*, const QString&) { return false; }
  // The question before a save overwrites a file changed by another program
  // since it was opened, with "Speichern" and "Abbrechen"; true only for
  // "Speichern". A stand-in that scripts no answer writes nothing.
  virtual bool AskSaveChangedFile(QWidget*, const QString&) { return false; }
  // The question before a save writes a skin whose pictures are missing, with
  // "Trotzdem speichern" and "Abbrechen"; true only for "Trotzdem speichern".
  virtual bool AskSaveUnopenable(QWidget*, const QString&) { return false; }
  // "Neu": a save dialog for the new skin's file, in a folder of its own; the
  // file chosen, nothing when cancelled.
  virtual std::optional<QString> NewSkin(QWidget*) { return std::nullopt; }
  // "Als Bild exportieren …": a save dialog for PNG pictures with the filters
  // "Gezeigte Seite (*.png)" and "Alle Seiten (*.png)", starting with
  // `suggested`. Nothing when cancelled; a stand-in that scripts no answer
  // cancels.
  virtual std::optional<TPictureTarget> SavePicture(QWidget*, const QString&) { return std::nullopt; }
  // Opens `file` with the desktop's default program for its type; false when
  // none could be started. A stand-in starts nothing.
  virtual bool OpenWithDesktop(const QString&) { return false; }
  // Where the open dialog reads the skins opened or saved last, newest first,
  // to offer their folders in its history; unset, it offers none. The window
  // points it at the one list it keeps, so no copy has to be kept equal.
  std::function<QStringList()> RecentSkins;
  // The offer of a recovery copy at start, with "Wiederherstellen", "Verwerfen"
  // and "Später"; Escape and closing the box answer "Später". A stand-in that
  // scripts no answer keeps the copy for the next start.
  virtual TRecoveryAnswer AskRecover(QWidget*, const QString&) { return TRecoveryAnswer::Later; }
};

// The real windows.
class TQtDialogs : public TDialogs {
 public:
  std::optional<QString> OpenSkin(QWidget* parent) override;
  std::optional<QString> SaveSkin(QWidget* parent, const QString& suggested) override;
  std::optional<QString> OpenPicture(QWidget* parent, const QString& folder) override;
  void ShowError(QWidget* parent, const QString& message) override;
  bool ShowOpenError(QWidget* parent, const QString& message) override;
  int ShowModal(QDialog* dialog) override;
  TChangesAnswer AskSaveChanges(QWidget* parent, const QString& question) override;
  bool AskReplace(QWidget* parent, const QString& question) override;
  bool AskSaveChangedFile(QWidget* parent, const QString& question) override;
  bool AskSaveUnopenable(QWidget* parent, const QString& question) override;
  std::optional<QString> NewSkin(QWidget* parent) override;
  std::optional<TPictureTarget> SavePicture(QWidget* parent, const QString& suggested) override;  // PictureDialog.cpp
  bool OpenWithDesktop(const QString& file) override;
  TRecoveryAnswer AskRecover(QWidget* parent, const QString& question) override;
};

// The two question boxes as the program shows them, not yet shown; the
// screenshot tool pictures the same boxes.
QMessageBox* MakeSaveChangesBox(QWidget* parent, const QString& question);
QMessageBox* MakeReplaceBox(QWidget* parent, const QString& question);
QMessageBox* MakeRecoverBox(QWidget* parent, const QString& question);
// The error box of a failed opening with "OK" and "Trotzdem öffnen".
QMessageBox* MakeOpenErrorBox(QWidget* parent, const QString& message);
// A question with a button that goes on (`goOn`) and "Abbrechen", the default.
QMessageBox* MakeGoOnBox(QWidget* parent, const QString& question, const QString& goOn);

// Turns a classic toolkit's filter "Text|*.ext|Text|*.ext" into Qt's ";;"-separated form.
QString QtFilter(const QString& classicFilter);

}  // namespace vk
