#include "editor/views/LiveCheck.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

namespace editor {

check::TCheckInput CheckInputOf(const TSkinDocument& document) {
  check::TCheckInput input;
  input.File = QFileInfo(document.SkinFile()).fileName();
  input.SkinDir = document.SkinDir();
  if (document.SkinIni()) input.Lines = document.SkinIni()->Lines;
  // The same snapshot a save writes.
  input.Now = document.Now();
  return input;
}

TLiveCheck::TLiveCheck(TSkinDocument& document, QObject* parent) : QObject(parent), document_(document) {
  delay_.setSingleShot(true);
  delay_.setInterval(Delay);
  connect(&delay_, &QTimer::timeout, this, &TLiveCheck::RunNow);
  connect(&document_, &TSkinDocument::Opened, this, &TLiveCheck::Schedule);
  connect(&document_, &TSkinDocument::GeometryChanged, this, &TLiveCheck::Schedule);
  connect(&document_, &TSkinDocument::SlotChanged, this, &TLiveCheck::Schedule);
  connect(&document_, &TSkinDocument::TextChanged, this, &TLiveCheck::Schedule);
  connect(&document_, &TSkinDocument::FileChanged, this, &TLiveCheck::Schedule);
  // A picture changed on disk changes what the check finds about it.
  connect(&document_, &TSkinDocument::PictureReloaded, this, &TLiveCheck::Schedule);
}

TLiveCheck::~TLiveCheck() = default;

void TLiveCheck::Schedule() {
  if (document_.IsOpen()) delay_.start();
}

void TLiveCheck::RunNow() {
  delay_.stop();
  if (!document_.IsOpen()) return;
  runs_.Start(CheckInputOf(document_),
              [file = document_.SkinFile()](check::TCheckInput& input) { input.Hidden = check::HiddenInFile(file); });
}

bool TLiveCheck::WaitForFindings(int ms) {
  const QDeadlineTimer deadline(ms);
  if (delay_.isActive()) RunNow();
  while (Pending() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return !Pending();
}

}  // namespace editor
