#include "app/StartEditor.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include "app/OpenSoon.h"
#include "app/ProgramIcon.h"
#include "app/QtGerman.h"
#include "app/Unit1.h"
#include "toolkit/Dialogs.h"
#include "toolkit/PiecedStyle.h"

namespace velkar {

// The geometry is set here rather than asked of a window manager, so that the
// window also fills a bare X server; where a window manager adds a frame, the
// frame is kept inside the work area too.
void FillWorkArea(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
  window.setGeometry(area.marginsRemoved(margins));
}

int RunEditor(QApplication& app, const QString& named, const std::function<void(TForm1&)>& started) {
  vk::TQtDialogs dialogs;
  return RunEditor(app, dialogs, named, started);
}

int RunEditor(QApplication& app, vk::TDialogs& dialogs, const QString& named,
              const std::function<void(TForm1&)>& started) {
  InstallQtGerman(app);
  // The same style, the frames of its tall group boxes drawn with fewer thread handoffs.
  if (!dynamic_cast<vk::TPiecedStyle*>(QApplication::style()))
    QApplication::setStyle(new vk::TPiecedStyle(QStyleFactory::create(QApplication::style()->name())));
  // The name the task bar and the error box titles show; the main window keeps
  // its own caption.
  QApplication::setApplicationName("Velkar");
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral(VELKAR_APP_ID));

  // The about dialog is made on the first "Info": its picture is drawn then.
  TForm1 form(dialogs);

  FillWorkArea(form);
  form.show();
  // A window manager reports its frame only once the window is mapped.
  QTimer::singleShot(0, &form, [&form] { FillWorkArea(form); });
  // Edits left by an instance that ended without saving are offered first; a
  // skin named on the command line opens after the questions, unless a copy
  // was restored. Both come before the event loop first paints the window, so
  // the user sees the skin at once rather than an empty window first; the
  // window is shown already, so a question or an error box stands over it (the
  // box's own loop paints the window below).
  OfferRecoveryThenOpen(form, named, TNamedOpening::AtOnce);
  if (started) QTimer::singleShot(0, &form, [&form, started] { started(form); });
  return app.exec();
}

}  // namespace velkar
