#pragma once
// The dialogs of a window under test, a tool or a benchmark, answered from a
// script: no window ever opens and nothing waits on a user. Every error box and
// every question is recorded in the order shown.
//
// The file dialogs answer the next entry of their queue, then their standing
// answer (none, that is cancelled, unless set). The questions answer the next
// entry of their queue, then their standing answer: unsaved changes are kept by
// "Abbrechen", an existing file is not replaced - unless a user of the class
// sets otherwise.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>

#include "toolkit/Dialogs.h"

namespace testing_support {

// The answers of one file dialog.
struct TFileAnswers {
  std::deque<std::optional<QString>> Queue;  // answered first, one each time
  std::optional<QString> Always;             // answered once the queue is empty
  int Asked = 0;                             // how often the dialog was shown

  // The queue as a whole, or one more answer at its end.
  TFileAnswers& operator=(std::initializer_list<std::optional<QString>> answers) {
    Queue = answers;
    return *this;
  }
  void push_back(std::optional<QString> answer) { Queue.push_back(std::move(answer)); }
  bool empty() const { return Queue.empty(); }
  std::size_t size() const { return Queue.size(); }
  void clear() { Queue.clear(); }
  std::optional<QString> Next();
};

class TScriptedDialogs : public vk::TDialogs {
 public:
  TFileAnswers Skins;     // "Öffnen"
  TFileAnswers Saves;     // "Speichern"
  TFileAnswers Pictures;  // the picture dialog

  QStringList Errors;               // every error box's text
  QWidget* ErrorParent = nullptr;   // the window the last error box stood over
  bool ErrorParentVisible = false;  // whether that window was on screen then
  // Called with each error box's text after it is recorded (a benchmark ends
  // there, a tool prints it).
  std::function<void(const QString&)> OnError;

  int ModalResult = QDialog::Rejected;  // what every modal dialog returns
  std::vector<QDialog*> Shown;          // the dialogs shown modally

  QStringList Questions;  // both kinds of question, in the order asked
  std::deque<vk::TChangesAnswer> ChangesAnswers;
  vk::TChangesAnswer ChangesOtherwise = vk::TChangesAnswer::Cancel;
  std::deque<bool> ReplaceAnswers;
  bool ReplaceOtherwise = false;  // true: "Ersetzen"
  // Before overwriting a file changed outside, and before saving a skin whose
  // pictures are missing: true goes on ("Speichern", "Trotzdem speichern").
  std::deque<bool> ChangedFileAnswers;
  bool ChangedFileOtherwise = false;
  std::deque<bool> UnopenableAnswers;
  bool UnopenableOtherwise = false;
  // "Trotzdem öffnen" in the error box of a failed opening (which is recorded
  // in Errors as every error box); unscripted, the box is closed with "OK".
  std::deque<bool> OpenAnywayAnswers;
  int OpenErrorsOffered = 0;  // how often the box offered it
  // The offer of a recovery copy at start: kept for later unless scripted.
  std::deque<vk::TRecoveryAnswer> RecoverAnswers;
  vk::TRecoveryAnswer RecoverOtherwise = vk::TRecoveryAnswer::Later;

  std::optional<QString> OpenSkin(QWidget*) override { return Skins.Next(); }
  // The file each save dialog was started with.
  QStringList SaveSuggestions;
  std::optional<QString> SaveSkin(QWidget*, const QString& suggested) override {
    SaveSuggestions << suggested;
    return Saves.Next();
  }
  // The folder each picture dialog was started in.
  QStringList PictureFolders;
  std::optional<QString> OpenPicture(QWidget*, const QString& folder) override {
    PictureFolders << folder;
    return Pictures.Next();
  }
  // "Als Bild exportieren …": the file chosen, and whether for all pages.
  TFileAnswers PictureSaves;
  bool PictureAllPages = false;
  QStringList PictureSaveSuggestions;
  std::optional<vk::TPictureTarget> SavePicture(QWidget*, const QString& suggested) override {
    PictureSaveSuggestions << suggested;
    const std::optional<QString> file = PictureSaves.Next();
    if (!file) return std::nullopt;
    return vk::TPictureTarget{*file, PictureAllPages};
  }
  TFileAnswers NewSkins;  // "Neu"
  std::optional<QString> NewSkin(QWidget*) override { return NewSkins.Next(); }
  // Every file handed to the desktop's default program; whether one is there.
  QStringList OpenedWithDesktop;
  bool DesktopHasProgram = true;
  bool OpenWithDesktop(const QString& file) override {
    OpenedWithDesktop << file;
    return DesktopHasProgram;
  }
  void ShowError(QWidget* parent, const QString& message) override;
  bool ShowOpenError(QWidget* parent, const QString& message) override;
  int ShowModal(QDialog* dialog) override;
  vk::TChangesAnswer AskSaveChanges(QWidget*, const QString& question) override;
  bool AskReplace(QWidget*, const QString& question) override;
  bool AskSaveChangedFile(QWidget*, const QString& question) override;
  bool AskSaveUnopenable(QWidget*, const QString& question) override;
  vk::TRecoveryAnswer AskRecover(QWidget*, const QString& question) override;
};

}  // namespace testing_support
