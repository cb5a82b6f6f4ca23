// The main window and the about dialog as built: every control's name, place,
// size, text, state and font from one table; the page images against the
// catalogue; the bindings, tab order, accessible names and start-up state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "app/Info.h"
#include "app/ProgramIcon.h"
#include "app/Unit1.h"
#include "editor/views/ProblemsPanel.h"
#include "editor/views/PropertiesPanel.h"
#include "editor/views/SidePanels.h"
#include "editor/views/SkinTextPanel.h"
#include "editor/views/StatusBar.h"
#include "skin/Catalogue.h"
#include "skin/Geometry.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"
#include "toolkit/TZoomView.h"

namespace {

// Builds a new window for each test and compares it with expectations written down as tables, so a
// change to the window's design means a change to a row here. Controls are reached by object name,
// through Find or vk::Control, and their state is read back through Qt: geometry, the child list
// and dynamic properties. Handlers are checked from two sides: NamesOn reads the names a control
// carries, and ExpectBoundAsNamed compares their presence with the events really bound. Tests of
// focus, visibility or layout show the window first; the table tests work on it unshown.
class MainWindow : public ::testing::Test {
 protected:
  // The form takes the scripted dialogs in its constructor, so a click that opens a dialog ends up
  // there and not in a modal loop. The about dialog is asked for once before any test body runs,
  // so that "Form2" is looked up by name only after that call.
  MainWindow() : form(dialogs) {
    dialogs.ModalResult = QDialog::Accepted;
    form.AboutDialog();
  }

  // "Form2.Panel1" names a control of the about dialog, which has a Panel1 too.
  QWidget* Find(const char* name) const {
    // Gives null for a name that no control has, so a caller must check before it uses the result.
    // The table tests do so with ASSERT_NE; the spot checks use names that the tables hold
    // already.
    const QString n(name);
    // findChild looks only below the object it is called on, so the window itself needs a case of
    // its own. The cast is needed because form is const inside this const method, while the
    // callers want a plain QWidget.
    if (n == "Form1") return const_cast<TForm1*>(&form);
    if (n == "Form2") return vk::Control<QWidget>(form, "Form2");
    // mid(6) drops the six characters of "Form2.", so "Form2.Panel1" becomes a search for "Panel1"
    // that starts at the about dialog and cannot meet the Panel1 inside GroupBox1.
    if (n.startsWith("Form2.")) return vk::Control<QWidget>(form, "Form2")->findChild<QWidget*>(n.mid(6));
    return form.findChild<QWidget*>(n);
  }

  // Must stay above form: members are built in the order of their declaration and destroyed in
  // reverse, so the dialogs exist before the form is given them and outlive it.
  testing_support::TScriptedDialogs dialogs;
  TForm1 form;
};

// Far outside the places and sizes in the tables, which are all zero or more, so no real value can
// be taken for it.
constexpr int Any = -1000;  // a place or size the table does not fix

// The text a control shows: caption, title, field text or tab caption.
QString TextOf(QWidget* w) {
  // The casts run from kind to kind and the first that fits answers. QAbstractButton covers both
  // the push buttons and the check box, so "Transparent1" needs no case of its own. The window
  // title and the tab caption come last, for widgets that show no text themselves.
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* spin = qobject_cast<vk::TSpinEdit*>(w)) return spin->Text();
  if (w->isWindow()) return w->windowTitle();
  // A notebook page is a plain QWidget and knows nothing of its caption, which belongs to the tab
  // bar. The page lies in a scroll area's viewport, so the notebook is several parents up and the
  // walk climbs until it meets one. The page's index there is also its tab's: PagePlayerView is
  // Page(3), and tab 3 reads "Player-Sicht".
  for (QWidget* above = w->parentWidget(); above; above = above->parentWidget())
    if (auto* notebook = qobject_cast<vk::TTabbedNotebook*>(above))
      for (int i = 0; i < notebook->PageCount(); ++i)
        if (notebook->Page(i) == w) return notebook->Tabs()->tabText(i);
  // Reached by a widget of no known kind that is neither a window nor a page. Rows for such
  // controls have nullptr as their text, which skips the comparison.
  return QString();
}

// Rows are filled by position, so a field added or moved here shifts the meaning of every row
// below. Places are relative to the parent, as QWidget::x() and y() give them: edit1 at 8, 20 is
// measured from the corner of GroupBox2, not of the window.
struct ControlRow {
  const char* name;
  // Compared with the meta-object's class name, which includes the namespace: "vk::TPanel", not
  // "TPanel".
  const char* className;
  // The parent's object name, "" for a widget without a parent. It is the bare name even in the
  // about dialog, so ProgramIcon has "Panel1" here and not "Form2.Panel1".
  const char* parent;
  int x, y, w, h;    // Any where the table leaves it to alignment
  // "" is not the same as nullptr: edit1 has "" and must really be empty, while the panels have
  // nullptr and are not asked.
  const char* text;  // nullptr: no text to check
  // Says whether the control itself is hidden, not whether it can be seen. GroupBox3 is 'v'
  // although its panel ListSchedule is 'h': it appears as soon as the panel is shown.
  char shown;        // 'v' not hidden, 'h' hidden, '-' not checked
  // What isEnabled() answers, which is also false for a control inside a disabled parent.
  bool enabled;
  int fontPixels;
  bool bold;
  const char* hint;  // the shown tooltip, "" for none
};

// clang-format off
const ControlRow kControls[] = {
    {"Form1", "TForm1", "", 199, 174, Any, Any, "Velkar für Wellfang 1.4", '-', true, 11, false, ""},
    // Top band
    {"GroupBox2", "QGroupBox", "DesignArea", 488, 8, 281, 49, "Bildname", 'v', true, 11, false, ""},
    {"edit1", "QLineEdit", "GroupBox2", 8, 20, 265, 21, "", 'v', true, 11, false, ""},
    {"GroupBox1", "QGroupBox", "DesignArea", 8, 8, 473, 129, "Zusätzliche Bilder ", 'v', true, 11, false, "Zeigt zusätzliche Bilder an"},
    {"Panel1", "vk::TPanel", "GroupBox1", 12, 14, 109, 99, nullptr, 'v', true, 11, false, ""},
    {"Panel2", "vk::TPanel", "GroupBox1", 123, 14, 110, 99, nullptr, 'v', true, 11, false, ""},
    {"Panel3", "vk::TPanel", "GroupBox1", 235, 14, 110, 99, nullptr, 'v', true, 11, false, ""},
    {"Panel4", "vk::TPanel", "GroupBox1", 347, 14, 110, 99, nullptr, 'v', true, 11, false, ""},
    {"Image01up", "vk::TImage", "Panel1", 2, 2, 107, 96, nullptr, 'h', true, 11, false, ""},
    {"Image01do", "vk::TImage", "Panel2", 2, 2, 107, 96, nullptr, 'h', true, 11, false, ""},
    {"Image01mo", "vk::TImage", "Panel3", 2, 2, 107, 96, nullptr, 'h', true, 11, false, ""},
    {"Image01da", "vk::TImage", "Panel4", 2, 2, 107, 96, nullptr, 'h', true, 11, false, ""},
    {"LaGroese", "QLabel", "DesignArea", 584, 72, 35, 13, "Größe", 'v', true, 11, true, ""},
    {"LaGrosseX", "QLabel", "DesignArea", 640, 72, 13, 13, "X:", 'v', true, 11, true, ""},
    {"grossX", "vk::TSpinEdit", "DesignArea", 656, 64, 41, 22, "0", 'v', true, 11, false, ""},
    {"LaGrosseY", "QLabel", "DesignArea", 712, 72, 13, 13, "Y:", 'v', true, 11, true, ""},
    {"grossY", "vk::TSpinEdit", "DesignArea", 728, 64, 41, 22, "0", 'v', true, 11, false, ""},
    {"LaPosition", "QLabel", "DesignArea", 584, 112, 46, 13, "Position", 'v', true, 11, true, ""},
    {"LaPositionX", "QLabel", "DesignArea", 640, 112, 13, 13, "X:", 'v', true, 11, true, ""},
    {"PositionX", "vk::TSpinEdit", "DesignArea", 656, 104, 41, 22, "0", 'v', true, 11, false, ""},
    {"LaPositionY", "QLabel", "DesignArea", 712, 112, 13, 13, "Y:", 'v', true, 11, true, ""},
    {"PositionY", "vk::TSpinEdit", "DesignArea", 728, 104, 41, 22, "0", 'v', true, 11, false, ""},
    {"Open", "QPushButton", "DesignArea", 488, 144, 81, 25, "Öffnen", 'v', true, 11, false, "Öffnet eine Skin-Datei (Strg+O)"},
    {"Speichern", "QPushButton", "DesignArea", 584, 144, 81, 25, "Speichern", 'v', false, 11, false, "Speichert Ihren erstellten Skin unter einem Namen, den Sie wählen. Strg+S speichert ohne Nachfrage in die geöffnete Datei."},
    {"About", "QPushButton", "DesignArea", 688, 144, 81, 25, "Info", 'v', true, 11, false, ""},
    {"Rueckgaengig", "QPushButton", "DesignArea", 784, 144, 81, 25, "Rückgängig", 'v', false, 11, false, "Nichts rückgängig zu machen"},
    {"Wiederholen", "QPushButton", "DesignArea", 880, 144, 81, 25, "Wiederholen", 'v', false, 11, false, "Nichts zu wiederholen"},
    // Notebook; each page's client area begins 4,24 inside it, where the page
    // lies in a scroll area of its own
    {"TabbedNotebook1", "vk::TTabbedNotebook", "DesignArea", 0, 176, Any, Any, nullptr, 'v', true, 11, false, ""},
    {"PagePlayer", "QWidget", "qt_scrollarea_viewport", 0, 0, Any, Any, "Player", 'v', true, 11, false, ""},
    {"PageSchedule", "QWidget", "qt_scrollarea_viewport", 0, 0, Any, Any, "Schedule", 'h', true, 11, false, ""},
    {"PageDescription", "QWidget", "qt_scrollarea_viewport", 0, 0, Any, Any, "Description", 'h', true, 11, false, ""},
    {"PagePlayerView", "QWidget", "qt_scrollarea_viewport", 0, 0, Any, Any, "Player-Sicht", 'h', true, 11, false, ""},
    {"ImageP", "vk::TImage", "PagePlayer", 0, 0, Any, Any, nullptr, 'h', true, 11, false, ""},
    {"ImageS", "vk::TImage", "PageSchedule", 0, 0, Any, Any, nullptr, 'h', true, 11, false, ""},
    {"ImageD", "vk::TImage", "PageDescription", 0, 0, Any, Any, nullptr, 'h', true, 11, false, ""},
    {"Image25p", "vk::TLabel", "PagePlayer", 304, 32, 52, 17, "Sender", 'h', true, 13, true, ""},
    {"Image25s", "vk::TLabel", "PageSchedule", 304, 32, 52, 17, "Sender", 'h', true, 13, true, ""},
    {"Image25d", "vk::TLabel", "PageDescription", 304, 32, 52, 17, "Sender", 'h', true, 13, true, ""},
    // List panels
    {"ListPlayer", "vk::TPanel", "PagePlayer", 96, 80, 633, 217, nullptr, 'h', true, 11, false, ""},
    {"Image1", "vk::TImage", "ListPlayer", Any, Any, 49, Any, nullptr, 'v', true, 11, false, ""},
    {"Image3", "vk::TImage", "ListPlayer", Any, Any, 65, Any, nullptr, 'v', true, 11, false, ""},
    {"Image2", "vk::TImage", "ListPlayer", Any, Any, Any, Any, nullptr, 'v', true, 11, false, ""},
    {"ListSchedule", "vk::TPanel", "PageSchedule", 48, 64, 233, 209, nullptr, 'h', true, 11, false, ""},
    {"GroupBox3", "QGroupBox", "ListSchedule", 8, 8, 177, 89, "Obere Leiste", 'v', true, 11, false, ""},
    {"Listheader2", "vk::TImage", "GroupBox3", 8, 16, 113, 65, nullptr, 'v', true, 11, false, ""},
    {"GroupBox4", "QGroupBox", "ListSchedule", 8, 104, 177, 89, "Gekachelter Hintergrund", 'v', true, 11, false, ""},
    {"List2", "vk::TImage", "GroupBox4", 8, 16, 113, 65, nullptr, 'v', true, 11, false, ""},
    {"ListDescription", "vk::TPanel", "PageDescription", 192, 96, 265, 209, nullptr, 'h', true, 11, false, ""},
    {"GroupBox5", "QGroupBox", "ListDescription", 8, 16, 177, 89, "Obere Leiste für Text", 'v', true, 11, false, ""},
    {"Listheader3h", "vk::TImage", "GroupBox5", 8, 16, 113, 65, nullptr, 'v', true, 11, false, ""},
    {"GroupBox6", "QGroupBox", "ListDescription", 8, 112, 177, 89, "Gekachelter Hintergrund 2", 'v', true, 11, false, ""},
    {"List3h", "vk::TImage", "GroupBox6", 8, 16, 113, 65, nullptr, 'v', true, 11, false, ""},
    // "Player-Sicht"
    {"LabelGray", "QLabel", "PagePlayerView", 32, 22, 76, 16, "Menü Sicht", 'v', true, 13, true, ""},
    {"LabelGreen", "QLabel", "PagePlayerView", 344, 22, 138, 16, "Qualitets Sicht: grün", 'v', true, 13, true, ""},
    {"LabelYellow", "QLabel", "PagePlayerView", 32, 224, 139, 16, "Qualitets Sicht: gelb", 'v', true, 13, true, ""},
    {"LabelRed", "QLabel", "PagePlayerView", 344, 224, 126, 16, "Qualitets Sicht: rot", 'v', true, 13, true, ""},
    {"LabelStream", "QLabel", "PagePlayerView", 664, 24, 81, 16, "Stream Bild", 'v', true, 13, true, ""},
    {"LabelCurpos", "QLabel", "PagePlayerView", 664, 224, 81, 16, "Curpos Bild", 'v', true, 13, true, ""},
    {"TabControl1", "vk::TPanel", "PagePlayerView", 24, 40, 305, 169, nullptr, 'v', true, 11, false, ""},
    {"TabControl2", "vk::TPanel", "PagePlayerView", 344, 40, 305, 169, nullptr, 'v', true, 11, false, ""},
    {"TabControl3", "vk::TPanel", "PagePlayerView", 24, 243, 305, 169, nullptr, 'v', true, 11, false, ""},
    {"TabControl4", "vk::TPanel", "PagePlayerView", 344, 242, 305, 169, nullptr, 'v', true, 11, false, ""},
    {"TabControl6", "vk::TPanel", "PagePlayerView", 664, 40, 161, 169, nullptr, 'v', true, 11, false, ""},
    {"TabControl7", "vk::TPanel", "PagePlayerView", 664, 240, 105, 169, nullptr, 'v', true, 11, false, ""},
    {"ImageLeft", "vk::TImage", "TabControl1", Any, Any, 61, Any, nullptr, 'h', true, 11, false, ""},
    {"ImageCenter", "vk::TImage", "TabControl1", 72, 6, 152, 159, nullptr, 'h', true, 11, false, ""},
    {"ImageRight", "vk::TImage", "TabControl1", Any, Any, 69, Any, nullptr, 'h', true, 11, false, ""},
    {"Imagevldstart", "vk::TImage", "TabControl2", Any, Any, 61, Any, nullptr, 'h', true, 11, false, ""},
    {"Imagevldmiddle", "vk::TImage", "TabControl2", 72, 6, 152, 159, nullptr, 'h', true, 11, false, ""},
    {"Imagevldend", "vk::TImage", "TabControl2", Any, Any, 69, Any, nullptr, 'h', true, 11, false, ""},
    {"Imagepartvldstart", "vk::TImage", "TabControl3", Any, Any, 61, Any, nullptr, 'h', true, 11, false, ""},
    {"Imagepartvldmiddle", "vk::TImage", "TabControl3", 72, 6, 152, 159, nullptr, 'h', true, 11, false, ""},
    {"Imagepartvldend", "vk::TImage", "TabControl3", Any, Any, 69, Any, nullptr, 'h', true, 11, false, ""},
    {"Imageinvldstart", "vk::TImage", "TabControl4", Any, Any, 61, Any, nullptr, 'h', true, 11, false, ""},
    {"Imageinvldmiddle", "vk::TImage", "TabControl4", 72, 6, 152, 159, nullptr, 'h', true, 11, false, ""},
    {"Imageinvldend", "vk::TImage", "TabControl4", Any, Any, 69, Any, nullptr, 'h', true, 11, false, ""},
    {"ImageStream", "vk::TImage", "TabControl6", Any, Any, Any, Any, nullptr, 'h', true, 11, false, ""},
    {"ImageCurpos", "vk::TImage", "TabControl7", Any, Any, Any, Any, nullptr, 'h', true, 11, false, ""},
    {"Transparent1", "QCheckBox", "PagePlayerView", 664, 416, 97, 17, "Transparent ", 'v', false, 11, true, ""},
    // About dialog
    {"Form2", "TForm2", "Form1", Any, Any, 281, 211, "Informationen", 'h', true, 11, false, ""},
    {"Form2.OKButton", "QPushButton", "Form2", 103, 180, 75, 25, "OK", 'v', true, 11, false, ""},
    {"Form2.Panel1", "vk::TPanel", "Form2", 9, 8, 264, 161, nullptr, 'v', true, 11, false, ""},
    {"Form2.ProgramIcon", "vk::TImage", "Panel1", 8, 8, 73, 65, nullptr, 'v', true, 11, false, ""},
    {"Form2.ProductName", "QLabel", "Panel1", 88, 16, 109, 13, "Velkar for Wellfang", 'v', true, 11, false, ""},
    {"Form2.Version", "QLabel", "Panel1", 88, 56, 74, 13, "Version: 1.0.0.0", 'v', true, 11, false, ""},
    {"Form2.Comments", "QLabel", "Panel1", 8, 112, 209, 26,
     "Diese Version ist für die Wellfang Versionen:  1.4.0.1  und andere.", 'v', true, 11, false, ""},
};
// clang-format on

// How the images draw their pictures: stretched, sized to the picture, aligned.
struct ImageRow {
  // Looked up with Find, so a control of the about dialog needs the "Form2." prefix here as well.
  const char* name;
  bool stretch;
  bool autoSize;
  // Goes together with the Any entries of kControls: a picture aligned left or right has only its
  // width fixed there, one aligned to the client area has neither place nor size fixed, since the
  // frame decides them. Changing an alignment here therefore usually means changing that control's
  // row too.
  vk::TAlign align;
};
// Stretching and sizing to the picture exclude each other in these rows: a control either fits the
// picture to itself or itself to the picture, and some, such as ImageP, do neither.
const ImageRow kImages[] = {
    {"ImageP", false, false, vk::TAlign::alNone},           {"ImageS", false, false, vk::TAlign::alNone},
    {"ImageD", false, false, vk::TAlign::alNone},           {"Image1", true, false, vk::TAlign::alLeft},
    {"Image2", true, false, vk::TAlign::alClient},          {"Image3", true, false, vk::TAlign::alRight},
    {"Listheader2", false, true, vk::TAlign::alNone},       {"List2", false, true, vk::TAlign::alNone},
    {"Listheader3h", false, true, vk::TAlign::alNone},      {"List3h", false, true, vk::TAlign::alNone},
    {"ImageLeft", true, false, vk::TAlign::alLeft},         {"ImageCenter", true, false, vk::TAlign::alNone},
    {"ImageRight", true, false, vk::TAlign::alRight},       {"Imagevldstart", true, false, vk::TAlign::alLeft},
    {"Imagevldmiddle", true, false, vk::TAlign::alNone},    {"Imagevldend", true, false, vk::TAlign::alRight},
    {"Imagepartvldstart", true, false, vk::TAlign::alLeft}, {"Imagepartvldmiddle", true, false, vk::TAlign::alNone},
    {"Imagepartvldend", true, false, vk::TAlign::alRight},  {"Imageinvldstart", true, false, vk::TAlign::alLeft},
    {"Imageinvldmiddle", true, false, vk::TAlign::alNone},  {"Imageinvldend", true, false, vk::TAlign::alRight},
    {"ImageStream", true, false, vk::TAlign::alClient},     {"ImageCurpos", false, false, vk::TAlign::alClient},
    {"Form2.ProgramIcon", true, false, vk::TAlign::alNone},
};

// The page images in their drawing order, first at the back.
const std::vector<std::string> kPlayerOrder{
    "Image05p", "Image07p", "Image08p", "Image09p", "Image10p", "Image11p", "Image12p", "Image13p",
    "Image14p", "Image15p", "Image16p", "Image17p", "Image18p", "Image19p", "Image20p", "Image21p",
    "Image22p", "Image23p", "Image24p", "Image29p", "Image30p", "Image31p", "Image32p", "Image33p",
    "Image34p", "Image35p", "Image36p", "Image37p", "Image38p", "Image39p", "Image40p", "Image41p",
    "Image42p", "Image43p", "Image44p", "Image45p", "Image46p", "Image47p", "Image48p", "Image50p"};
// The last letter tells the page, so Image05s and Image05p are copies of one element. The label
// Image25s is left out on purpose: the test adds it after the images, because it is drawn above
// them.
const std::vector<std::string> kScheduleOrder{"Image05s", "Image07s", "Image08s", "Image09s", "Image10s",
                                              "Image11s", "Image12s", "Image13s", "Image17s", "Image18s",
                                              "Image19s", "Image20s", "Image21s", "Image22s", "Image23s",
                                              "Image24s", "Image26s", "Image27s", "Image28s", "Image49s"};
// Not in the order of the numbers: Image30d, Image46d to Image48d and Image51d come before
// Image11d and so lie beneath it. Sorting the list would make the comparison with the page's
// children fail.
const std::vector<std::string> kDescriptionOrder{"Image05d", "Image07d", "Image08d", "Image09d", "Image10d", "Image30d",
                                                 "Image46d", "Image47d", "Image48d", "Image51d", "Image11d", "Image12d",
                                                 "Image13d", "Image14d", "Image29d", "Image17d", "Image18d", "Image19d",
                                                 "Image20d", "Image21d", "Image22d", "Image23d", "Image24d"};

// A missing control ends the whole test, since there is nothing to read from it. Every other
// difference is only noted, so one run reports all the wrong fields of all the rows, each with the
// control's name from the trace.
TEST_F(MainWindow, EveryControlHasTheNamePlaceSizeTextStateAndFontOfTheTables) {
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    QWidget* w = Find(row.name);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), row.className);
    // A widget without a parent gives a null QString, which Qt holds equal to the empty one made
    // from "", so Form1's row passes with "" as its parent.
    EXPECT_EQ(w->parentWidget() ? w->parentWidget()->objectName() : QString(), QString(row.parent));
    // Where a window stands is up to the window system, so the 199, 174 of Form1's row takes no
    // part in the check; only controls inside a window are compared by place.
    if (!w->isWindow()) {
      if (row.x != Any) {
        EXPECT_EQ(w->x(), row.x);
      }
      if (row.y != Any) {
        EXPECT_EQ(w->y(), row.y);
      }
    }
    // A text label sizes itself to its text, as the classic toolkit's does: at least
    // the given width, wider where our font needs it, never cutting the text.
    auto* label = qobject_cast<QLabel*>(w);
    // Two kinds of label still need their exact width: one that wraps its words, such as Comments
    // at 209, whose width decides where the lines break, and a vk::TLabel, such as Image25p at 52.
    // For the rest the row's width is a lower limit: LaGroese may be 35 or wider, as long as its
    // text fits.
    if (label && !label->wordWrap() && !qobject_cast<vk::TLabel*>(w)) {
      EXPECT_GE(w->width(), row.w);
      EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(label->text()));
    } else if (row.w != Any) {
      EXPECT_EQ(w->width(), row.w);
    }
    if (row.h != Any) {
      EXPECT_EQ(w->height(), row.h);
    }
    if (row.text) {
      EXPECT_EQ(TextOf(w), QString(row.text));
    }
    if (row.shown != '-') {
      // isHidden() and not isVisible(): the window is never shown in this test, so isVisible()
      // would be false for every control and tell nothing.
      EXPECT_EQ(w->isHidden(), row.shown == 'h');
    }
    EXPECT_EQ(w->isEnabled(), row.enabled);
    EXPECT_EQ(w->font().pixelSize(), row.fontPixels);
    EXPECT_EQ(w->font().bold(), row.bold);
    EXPECT_EQ(w->toolTip(), QString(row.hint));
  }
}

// The cast gives null for a missing control as well as for one of another class, so the one
// assertion covers both before the properties are read.
TEST_F(MainWindow, ImagesDrawTheirPicturesAsTheTablesSay) {
  for (const ImageRow& row : kImages) {
    SCOPED_TRACE(row.name);
    auto* image = qobject_cast<vk::TImage*>(Find(row.name));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Stretch(), row.stretch);
    EXPECT_EQ(image->AutoSize(), row.autoSize);
    EXPECT_EQ(image->Align(), row.align);
  }
  // Aligned images fill their frame's height; ListPlayer's middle image fills
  // what the two ends leave.
  EXPECT_EQ(vk::Control<vk::TImage>(form, "Image2")->x(), vk::Control<vk::TImage>(form, "Image1")->x() + 49);
  // Place plus width is the first column after the picture, so equality means that Image2 ends
  // exactly where Image3 begins, without a gap or an overlap. With the line above, which puts its
  // left edge 49 pixels after Image1's, the three pictures cover the panel in one unbroken row.
  EXPECT_EQ(vk::Control<vk::TImage>(form, "Image2")->x() + vk::Control<vk::TImage>(form, "Image2")->width(),
            vk::Control<vk::TImage>(form, "Image3")->x());
  EXPECT_EQ(vk::Control<vk::TImage>(form, "Image1")->height(), vk::Control<vk::TImage>(form, "Image2")->height());
  EXPECT_EQ(vk::Control<vk::TImage>(form, "ImageLeft")->height(),
            vk::Control<vk::TImage>(form, "ImageRight")->height());
  // The picture's frame, TabControl6, is 161 wide. More than 150 shows that the picture fills it,
  // with a few pixels left over for the frame's edges, without fixing how wide those are.
  EXPECT_GT(vk::Control<vk::TImage>(form, "ImageStream")->width(), 150);
}

// A size runs from 0 to 1000, while a place runs equally far to both sides of zero, because an
// element may begin left of or above its page's corner. All four fields start at 0, which lies
// inside both ranges.
TEST_F(MainWindow, SpinEditsHaveTheirLimitsAndTyping) {
  struct {
    vk::TSpinEdit* field;
    int min, max;
    bool typing;
  } rows[] = {{form.Field(editor::TField::grossX), 0, 1000, true},
              {form.Field(editor::TField::grossY), 0, 1000, true},
              {form.Field(editor::TField::PositionX), -skin::MaxPlace, skin::MaxPlace, true},
              {form.Field(editor::TField::PositionY), -skin::MaxPlace, skin::MaxPlace, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.field->objectName().toStdString());
    EXPECT_EQ(row.field->MinValue(), row.min);
    EXPECT_EQ(row.field->MaxValue(), row.max);
    EXPECT_EQ(row.field->EditorEnabled(), row.typing);
    EXPECT_EQ(row.field->Value(), 0);
  }
  // The field shows the bitmap's name but cannot be typed in, and for that reason the start-up
  // test does not count it among the active controls.
  EXPECT_TRUE(form.BitmapName()->isReadOnly());
  EXPECT_FALSE(vk::Control<QCheckBox>(form, "Transparent1")->isChecked());
}

// Ties three things together for each page: the list above, the catalogue and the widgets really
// made. A new element in the catalogue fails here until it is added to the page's list, at the
// place where it is drawn.
TEST_F(MainWindow, PageImagesAreTheCatalogueCopiesInDrawingOrder) {
  struct PageCase {
    skin::Page page;
    QWidget* widget;
    const std::vector<std::string>* order;
    const char* background;
    const char* label;
    const char* list;
  } pages[] = {
      {skin::Page::Player, vk::Control<QWidget>(form, "PagePlayer"), &kPlayerOrder, "ImageP", "Image25p", "ListPlayer"},
      {skin::Page::Schedule, vk::Control<QWidget>(form, "PageSchedule"), &kScheduleOrder, "ImageS", "Image25s",
       "ListSchedule"},
      {skin::Page::Description, vk::Control<QWidget>(form, "PageDescription"), &kDescriptionOrder, "ImageD", "Image25d",
       "ListDescription"},
  };
  for (const PageCase& pc : pages) {
    SCOPED_TRACE(pc.background);
    // The listed images are exactly the catalogue's image elements on this page.
    std::set<std::string> fromCatalogue, listed(pc.order->begin(), pc.order->end());
    // Labels are left out because each page has its label in a field of its own in the table, and
    // it is expected after the images, not among them.
    for (const skin::SkinElement& e : skin::Elements)
      if (e.HasPage(pc.page) && !e.IsLabel()) fromCatalogue.insert(e.ImageName(pc.page));
    EXPECT_EQ(listed, fromCatalogue);
    // A set drops repeats, so the comparison before this would pass with a name listed twice.
    // Equal counts rule that out: a player list of 41 entries with one repeated would give a set
    // of 40.
    EXPECT_EQ(listed.size(), pc.order->size());

    // Children in creation order are the drawing order: background, images, label, list.
    std::vector<std::string> expected{pc.background};
    expected.insert(expected.end(), pc.order->begin(), pc.order->end());
    expected.push_back(pc.label);
    expected.push_back(pc.list);
    std::vector<std::string> actual;
    // children() holds only the direct children, so pictures inside the list panel do not appear.
    // Qt paints siblings in this order, each over the ones before it, so comparing the sequence
    // checks what covers what. Objects that are not widgets are passed over, as they draw nothing.
    for (QObject* child : pc.widget->children())
      if (child->isWidgetType()) actual.push_back(child->objectName().toStdString());
    EXPECT_EQ(actual, expected);

    for (const std::string& name : *pc.order) {
      SCOPED_TRACE(name);
      auto* image = qobject_cast<vk::TImage*>(Find(name.c_str()));
      ASSERT_NE(image, nullptr);
      // No skin is open, so no picture has given the image a size yet: it still has its starting
      // 17 x 17 and stays hidden.
      EXPECT_EQ(image->size(), QSize(17, 17));
      EXPECT_TRUE(image->isHidden());
      EXPECT_FALSE(image->Stretch());
    }
  }
  // Four panels with three pictures each make twelve; ImageStream and ImageCurpos make fourteen.
  // The search goes through all levels, so a picture added anywhere on the page changes the count.
  EXPECT_TRUE(vk::Control<QWidget>(form, "PagePlayerView")->findChildren<vk::TImage*>().size() == 14);
}

// Checks the form's lookups against the object names, so that code asking by element, page or slot
// gets the same control as a search by name. A lookup with nothing to give must answer null and
// not some other control.
TEST_F(MainWindow, LookupsFindEachElementsCopiesAndTheFixedImages) {
  for (const skin::SkinElement& e : skin::Elements) {
    SCOPED_TRACE(std::string(e.Section));
    std::vector<QWidget*> expected;
    for (skin::Page page : skin::AllPages) {
      // Asked for every page, also those the element is not on, because null is the promised
      // answer there. Those pages add nothing to the expected list, so PageImages must leave them
      // out rather than return null entries.
      QWidget* w = form.PageImage(e, page);
      if (!e.HasPage(page)) {
        EXPECT_EQ(w, nullptr);
        continue;
      }
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->objectName().toStdString(), e.ImageName(page));
      // A label has a widget on the page but is no TImage, so the typed lookup gives null for it
      // while the plain one does not.
      EXPECT_EQ(form.PageImageAsImage(e, page) != nullptr, !e.IsLabel());
      expected.push_back(w);
    }
    // The order counts as well: the copies must come in the order of skin::AllPages, the order in
    // which this loop collected them.
    EXPECT_EQ(form.PageImages(e), expected);
    ASSERT_NE(form.LeadImage(e), nullptr);
    EXPECT_EQ(form.LeadImage(e)->objectName().toStdString(), e.LeadImageName());
  }
  for (const skin::FixedSlot& fixed : skin::FixedSlots) {
    ASSERT_NE(form.FixedImage(fixed.Slot), nullptr);
    EXPECT_EQ(form.FixedImage(fixed.Slot)->objectName().toStdString(), std::string(fixed.Control));
  }
  // A number that belongs to no fixed image gives null.
  EXPECT_EQ(form.FixedImage(21), nullptr);
  EXPECT_EQ(form.Preview(skin::State::Do), vk::Control<vk::TImage>(form, "Image01do"));
  EXPECT_EQ(form.Preview(skin::State::Da), vk::Control<vk::TImage>(form, "Image01da"));
  // The lookups that stand for the window's members answer with the member's control.
  const std::pair<QWidget*, const char*> named[] = {
      {form.Field(editor::TField::grossX), "grossX"},
      {form.Field(editor::TField::grossY), "grossY"},
      {form.Field(editor::TField::PositionX), "PositionX"},
      {form.Field(editor::TField::PositionY), "PositionY"},
      {form.ListPanel(skin::Page::Player), "ListPlayer"},
      {form.ListPanel(skin::Page::Schedule), "ListSchedule"},
      {form.ListPanel(skin::Page::Description), "ListDescription"},
      {form.Pages()[0], "PagePlayer"},
      {form.Pages()[1], "PageSchedule"},
      {form.Pages()[2], "PageDescription"},
      {form.PlayerListPictures()[0], "Image1"},
      {form.PlayerListPictures()[1], "Image2"},
      {form.PlayerListPictures()[2], "Image3"},
      {form.BitmapName(), "edit1"},
      {form.Notebook(), "TabbedNotebook1"},
  };
  // The names are compared by finding the control again and comparing pointers, so a lookup that
  // returned another widget with the right kind but the wrong role would be noticed.
  for (const auto& [control, name] : named) EXPECT_EQ(control, vk::Control<QWidget>(form, name)) << name;
  // The slots 47, 48 and 49 are the three page backgrounds; 50, the next number, is asked too, to
  // see that the range ends there.
  EXPECT_EQ(form.PageBackground(47), vk::Control<vk::TImage>(form, "ImageP"));
  EXPECT_EQ(form.PageBackground(48), vk::Control<vk::TImage>(form, "ImageS"));
  EXPECT_EQ(form.PageBackground(49), vk::Control<vk::TImage>(form, "ImageD"));
  EXPECT_EQ(form.PageBackground(50), nullptr);
}

// The original design's handler names a control's binding carries, "" where none.
struct Bound {
  // Filled by position in NamesOn and in every expected value below, so the order click,
  // double-click, press, move, release must be kept in all of them.
  std::string click, dblClick, down, move, up;
};

// A property that was never set reads as an invalid QVariant, which turns into an empty string. A
// control without a handler therefore gives "" here without a special case.
Bound NamesOn(QWidget* w) {
  auto get = [w](const char* event) { return w->property(event).toString().toStdString(); };
  return {get("OnClick"), get("OnDblClick"), get("OnMouseDown"), get("OnMouseMove"), get("OnMouseUp")};
}

// A named handler must be bound, and a bound event must be named.
void ExpectBoundAsNamed(QWidget* w) {
  // Stays null for a widget that is none of the three kinds, and the assertion then leaves this
  // function only; the calling test goes on with its next control.
  vk::TMouseEvents* events = nullptr;
  if (auto* image = qobject_cast<vk::TImage*>(w)) events = &image->Events();
  if (auto* label = qobject_cast<vk::TLabel*>(w)) events = &label->Events();
  if (auto* panel = qobject_cast<vk::TPanel*>(w)) events = &panel->Events();
  ASSERT_NE(events, nullptr);
  const Bound names = NamesOn(w);
  // Compares presence, not identity: a callable cannot be asked which handler it holds. The names
  // are checked separately by the tests through NamesOn, and this adds that a name does not stand
  // there without a bound event, or the other way round.
  EXPECT_EQ(static_cast<bool>(events->OnClick), !names.click.empty());
  EXPECT_EQ(static_cast<bool>(events->OnDblClick), !names.dblClick.empty());
  EXPECT_EQ(static_cast<bool>(events->OnMouseDown), !names.down.empty());
  EXPECT_EQ(static_cast<bool>(events->OnMouseMove), !names.move.empty());
  EXPECT_EQ(static_cast<bool>(events->OnMouseUp), !names.up.empty());
}

bool operator==(const Bound& a, const Bound& b) {
  return a.click == b.click && a.dblClick == b.dblClick && a.down == b.down && a.move == b.move && a.up == b.up;
}
// Lets a failed EXPECT_EQ print the five names, so that the one that differs can be read from the
// message.
std::ostream& operator<<(std::ostream& os, const Bound& b) {
  return os << "{" << b.click << ", " << b.dblClick << ", " << b.down << ", " << b.move << ", " << b.up << "}";
}

// Copies share the handlers of the lead image, so a press on any page reaches the same code. The
// expected names are built from the lead image's name and never from the copy's own.
TEST_F(MainWindow, EveryCopyOfAnElementIsBoundToItsLeadImagesHandlers) {
  for (const skin::SkinElement& e : skin::Elements) {
    const std::string lead = e.LeadImageName();
    for (QWidget* w : form.PageImages(e)) {
      SCOPED_TRACE(w->objectName().toStdString());
      // Only the label copies on Schedule and Description select on a double-click too.
      const bool labelCopy = e.IsLabel() && w->objectName() != "Image25p";
      // For Image05d the lead image is Image05p, which gives Image05pClick, no double-click,
      // Image05pMouseDown and Image05pMouseMove. For the label copy Image25s the double-click
      // becomes Image25pClick as well. The release is Image05pMouseUp for every element, whatever
      // its lead image.
      const Bound expected{lead + "Click", labelCopy ? lead + "Click" : "", lead + "MouseDown", lead + "MouseMove",
                           "Image05pMouseUp"};
      EXPECT_EQ(NamesOn(w), expected);
      ExpectBoundAsNamed(w);
    }
  }
  // Spot checks of the lead-image naming from the table of elements.
  EXPECT_EQ(NamesOn(Find("Image05d")).click, "Image05pClick");
  // Image26s and Image51d have no copy on the player page, so they are their own lead images and
  // their handlers carry their own names.
  EXPECT_EQ(NamesOn(Find("Image26s")).down, "Image26sMouseDown");
  EXPECT_EQ(NamesOn(Find("Image51d")).move, "Image51dMouseMove");
  EXPECT_EQ(NamesOn(Find("Image25d")).dblClick, "Image25pClick");
}

TEST_F(MainWindow, FixedBitmapsPreviewsAndListsAreBoundToTheirHandlers) {
  // Some controls share handlers on purpose: ListDescription answers with those of ListSchedule,
  // and the three pictures of the player list have one click handler, Image1Click. The last two
  // rows are all empty, to show that a frame which only holds pictures has nothing bound.
  const std::vector<std::pair<const char*, Bound>> rows{
      {"Image01up", {"Image01upClick", "Image01upDblClick", "", "", ""}},
      {"Image01do", {"Image01doClick", "Image01doDblClick", "", "", ""}},
      {"Image01mo", {"Image01moClick", "Image01moDblClick", "", "", ""}},
      {"Image01da", {"Image01daClick", "Image01daDblClick", "", "", ""}},
      {"ListPlayer", {"", "", "ListPlayerMouseDown", "ListPlayerMouseMove", "Image05pMouseUp"}},
      {"ListSchedule", {"", "", "ListScheduleMouseDown", "ListScheduleMouseMove", "Image05pMouseUp"}},
      {"ListDescription", {"", "", "ListScheduleMouseDown", "ListScheduleMouseMove", "Image05pMouseUp"}},
      // The player list's pictures pass a press with Ctrl held on to the list.
      {"Image1", {"Image1Click", "", "ListPlayerMouseDown", "ListPlayerMouseMove", "Image05pMouseUp"}},
      {"Image2", {"Image1Click", "", "ListPlayerMouseDown", "ListPlayerMouseMove", "Image05pMouseUp"}},
      {"Image3", {"Image1Click", "", "ListPlayerMouseDown", "ListPlayerMouseMove", "Image05pMouseUp"}},
      {"Panel1", {"", "", "", "", ""}},
      {"TabControl1", {"", "", "", "", ""}},
  };
  for (const auto& [name, expected] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(NamesOn(Find(name)), expected);
    ExpectBoundAsNamed(Find(name));
  }
  for (const skin::FixedSlot& fixed : skin::FixedSlots) {
    QWidget* w = form.FixedImage(fixed.Slot);
    SCOPED_TRACE(w->objectName().toStdString());
    const std::string control(fixed.Control);
    // A page background also takes the press, moves and release of a rubber band.
    const bool band = fixed.Group == skin::FixedGroup::PageBackground;
    // The names come from the control's own name here, as a fixed bitmap has no copies. The outer
    // parentheses are needed: without them the macro would take the commas inside the braces as
    // separators between its own arguments.
    EXPECT_EQ(NamesOn(w), (band ? Bound{control + "Click", control + "DblClick", control + "MouseDown",
                                        control + "MouseMove", control + "MouseUp"}
                                : Bound{control + "Click", control + "DblClick", "", "", ""}));
    ExpectBoundAsNamed(w);
  }
  const std::vector<std::pair<QWidget*, const char*>> notifies{
      {vk::Control<QPushButton>(form, "Open"), "OpenClick"},
      {vk::Control<QPushButton>(form, "Speichern"), "SpeichernClick"},
      {vk::Control<QPushButton>(form, "About"), "AboutClick"},
      {vk::Control<QCheckBox>(form, "Transparent1"), "Transparent1Click"}};
  // Buttons and the check box are not one of the kinds with TMouseEvents, so only the name they
  // carry is compared.
  for (const auto& [w, handler] : notifies) EXPECT_EQ(w->property("OnClick").toString(), QString(handler));
  for (vk::TSpinEdit* field : {form.Field(editor::TField::grossX), form.Field(editor::TField::grossY),
                               form.Field(editor::TField::PositionX), form.Field(editor::TField::PositionY)}) {
    // The expected name is made from the field's own, so grossX must carry "grossXChange". The
    // next check makes sure that something is bound behind the name.
    EXPECT_EQ(field->property("OnChange").toString(), field->objectName() + "Change");
    EXPECT_TRUE(static_cast<bool>(field->OnChange));
  }
}

// Checks where the focus goes when Tab is really pressed, not the order the window was told,
// because disabled controls and controls that take no focus change the path.
TEST_F(MainWindow, TabWalksTheTopBandInItsOrder) {
  vk::Control<QPushButton>(form, "Speichern")->setEnabled(true);  // a disabled button takes no focus
  form.show();
  // Keyboard focus belongs to the active window only. Without showing and activating it first,
  // focusWidget() would not give the field focused on the next line.
  QApplication::setActiveWindow(&form);
  form.BitmapName()->setFocus();
  // GroupBox1 is in the list although Tab must not stop there: should it ever do so, the result
  // shows its name in the wrong place instead of an unknown control.
  const std::vector<QWidget*> band{
      vk::Control<QGroupBox>(form, "GroupBox2"), vk::Control<QGroupBox>(form, "GroupBox1"),
      vk::Control<QPushButton>(form, "Open"),    vk::Control<QPushButton>(form, "Speichern"),
      form.Field(editor::TField::grossX),        form.Field(editor::TField::grossY),
      form.Field(editor::TField::PositionX),     form.Field(editor::TField::PositionY),
      vk::Control<QPushButton>(form, "About"),   form.Notebook()};
  // The focus may sit on an inner part, such as edit1 inside GroupBox2, so the search accepts any
  // control of the band that contains the focused widget. What lies outside the band is reported
  // as "other:" with its name, which makes a failed comparison readable.
  auto bandControl = [&](QWidget* focus) -> QString {
    for (QWidget* w : band)
      if (w == focus || w->isAncestorOf(focus)) return w->objectName();
    return focus ? "other:" + focus->objectName() : "none";
  };
  QStringList visited{bandControl(QApplication::focusWidget())};
  // Eight presses after the starting point give the nine expected entries. A spin edit must take
  // exactly one press; if one of its inner parts took a stop of its own, its name would appear
  // twice and the rest would shift.
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << bandControl(QApplication::focusWidget());
  }
  // GroupBox1 holds only pictures, so Tab passes it by.
  EXPECT_EQ(visited, QStringList({"GroupBox2", "Open", "Speichern", "grossX", "grossY", "PositionX", "PositionY",
                                  "About", "TabbedNotebook1"}));
}

TEST_F(MainWindow, EveryControlHasAnAccessibleName) {
  // The side panels make their widgets when first shown.
  for (QWidget* panel :
       {static_cast<QWidget*>(form.SidePanels()->Properties()), static_cast<QWidget*>(form.SidePanels()->SkinText()),
        static_cast<QWidget*>(form.SidePanels()->Problems())})
    form.SidePanels()->ShowPanel(panel);
  QList<QWidget*> all = form.findChildren<QWidget*>();
  all.push_back(&form);
  for (QWidget* w : form.AboutDialog()->findChildren<QWidget*>()) all.push_back(w);
  for (QWidget* w : all) {
    if (w->objectName().isEmpty()) continue;
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_FALSE(w->accessibleName().isEmpty());
  }
  const std::vector<std::pair<const char*, const char*>> spoken{{"grossX", "Größe X"},
                                                                {"grossY", "Größe Y"},
                                                                {"PositionX", "Position X"},
                                                                {"PositionY", "Position Y"},
                                                                {"Image29p", "btn_play"},
                                                                {"Image25s", "c_combo_streams"},
                                                                {"ImageP", "Hintergrund Player"},
                                                                {"ImageLeft", "Menü Sicht links"},
                                                                {"Image01da", "Vorschau da"},
                                                                {"Open", "Öffnen"},
                                                                {"PagePlayerView", "Player-Sicht"},
                                                                {"edit1", "Bildname"},
                                                                {"ListSchedule", "Liste Schedule"},
                                                                {"GroupBox5", "Obere Leiste für Text"}};
  for (const auto& [name, text] : spoken) EXPECT_EQ(Find(name)->accessibleName(), QString(text)) << name;
  for (const skin::SkinElement& e : skin::Elements)
    for (QWidget* w : form.PageImages(e)) EXPECT_EQ(w->accessibleName().toStdString(), std::string(e.Section));
}

TEST_F(MainWindow, AtStartUpOnlyOpenInfoTheFieldsAndTheTabsAreActive) {
  // Needed for the visibility test below: before the window is shown, isVisible() is false for
  // everything in it and the set of active controls would stay empty.
  form.show();
  // The named control a widget belongs to (a spin edit's arrows belong to the field).
  auto owner = [&](QWidget* w) {
    // Climbs to the first spin edit or notebook above the widget and stops at the window. The text
    // field inside grossX and its arrows thus all count as "grossX", and the set keeps that name
    // once. A widget with neither above it goes by its own name.
    for (QWidget* p = w; p && p != &form; p = p->parentWidget())
      if (qobject_cast<vk::TSpinEdit*>(p) || qobject_cast<vk::TTabbedNotebook*>(p)) return p->objectName();
    return w->objectName();
  };
  std::set<QString> active;
  for (QWidget* w : form.findChildren<QWidget*>()) {
    // Leaves out hidden controls that do have handlers, such as ImageP and the list panels, and
    // disabled ones such as Speichern: the user can do nothing with them yet.
    if (!w->isVisible() || !w->isEnabled()) continue;
    auto* edit = qobject_cast<QLineEdit*>(w);
    // Reacting means being a button or a tab bar, being a field that can be typed in, or carrying
    // a handler name. The last part catches pictures and panels, which are no input controls to Qt
    // but answer the mouse.
    const bool reacts = qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w) ||
                        (edit && !edit->isReadOnly()) || w->property("OnClick").isValid() ||
                        w->property("OnMouseDown").isValid() || w->property("OnChange").isValid();
    if (reacts) active.insert(owner(w));
  }
  // "Neu" and the list of the skins opened last need no open skin either.
  EXPECT_EQ(active, (std::set<QString>{"Neu", "Open", "OpenRecent", "About", "Einrasten", "grossX", "grossY",
                                       "PositionX", "PositionY", "TabbedNotebook1"}));
  EXPECT_EQ(form.Notebook()->PageIndex(), 0);
  EXPECT_FALSE(form.Document().HasSelection());
}

// The scripted dialogs note each dialog shown and return at once, so two clicks can follow each
// other without anyone closing a window. Both entries must be the same object, which the main
// window owns.
TEST_F(MainWindow, InfoShowsTheOneAboutDialogEachTime) {
  form.show();
  QTest::mouseClick(vk::Control<QPushButton>(form, "About"), Qt::LeftButton);
  QTest::mouseClick(vk::Control<QPushButton>(form, "About"), Qt::LeftButton);
  ASSERT_EQ(dialogs.Shown.size(), 2u);
  EXPECT_EQ(dialogs.Shown[0], form.AboutDialog());
  EXPECT_EQ(dialogs.Shown[1], form.AboutDialog());
  EXPECT_EQ(form.AboutDialog()->parent(), &form);
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(MainWindow, OkAndEnterCloseTheAboutDialogWithOk) {
  TForm2* about = form.AboutDialog();
  EXPECT_FALSE(about->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(about->windowFlags() & Qt::WindowMaximizeButtonHint);
  // Equal limits mean that the dialog cannot be resized.
  EXPECT_EQ(about->minimumSize(), about->maximumSize());
  // The default button is the one that Return and Enter press, on which the second half of the
  // test rests.
  EXPECT_TRUE(about->OKButton->isDefault());
  EXPECT_TRUE(about->Comments->wordWrap());

  about->show();
  QTest::mouseClick(about->OKButton, Qt::LeftButton);
  EXPECT_FALSE(about->isVisible());
  EXPECT_EQ(about->result(), QDialog::Accepted);

  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    // The result of the click, and then of the first key, would still be Accepted and would
    // satisfy the last check by itself. Setting it back first means that only the key just pressed
    // can have brought it about.
    about->setResult(QDialog::Rejected);
    about->show();
    ASSERT_TRUE(about->isVisible());
    // A dialog need not have a focused child, so the key goes to the dialog itself in that case.
    QWidget* target = about->focusWidget() ? about->focusWidget() : about;
    // Key_Return is the main key and Key_Enter the one on the keypad, which arrives with the
    // keypad modifier. QDialog accepts Enter with that modifier, so the test sends what a real
    // keyboard would.
    QTest::keyClick(target, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_FALSE(about->isVisible()) << key;
    EXPECT_EQ(about->result(), QDialog::Accepted) << key;
  }
}

// The window fits the screens authors have: a 1366 x 768 screen with a panel,
// 1920 x 1080 at 150 % (both leave about 1280 x 680). At its smallest and at
// 1280 x 680, every control of the top band is whole, "Elemente" and the status
// bar are inside, and the pages' area scrolls to what it cannot show.
TEST_F(MainWindow, TheSmallestWindowShowsTheTopBandWholeAndFitsTheScreensAuthorsHave) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_LE(form.minimumWidth(), 1280);
  EXPECT_LE(form.minimumHeight(), 680);
  const int notebookTop = form.Notebook()->y();
  for (const QSize size : {form.minimumSize(), QSize(1280, 680)}) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
    form.resize(size);
    QApplication::processEvents();
    ASSERT_EQ(form.size(), size);
    // The design's controls keep their places below the menu bar, measured from its area.
    QWidget* area = form.DesignArea();
    EXPECT_EQ(area->geometry(),
              QRect(0, form.MenuBar()->height(), size.width(), size.height() - form.MenuBar()->height()));
    EXPECT_EQ(form.MenuBar()->geometry(), QRect(0, 0, size.width(), form.MenuBar()->height()));
    const QRect window = area->rect();
    int controls = 0;
    for (QWidget* w : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow() || w->isHidden() || w->y() >= notebookTop) continue;
      SCOPED_TRACE(w->objectName().toStdString());
      ++controls;
      EXPECT_TRUE(window.contains(w->geometry()));
      // A check box as wide as its box and text need, a label's text and a
      // button's text inside them.
      if (qobject_cast<QCheckBox*>(w)) {
        EXPECT_GE(w->width(), w->sizeHint().width());
        EXPECT_GE(w->height(), w->fontMetrics().height());
      } else if (auto* label = qobject_cast<QLabel*>(w)) {
        EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_GE(w->height(), w->fontMetrics().ascent());
      } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8);
      }
    }
    EXPECT_GE(controls, 20) << "the whole top band was looked at";
    EXPECT_TRUE(window.contains(vk::Control<QWidget>(form, "ElementList")->geometry()));
    EXPECT_TRUE(window.contains(form.StatusBar()->geometry()));
    EXPECT_EQ(form.StatusBar()->geometry().bottom(), window.bottom());
    EXPECT_EQ(form.Notebook()->geometry().bottom() + 1, form.StatusBar()->y());
  }

  // At the smallest size, "Player-Sicht" is taller than its area: it scrolls.
  form.resize(form.minimumSize());
  form.Notebook()->SetPageIndex(3);
  QApplication::processEvents();
  QWidget* page = form.Notebook()->Page(3);
  const QRect lowest = vk::Control<QWidget>(form, "Transparent1")->geometry();
  QScrollBar* down = form.Notebook()->PageView(3)->ShownVerticalBar();
  EXPECT_TRUE(down->isVisible());
  EXPECT_GE(down->maximum() + down->pageStep(), lowest.bottom() + 1);
  down->setValue(down->maximum());
  QApplication::processEvents();
  EXPECT_TRUE(form.Notebook()->PageView(3)->SeenPart().contains(lowest)) << page->size().height();
}

TEST_F(MainWindow, TheAboutDialogShowsTheProgramsPicture) {
  const QImage& picture = form.AboutDialog()->ProgramIcon->Picture();
  // Has to stop the test: a null picture has no pixels to read.
  ASSERT_FALSE(picture.isNull());
  // Opaque in the middle, transparent in the rounded corner.
  EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255);
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
}

// The window icon reads its pictures only when asked, and then gives the
// rendered picture at each size a desktop asks for, scaled where none was rendered.
TEST(ProgramIcon, GivesThePictureAtEverySizeAskedFor) {
  const QIcon icon = velkar::ProgramIcon();
  for (int size : {16, 48, 256}) {
    // QImage treats pictures of different formats as unequal even when they look the same, and the
    // format that a pixmap gives back depends on the platform. Converting first leaves only the
    // pixels to compare.
    const QImage shown = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, velkar::RenderedPicture(size)) << size;
  }
  // 40 stands for a size without a rendered picture of its own, so only the size of the result is
  // checked and not its pixels.
  EXPECT_EQ(icon.pixmap(40, 40).size(), QSize(40, 40));
  EXPECT_TRUE(icon.availableSizes().contains(QSize(64, 64)));
}

}  // namespace
