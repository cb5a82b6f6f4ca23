#include "support/ScriptedDialogs.h"

#include <QWidget>

namespace testing_support {

namespace {

template <typename Answer>
Answer Next(std::deque<Answer>& queue, const Answer& otherwise) {
  if (queue.empty()) return otherwise;
  const Answer answer = queue.front();
  queue.pop_front();
  return answer;
}

}  // namespace

std::optional<QString> TFileAnswers::Next() {
  ++Asked;
  return testing_support::Next(Queue, Always);
}

void TScriptedDialogs::ShowError(QWidget* parent, const QString& message) {
  Errors << message;
  ErrorParent = parent;
  ErrorParentVisible = parent && parent->isVisible();
  if (OnError) OnError(message);
}

bool TScriptedDialogs::ShowOpenError(QWidget* parent, const QString& message) {
  ShowError(parent, message);
  ++OpenErrorsOffered;
  return Next(OpenAnywayAnswers, false);
}

int TScriptedDialogs::ShowModal(QDialog* dialog) {
  Shown.push_back(dialog);
  return ModalResult;
}

vk::TChangesAnswer TScriptedDialogs::AskSaveChanges(QWidget*, const QString& question) {
  Questions << question;
  return Next(ChangesAnswers, ChangesOtherwise);
}

bool TScriptedDialogs::AskReplace(QWidget*, const QString& question) {
  Questions << question;
  return Next(ReplaceAnswers, ReplaceOtherwise);
}

bool TScriptedDialogs::AskSaveChangedFile(QWidget*, const QString& question) {
  Questions << question;
  return Next(ChangedFileAnswers, ChangedFileOtherwise);
}

bool TScriptedDialogs::AskSaveUnopenable(QWidget*, const QString& question) {
  Questions << question;
  return Next(UnopenableAnswers, UnopenableOtherwise);
}

vk::TRecoveryAnswer TScriptedDialogs::AskRecover(QWidget*, const QString& question) {
  Questions << question;
  return Next(RecoverAnswers, RecoverOtherwise);
}

}  // namespace testing_support
