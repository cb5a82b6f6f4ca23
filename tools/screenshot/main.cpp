// velkar_screenshot OUT.png [SKIN.zrk] [CONTROL]
//
// Builds the main window, opens SKIN.zrk through the "Öffnen" handler with a
// dialog that answers with that file, clicks CONTROL (an element's page image
// such as Image09p, or a tab caption such as "Player-Sicht"), and saves the
// window's picture to OUT.png. CONTROL "Form2" pictures the about dialog. Meant for QT_QPA_PLATFORM=offscreen or a virtual
// X server; no dialog ever opens.

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <cstdio>

#include "app/Info.h"
#include "app/ProgramIcon.h"
#include "app/Unit1.h"
#include "toolkit/Dialogs.h"

namespace {

class ScriptedDialogs : public vk::TDialogs {
 public:
  QString skin;
  std::optional<QString> OpenSkin(QWidget*) override {
    if (skin.isEmpty()) return std::nullopt;
    return skin;
  }
  std::optional<QString> SaveSkin(QWidget*) override { return std::nullopt; }
  std::optional<QString> OpenPicture(QWidget*) override { return std::nullopt; }
  void ShowError(QWidget*, const QString& message) override {
    std::fprintf(stderr, "velkar_screenshot: %s\n", qPrintable(message));
  }
  int ShowModal(QDialog*) override { return QDialog::Rejected; }
};

int Usage() {
  std::fprintf(stderr, "usage: velkar_screenshot OUT.png [SKIN.zrk] [CONTROL]\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velkar");
  QApplication::setWindowIcon(velkar::ProgramIcon());
  const QStringList args = QApplication::arguments().mid(1);
  if (args.isEmpty() || args.size() > 3) return Usage();
  const QString out = args[0];

  ScriptedDialogs dialogs;
  TForm1 form(dialogs);
  form.Form2 = new TForm2(&form);
  form.resize(1000, 720);
  form.show();
  QApplication::processEvents();

  if (args.size() >= 2 && !args[1].isEmpty()) {
    dialogs.skin = QFileInfo(args[1]).absoluteFilePath();
    QTest::mouseClick(form.Open, Qt::LeftButton);
    QApplication::processEvents();
  }
  if (args.size() == 3 && args[2] != "Form2") {
    const QString name = args[2];
    QTabBar* tabs = form.TabbedNotebook1->Tabs();
    bool done = false;
    for (int i = 0; i < tabs->count() && !done; ++i)
      if (tabs->tabText(i) == name) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        done = true;
      }
    if (!done) {
      QWidget* control = form.findChild<QWidget*>(name);
      if (!control) {
        std::fprintf(stderr, "velkar_screenshot: no control named %s\n", qPrintable(name));
        return 1;
      }
      // Bring its page to the front first, so that the click reaches it.
      for (int i = 0; i < form.TabbedNotebook1->PageCount(); ++i)
        if (form.TabbedNotebook1->Page(i)->isAncestorOf(control)) form.TabbedNotebook1->SetPageIndex(i);
      QApplication::processEvents();
      QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
    }
    QApplication::processEvents();
  }

  // "Form2" pictures the about dialog instead of the main window.
  QWidget* pictured = &form;
  if (args.size() == 3 && args[2] == "Form2") {
    form.Form2->show();
    QApplication::processEvents();
    pictured = form.Form2;
  }
  if (!pictured->grab().save(out)) {
    std::fprintf(stderr, "velkar_screenshot: cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}
