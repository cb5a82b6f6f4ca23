// velkar_screenshot OUT.png [SKIN.zrk] [STEP...]
//
// Builds the main window, opens SKIN.zrk through the "Öffnen" handler with a
// dialog that answers with that file (an empty SKIN.zrk skips the opening),
// runs the steps in order, and saves a picture to OUT.png. Meant for
// QT_QPA_PLATFORM=offscreen or a virtual X server; no dialog ever opens.
//
// Steps:
//   Player | Schedule | Description | Player-Sicht   a click on that tab
//   NAME                 a left click on the control NAME (Image09p, ImageP,
//                        ImageLeft, ...), after bringing its page to the front
//   drag:NAME:DX,DY      presses the left button in the middle of NAME, moves
//                        the mouse by DX,DY in a few steps and releases it, as
//                        a user drags an element or a list panel
//   zoom:N               the pages at N x 100 % (N from 1 to 4)
//   add:NAME             a left click with Ctrl held on NAME: adds it to the selection
//   band:NAME:X,Y:DX,DY  presses at X,Y on NAME (a page background), moves by
//                        DX,DY and releases: a rubber band
//   hold:NAME:DX,DY      as drag, but the button stays held (the snap guides show)
//   menu:NAME            a right click on NAME; the picture shows its context menu
//   wide                 the window 1300 pixels wide, "Elemente" in full beside the pages
//   filter:TEXT          types TEXT into the filter of "Elemente"
//   panel:TITLE          brings the side panel TITLE to the front: Eigenschaften,
//                        Skin-Text or Probleme (once the check has run)
//   preview:NAME         turns "Vorschau" on and rests the pointer on NAME
//   recent               opens the menu of "Öffnen"'s arrow; the opened skin
//                        heads it, two example skins that are not here follow
//   menubar:TITLE        opens the menu TITLE ("Datei", "Ansicht", …) of the menu
//                        bar; the picture shows it under its title
//   Hilfe:HEADING        pictures the window "Velkar – Hilfe" at the guide's
//                        heading HEADING ("the-menu-bar")
//   Form2                pictures the about dialog instead of the main window
//   CheckDialog1         pictures the window "Skin prüfen" of the last check
//   Fehler               pictures the error box with the last error message
//                        that a handler reported (fails when there was none)
//   Frage                closes the main window and pictures the question it
//                        asks about unsaved changes (fails when it asks none)
// Every step goes through the window's own mouse handling, so the pictures show
// what a user's clicks and drags give.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "app/HelpWindow.h"
#include "app/Info.h"
#include "app/ProgramIcon.h"
#include "app/Unit1.h"
#include "editor/files/RecentSkins.h"
#include "editor/views/CheckDialog.h"
#include "editor/views/ElementList.h"
#include "editor/views/LiveCheck.h"
#include "editor/views/PageZoom.h"
#include "editor/views/ProblemsPanel.h"
#include "editor/views/PropertiesPanel.h"
#include "editor/views/SidePanels.h"
#include "editor/views/SkinTextPanel.h"
#include "editor/views/StatusBar.h"
#include "editor/window/ActionTable.h"
#include "editor/window/WindowActions.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/Dialogs.h"
#include "toolkit/FindControl.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: velkar_screenshot OUT.png [SKIN.zrk] [STEP...]\n"
               "  STEP: a tab caption, a control name, drag:NAME:DX,DY, zoom:N, Form2, CheckDialog1, Fehler or Frage,\n"
               "        guide:V:X, guide:H:Y, lock:NAME, hide:NAME, grid:STEP\n");
  return 2;
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void ShowPageOf(TForm1& form, QWidget* control) {
  for (int i = 0; i < form.Notebook()->PageCount(); ++i)
    if (form.Notebook()->Page(i)->isAncestorOf(control)) form.Notebook()->SetPageIndex(i);
  Settle();
}

bool ClickTab(TForm1& form, const QString& caption) {
  QTabBar* tabs = form.Notebook()->Tabs();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == caption) {
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
      Settle();
      return true;
    }
  return false;
}

QWidget* Control(TForm1& form, const QString& name) {
  QWidget* control = form.findChild<QWidget*>(name);
  if (!control) std::fprintf(stderr, "velkar_screenshot: no control named %s\n", qPrintable(name));
  return control;
}

// A point "X,Y" of a step; false with a message when it is none.
bool PointOf(const QString& text, const QString& step, QPoint& point) {
  const QStringList xy = text.split(QLatin1Char(','));
  bool okX = false, okY = false;
  if (xy.size() == 2) point = QPoint(xy[0].toInt(&okX), xy[1].toInt(&okY));
  if (!okX || !okY) std::fprintf(stderr, "velkar_screenshot: no point X,Y in %s\n", qPrintable(step));
  return okX && okY;
}

// A rubber band: band:NAME:X,Y:DX,DY.
bool Band(TForm1& form, const QString& step) {
  const QStringList parts = step.split(QLatin1Char(':'));
  QPoint at, by;
  if (parts.size() != 4 || !PointOf(parts[2], step, at) || !PointOf(parts[3], step, by)) return false;
  QWidget* control = Control(form, parts[1]);
  if (!control) return false;
  ShowPageOf(form, control);
  QWindow* window = form.windowHandle();
  const QPoint start = control->mapTo(&form, at);
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  for (int i = 1; i <= 4; ++i) QTest::mouseMove(window, start + by * i / 4);
  QTest::mouseRelease(window, Qt::LeftButton, {}, start + by);
  Settle();
  return true;
}

// Sent to the window, as a real mouse is: the press goes to the control under
// the point, and while it holds the mouse every move and the release go to it.
// `release` false leaves the button held.
bool Drag(TForm1& form, const QString& step, bool release = true) {
  const QStringList parts = step.split(QLatin1Char(':'));
  const QStringList by = parts.size() == 3 ? parts[2].split(QLatin1Char(',')) : QStringList();
  bool okX = false, okY = false;
  const QPoint offset = by.size() == 2 ? QPoint(by[0].toInt(&okX), by[1].toInt(&okY)) : QPoint();
  if (!okX || !okY) {
    std::fprintf(stderr, "velkar_screenshot: a drag is drag:NAME:DX,DY, not %s\n", qPrintable(step));
    return false;
  }
  QWidget* control = Control(form, parts[1]);
  if (!control) return false;
  ShowPageOf(form, control);
  QWindow* window = form.windowHandle();
  const QPoint start = control->mapTo(&form, control->rect().center());
  constexpr int kSteps = 8;
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(window, start + offset * i / kSteps);
  if (release) QTest::mouseRelease(window, Qt::LeftButton, {}, start + offset);
  Settle();
  return true;
}

bool Click(TForm1& form, const QString& name) {
  QWidget* control = Control(form, name);
  if (!control) return false;
  ShowPageOf(form, control);
  // Straight to the control: a page background lies under the elements.
  QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
  Settle();
  return true;
}

// The question box as the program shows it.
QPixmap SaveChangesBox(const QString& question) {
  std::unique_ptr<QMessageBox> box(vk::MakeSaveChangesBox(nullptr, question));
  box->show();
  Settle();
  return box->grab();
}

// The error box as the program shows it (title "Fehler", the critical icon).
QPixmap ErrorBox(const QString& message, bool openAnyway) {
  // A failed opening's box offers "Trotzdem öffnen" as the program shows it.
  std::unique_ptr<QMessageBox> box(
      openAnyway ? vk::MakeOpenErrorBox(nullptr, message)
                 : new QMessageBox(QMessageBox::Critical, QStringLiteral("Fehler"), message, QMessageBox::Ok));
  box->show();
  Settle();
  return box->grab();
}

// Brings the side panel `title` to the front ("Eigenschaften", "Skin-Text",
// "Probleme"; the last once the live check has found what it finds).
bool ShowSidePanel(TForm1& form, const QString& title) {
  editor::TSidePanels* panels = form.SidePanels();
  QWidget* panel = nullptr;
  if (title == QStringLiteral("Eigenschaften")) panel = panels->Properties();
  if (title == QStringLiteral("Skin-Text")) panel = panels->SkinText();
  if (title == QStringLiteral("Probleme")) panel = panels->Problems();
  if (!panel) {
    std::fprintf(stderr, "velkar_screenshot: no panel %s\n", qPrintable(title));
    return false;
  }
  panels->ShowPanel(panel);
  if (panel == panels->Problems()) panels->LiveCheck()->WaitForFindings(20000);
  Settle();
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The window's recovery copies of the steps' edits go into a folder of this run's own.
  QTemporaryDir state;
  if (state.isValid()) qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
  QApplication app(argc, argv);
  // The skins opened last are kept apart from the user's own list.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QApplication::setApplicationName("Velkar");
  QApplication::setWindowIcon(velkar::ProgramIcon());
  const QStringList args = QApplication::arguments().mid(1);
  if (args.isEmpty()) return Usage();
  const QString out = args[0];

  // "Öffnen" answers SKIN.zrk; every other dialog is cancelled and every
  // question too, so nothing is saved, replaced or lost. The last error and
  // the last question are kept for the steps "Fehler" and "Frage".
  testing_support::TScriptedDialogs dialogs;
  dialogs.OnError = [](const QString& message) {
    std::fprintf(stderr, "velkar_screenshot: error box: %s\n", qPrintable(message));
  };
  TForm1 form(dialogs);
  form.AboutDialog();
  // Large enough that the pages' area shows a whole page without scrolling, "Elemente" beside it.
  form.resize(1300, 760);
  form.show();
  Settle();

  if (args.size() >= 2 && !args[1].isEmpty()) {
    dialogs.Skins.Always = QFileInfo(args[1]).absoluteFilePath();
    QTest::mouseClick(vk::Control<QPushButton>(form, "Open"), Qt::LeftButton);
    Settle();
  }

  QPixmap picture;
  for (const QString& step : args.mid(2)) {
    if (!picture.isNull()) {
      std::fprintf(stderr, "velkar_screenshot: %s must be the last step\n", qPrintable(step));
      return 2;
    }
    if (step == QStringLiteral("Form2")) {
      form.AboutDialog()->show();
      Settle();
      picture = form.AboutDialog()->grab();
    } else if (step == QStringLiteral("CheckDialog1")) {
      if (!form.CheckDialog()) {
        std::fprintf(stderr, "velkar_screenshot: no check has run\n");
        return 1;
      }
      Settle();
      picture = form.CheckDialog()->grab();
    } else if (step == QStringLiteral("Fehler")) {
      if (dialogs.Errors.isEmpty()) {
        std::fprintf(stderr, "velkar_screenshot: no error was reported\n");
        return 1;
      }
      picture = ErrorBox(dialogs.Errors.last(), dialogs.OpenErrorsOffered > 0);
    } else if (step == QStringLiteral("Frage")) {
      form.close();  // answered "Abbrechen": the window stays
      Settle();
      if (dialogs.Questions.isEmpty()) {
        std::fprintf(stderr, "velkar_screenshot: closing asked no question\n");
        return 1;
      }
      picture = SaveChangesBox(dialogs.Questions.last());
    } else if (step.startsWith(QStringLiteral("zoom:"))) {
      // The pages at N00 %, the top left corner of the page area kept in place.
      auto* zoom = form.findChild<editor::TPageZoom*>(QStringLiteral("PageZoom"));
      bool ok = false;
      const int level = step.mid(5).toInt(&ok);
      if (!zoom || !ok || level < editor::TPageZoom::MinZoom || level > editor::TPageZoom::MaxZoom) {
        std::fprintf(stderr, "velkar_screenshot: a zoom is zoom:1 to zoom:4, not %s\n", qPrintable(step));
        return 1;
      }
      zoom->SetZoom(level, QPoint());
      Settle();
    } else if (step.startsWith(QStringLiteral("drag:"))) {
      if (!Drag(form, step)) return 1;
    } else if (step.startsWith(QStringLiteral("hold:"))) {
      if (!Drag(form, step, false)) return 1;
    } else if (step.startsWith(QStringLiteral("guide:"))) {
      // guide:V:X or guide:H:Y on the page in front.
      const QStringList parts = step.split(QLatin1Char(':'));
      bool ok = false;
      const int at = parts.size() == 3 ? parts[2].toInt(&ok) : 0;
      if (!ok || (parts[1] != QStringLiteral("V") && parts[1] != QStringLiteral("H"))) {
        std::fprintf(stderr, "velkar_screenshot: a guide is guide:V:X or guide:H:Y, not %s\n", qPrintable(step));
        return 1;
      }
      form.Document().Working().AddGuide({form.Notebook()->PageIndex(), parts[1] == QStringLiteral("V"), at});
      Settle();
    } else if (step.startsWith(QStringLiteral("lock:")) || step.startsWith(QStringLiteral("hide:"))) {
      // Locks or hides an element by its page image's name, as its command does.
      const skin::SkinElement* element = skin::ElementByImageName(step.mid(5).toStdString());
      if (!element) {
        std::fprintf(stderr, "velkar_screenshot: no element's page image is named %s\n", qPrintable(step.mid(5)));
        return 1;
      }
      form.Document().SetSelection({element->Index});
      const char* command = step.startsWith(QStringLiteral("lock:")) ? "ActionLockSelection" : "ActionHideSelection";
      if (auto* action = form.findChild<QAction*>(QString::fromUtf8(command))) action->trigger();
      Settle();
    } else if (step.startsWith(QStringLiteral("grid:"))) {
      form.Document().Working().SetGridStep(step.mid(5).toInt());
      form.Document().Working().SetGridOn(true);
      Settle();
    } else if (step.startsWith(QStringLiteral("band:"))) {
      if (!Band(form, step)) return 1;
    } else if (step.startsWith(QStringLiteral("add:"))) {
      QWidget* control = Control(form, step.mid(4));
      if (!control) return 1;
      ShowPageOf(form, control);
      QTest::mouseClick(control, Qt::LeftButton, Qt::ControlModifier, control->rect().center());
      Settle();
    } else if (step.startsWith(QStringLiteral("panel:"))) {
      if (!ShowSidePanel(form, step.mid(6))) return 1;
    } else if (step == QStringLiteral("wide")) {
      form.resize(1300, form.height());
      Settle();
    } else if (step.startsWith(QStringLiteral("filter:"))) {
      QTest::keyClicks(form.ElementList()->Filter(), step.mid(7));
      Settle();
    } else if (step.startsWith(QStringLiteral("preview:"))) {
      QWidget* control = Control(form, step.mid(8));
      if (!control) return 1;
      ShowPageOf(form, control);
      vk::Control<QPushButton>(form, "Vorschau")->click();
      QTest::mouseMove(form.windowHandle(), control->mapTo(&form, control->rect().center()));
      Settle();
    } else if (step == QStringLiteral("recent")) {
      for (const char* example : {"/home/autorin/Skins/Nacht/nacht.zrk", "/home/autorin/Skins/Herbst/herbst.zrk"})
        form.RecentSkins().Add(QString::fromUtf8(example));
      if (form.Document().IsOpen()) form.RecentSkins().Add(form.Document().SkinFile());
      QMenu* menu = form.RecentMenu();
      auto* arrow = vk::Control<QToolButton>(form, "OpenRecent");
      menu->popup(arrow->mapToGlobal(QPoint(0, arrow->height())));
      // Under the arrow, even where the virtual screen is narrower than the window.
      menu->move(arrow->mapToGlobal(QPoint(0, arrow->height())));
      Settle();
      picture = form.grab();
      QPainter painter(&picture);
      painter.drawPixmap(form.mapFromGlobal(menu->pos()), menu->grab());
    } else if (step.startsWith(QStringLiteral("menubar:"))) {
      QMenu* menu = nullptr;
      for (editor::TMenu place : editor::MenuBarMenus)
        if (editor::PlainText(editor::MenuTitle(place).toUtf8().constData()) == step.mid(8))
          menu = form.Actions().Menu(place);
      if (!menu) {
        std::fprintf(stderr, "velkar_screenshot: the menu bar has no menu %s\n", qPrintable(step.mid(8)));
        return 1;
      }
      const QRect title = form.MenuBar()->actionGeometry(menu->menuAction());
      const QPoint under = form.MenuBar()->mapToGlobal(title.bottomLeft() + QPoint(0, 1));
      form.MenuBar()->setActiveAction(menu->menuAction());
      // Under its title, even where the virtual screen is narrower than the window.
      menu->move(under);
      Settle();
      picture = form.grab();
      QPainter painter(&picture);
      painter.drawPixmap(form.mapFromGlobal(under), menu->grab());
    } else if (step.startsWith(QStringLiteral("Hilfe:"))) {
      velkar::THelpWindow* help = velkar::ShowHelp(&form);
      help->resize(1000, 640);
      Settle();
      if (!help->ShowHeading(step.mid(6))) {
        std::fprintf(stderr, "velkar_screenshot: the guide has no heading %s\n", qPrintable(step.mid(6)));
        return 1;
      }
      Settle();
      picture = help->grab();
    } else if (step.startsWith(QStringLiteral("menu:"))) {
      QWidget* control = Control(form, step.mid(5));
      if (!control) return 1;
      ShowPageOf(form, control);
      const QPoint at = control->rect().center();
      QTest::mousePress(control, Qt::RightButton, {}, at);
      QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
      QApplication::sendEvent(control, &event);
      QTest::mouseRelease(control, Qt::RightButton, {}, at);
      Settle();
      // The menu is a window of its own: drawn into the window's picture where it stands.
      picture = form.grab();
      if (QMenu* menu = form.ContextMenu()) {
        QPainter painter(&picture);
        painter.drawPixmap(form.mapFromGlobal(menu->pos()), menu->grab());
      }
    } else if (!ClickTab(form, step) && !Click(form, step)) {
      return 1;
    }
  }
  if (picture.isNull()) picture = form.grab();

  if (!picture.save(out)) {
    std::fprintf(stderr, "velkar_screenshot: cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}
