// The main window's controls, their settings and the binding of their events
// to the handlers (editor/window/EditorWindow.h), which edit the document that the
// controls then show.

#include "app/Unit1.h"

#include <QCloseEvent>
#include <QFont>
#include <QMenuBar>
#include <QPalette>
#include <QString>
#include <QToolButton>
#include <algorithm>
#include <tuple>

#include "app/HelpWindow.h"
#include "app/Info.h"
#include "editor/views/StatusBar.h"
#include "editor/window/WindowActions.h"
#include "skin/Geometry.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/PictureMemory.h"

namespace {

// The page images in their order on each page, which is also their drawing
// order, first at the back. The order on "Description" is not the catalogue's:
// the buttons it shares with "Player" further down come early.
const std::array<const char*, 40> PlayerOrder{
    "Image05p", "Image07p", "Image08p", "Image09p", "Image10p", "Image11p", "Image12p", "Image13p",
    "Image14p", "Image15p", "Image16p", "Image17p", "Image18p", "Image19p", "Image20p", "Image21p",
    "Image22p", "Image23p", "Image24p", "Image29p", "Image30p", "Image31p", "Image32p", "Image33p",
    "Image34p", "Image35p", "Image36p", "Image37p", "Image38p", "Image39p", "Image40p", "Image41p",
    "Image42p", "Image43p", "Image44p", "Image45p", "Image46p", "Image47p", "Image48p", "Image50p"};
const std::array<const char*, 20> ScheduleOrder{"Image05s", "Image07s", "Image08s", "Image09s", "Image10s",
                                                "Image11s", "Image12s", "Image13s", "Image17s", "Image18s",
                                                "Image19s", "Image20s", "Image21s", "Image22s", "Image23s",
                                                "Image24s", "Image26s", "Image27s", "Image28s", "Image49s"};
const std::array<const char*, 23> DescriptionOrder{
    "Image05d", "Image07d", "Image08d", "Image09d", "Image10d", "Image30d", "Image46d", "Image47d",
    "Image48d", "Image51d", "Image11d", "Image12d", "Image13d", "Image14d", "Image29d", "Image17d",
    "Image18d", "Image19d", "Image20d", "Image21d", "Image22d", "Image23d", "Image24d"};

// The platform's sans-serif stands in for "MS Sans Serif".
QFont SansSerif(int pixels, bool bold = false) {
  QFont font;
  font.setFamily("Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

template <typename W>
W* Named(W* widget, const char* name, const QString& accessibleName) {
  widget->setObjectName(name);
  widget->setAccessibleName(accessibleName);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font) {
  auto* label = Named(new QLabel(text, parent), name, text);
  label->setFont(font);
  // The classic toolkit's labels draw their text from the top-left corner.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The classic toolkit's label sizes itself to its text. The given sizes fit the old
  // bitmap font; where our sans-serif runs wider, the label grows to the right
  // rather than cut its text.
  geometry.setWidth(std::max(geometry.width(), label->fontMetrics().horizontalAdvance(text)));
  label->setGeometry(geometry);
  return label;
}

vk::TImage* MakeImage(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry, bool hidden) {
  auto* image = Named(new vk::TImage(parent), name, accessibleName);
  image->setGeometry(geometry);
  if (hidden) image->hide();
  return image;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* box = Named(new QGroupBox(caption, parent), name, caption);
  box->setGeometry(geometry);
  return box;
}

// The widget that takes the keyboard focus for a control: the control itself,
// or for a compound control that does not, its focus proxy.
QWidget* FocusTarget(QWidget* control) {
  if (control->focusPolicy() != Qt::NoFocus) return control;
  if (QWidget* proxy = control->focusProxy()) return proxy;
  return control;
}

// Which window routes the toolkit's error box: the newest main window, until
// it goes away.
const TForm1* errorBoxOwner = nullptr;

}  // namespace

TForm1::TForm1(vk::TDialogs& dialogs, QWidget* parent) : editor::TEditorWindow(dialogs, parent) {
  // A skin opened again or another skin decodes into the last one's memory.
  vk::KeepPictureMemory();
  setObjectName("Form1");
  // Its caption comes with the views (editor/views/HistoryViews.*).
  setFont(SansSerif(11));
  // Button face: the palette's window colour, which a QWidget already uses.
  setBackgroundRole(QPalette::Window);
  // The design place and size; on show the window fills the screen's work area.
  setGeometry(199, 174, 800, 567);
  setAcceptDrops(true);  // a dropped skin file opens (app/DropSkin.cpp)

  errorBoxOwner = this;
  vk::SetErrorHandler([this](const QString& message) { Dialogs.ShowError(this, message); });

  CreateTopBand();
  CreateNotebook();
  CreateElementPages();
  CreateListPanels();
  CreatePlayerViewPage();
  BindEvents();
  // The controls show the document from now on: the pages, the top band, the
  // outline of what is selected and the status bar; the pages take the arrow
  // keys, and the player list can be gripped by its pictures.
  ConnectViews();

  // The smallest window shows every control of the top band whole and fits
  // the work area of the screens authors have (a 1366 x 768 screen with a
  // panel, 1920 x 1080 at 150 %: about 1280 x 680); the pages scroll instead.
  setMinimumSize(LeastSize());
  PlaceWorkArea();

  // Tab order of the top band. A control that takes no focus itself passes it
  // to its focus proxy; GroupBox1 holds nothing that takes focus.
  GroupBox2->setFocusProxy(edit1);
  const std::array<QWidget*, 10> order{edit1,     Open,      Speichern, grossX,  grossY,
                                       PositionX, PositionY, About,     Pruefen, TabbedNotebook1->Tabs()};
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    QWidget::setTabOrder(FocusTarget(order[i]), FocusTarget(order[i + 1]));
  // Undo and redo follow "Info" in the row and in the tab order.
  QWidget::setTabOrder(About, Rueckgaengig);
  QWidget::setTabOrder(Rueckgaengig, Wiederholen);
  QWidget::setTabOrder(Wiederholen, FocusTarget(TabbedNotebook1->Tabs()));
}

TForm1::~TForm1() {
  if (errorBoxOwner == this) {
    errorBoxOwner = nullptr;
    vk::SetErrorHandler([](const QString& message) { qWarning("%s", qPrintable(message)); });
  }
}

QSize TForm1::LeastSize() const {
  // Room round the band as at its left edge.
  constexpr int Margin = 8;
  // Enough of a page to work on, and the tabs above it.
  constexpr int LeastPages = 240;
  int right = 0;
  for (QWidget* control : DesignArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!control->isWindow() && control->geometry().bottom() < TabbedNotebook1->y())
      right = std::max(right, control->geometry().right() + 1);
  // The design's area lies below the menu bar.
  const int bar = MenuBar() ? MenuBar()->sizeHint().height() : 0;
  return {right + Margin, bar + TabbedNotebook1->y() + LeastPages + StatusBar()->sizeHint().height()};
}

void TForm1::CreateTopBand() {
  // Made in this order, which is the order Tab visits what the tab order set
  // in the constructor leaves alone.
  CreateBitmapName();
  CreatePreviews();
  CreateFields();
  CreateButtonRow();
}

void TForm1::CreateBitmapName() {
  GroupBox2 = MakeGroupBox(DesignArea(), "GroupBox2", "Bildname", {488, 8, 281, 49});
  edit1 = Named(new QLineEdit(GroupBox2), "edit1", "Bildname");
  edit1->setGeometry(8, 20, 265, 21);
  edit1->setReadOnly(true);
}

void TForm1::CreatePreviews() {
  GroupBox1 = MakeGroupBox(DesignArea(), "GroupBox1", QStringLiteral("Zusätzliche Bilder "), {8, 8, 473, 129});
  GroupBox1->setToolTip(QStringLiteral("Zeigt zusätzliche Bilder an"));

  // The four previews stand left to right: up, do, mo, da.
  const std::array<vk::TPanel**, 4> panels{&Panel1, &Panel2, &Panel3, &Panel4};
  const std::array<vk::TImage**, 4> previews{&Image01up, &Image01do, &Image01mo, &Image01da};
  const std::array<const char*, 4> panelNames{"Panel1", "Panel2", "Panel3", "Panel4"};
  const std::array<const char*, 4> previewNames{"Image01up", "Image01do", "Image01mo", "Image01da"};
  const std::array<QRect, 4> panelPlaces{QRect(12, 14, 109, 99), QRect(123, 14, 110, 99), QRect(235, 14, 110, 99),
                                         QRect(347, 14, 110, 99)};
  for (std::size_t i = 0; i < 4; ++i) {
    const QString state = QString::fromUtf8(skin::StateName(skin::AllStates[i]));
    *panels[i] = Named(new vk::TPanel(GroupBox1, vk::TBevel::bvLowered), panelNames[i], "Rahmen Vorschau " + state);
    (*panels[i])->setGeometry(panelPlaces[i]);
    *previews[i] = MakeImage(*panels[i], previewNames[i], "Vorschau " + state, {2, 2, 107, 96}, true);
  }
}

void TForm1::CreateFields() {
  // Two rows, "Größe" and "Position": a title, then X and Y, each a label and its field.
  struct TAxis {
    QLabel** label;
    const char* labelName;
    vk::TSpinEdit** field;
    const char* fieldName;
    QString spoken;
  };
  struct TRow {
    QLabel** title;
    const char* titleName;
    QString titleText;
    int titleWidth;
    int top;  // of the fields; the labels stand 8 pixels lower
    TAxis x, y;
  };
  const std::array<TRow, 2> rows{{
      {&LaGroese,
       "LaGroese",
       QStringLiteral("Größe"),
       35,
       64,
       {&LaGrosseX, "LaGrosseX", &grossX, "grossX", QStringLiteral("Größe X")},
       {&LaGrosseY, "LaGrosseY", &grossY, "grossY", QStringLiteral("Größe Y")}},
      {&LaPosition,
       "LaPosition",
       QStringLiteral("Position"),
       46,
       104,
       {&LaPositionX, "LaPositionX", &PositionX, "PositionX", QStringLiteral("Position X")},
       {&LaPositionY, "LaPositionY", &PositionY, "PositionY", QStringLiteral("Position Y")}},
  }};
  const QFont bold = SansSerif(11, true);
  for (const TRow& row : rows) {
    *row.title = MakeLabel(DesignArea(), row.titleName, row.titleText, {584, row.top + 8, row.titleWidth, 13}, bold);
    for (const auto& [axis, left, text] :
         {std::tuple{row.x, 640, QStringLiteral("X:")}, std::tuple{row.y, 712, QStringLiteral("Y:")}}) {
      *axis.label = MakeLabel(DesignArea(), axis.labelName, text, {left, row.top + 8, 13, 13}, bold);
      *axis.field = Named(new vk::TSpinEdit(DesignArea()), axis.fieldName, axis.spoken);
    }
  }

  // Sizes are limited to 0..1000 and apply keystroke by keystroke; positions
  // reach as far as a place the window can hold (skin/Geometry.h).
  // A typed size may go beyond 1000 until the field is left, but never beyond
  // what a control can hold.
  for (vk::TSpinEdit* size : {grossX, grossY}) {
    size->SetMinValue(0);
    size->SetMaxValue(1000);
    size->SetEditorEnabled(true);
    size->SetTypedRange(0, skin::MaxControlSize);
  }
  // A typed position applies on Enter or when the field is left, as one step.
  for (vk::TSpinEdit* position : {PositionX, PositionY}) {
    position->SetMinValue(-skin::MaxPlace);
    position->SetMaxValue(skin::MaxPlace);
    position->SetEditorEnabled(true);
    position->SetAppliesOnCommit(true);
    position->SetTypedRange(-skin::MaxPlace, skin::MaxPlace);
  }
  for (const TRow& row : rows)
    for (const TAxis& axis : {row.x, row.y}) (*axis.field)->setGeometry((*axis.label)->x() + 16, row.top, 41, 22);
  for (vk::TSpinEdit* field : {grossX, grossY, PositionX, PositionY}) {
    field->SetValue(0);
    // The focus goes to the field's text, so that is what a screen reader names.
    field->Edit()->setAccessibleName(field->accessibleName());
  }
}

void TForm1::CreateButtonRow() {
  // The buttons of the row stand at one height with one size; a screen reader
  // names each by its text. Those that need an open skin start disabled and
  // are enabled when one opens (editor/window/Bindings.cpp); undo and redo
  // follow the history.
  auto button = [this](const char* name, const QString& text, int left, const QString& tip, bool enabled) {
    auto* made = Named(new QPushButton(text, DesignArea()), name, text);
    made->setGeometry(left, 144, 81, 25);
    if (!tip.isEmpty()) made->setToolTip(tip);
    if (!enabled) made->setEnabled(false);
    return made;
  };
  Open = button("Open", QStringLiteral("Öffnen"), 488, QStringLiteral("Öffnet eine Skin-Datei"), true);
  // Left of "Öffnen", with the row's size and spacing.
  Neu = button("Neu", QStringLiteral("Neu"), 392, QStringLiteral("Legt einen neuen Skin aus der Vorlage an (Strg+N)"),
               true);
  // The small arrow at "Öffnen"'s right edge, in the gap before "Speichern".
  OpenRecent = Named(new QToolButton(DesignArea()), "OpenRecent", QStringLiteral("Zuletzt geöffnet"));
  OpenRecent->setGeometry(569, 144, 14, 25);
  OpenRecent->setArrowType(Qt::DownArrow);
  OpenRecent->setPopupMode(QToolButton::InstantPopup);
  OpenRecent->setToolTip(QStringLiteral("Zuletzt geöffnet"));
  // Right of "Prüfen": the pages as the host shows them.
  Vorschau = button("Vorschau", QStringLiteral("Vorschau"), 1072,
                    QStringLiteral("Zeigt die Seiten, wie das Programm sie zeigt: Maus darüber, gedrückt (F5)"), false);
  Vorschau->setCheckable(true);
  DeaktiviertZeigen = Named(new QCheckBox(QStringLiteral("Deaktiviert zeigen"), DesignArea()), "DeaktiviertZeigen",
                            QStringLiteral("Deaktiviert zeigen"));
  // Above "Vorschau", whose mode it belongs to: beside it the row would be
  // wider than the smallest window.
  const QSize shownDisabled = DeaktiviertZeigen->sizeHint().expandedTo(QSize(0, 17));
  DeaktiviertZeigen->setGeometry(QRect(QPoint(1072, 140 - shownDisabled.height()), shownDisabled));
  DeaktiviertZeigen->setEnabled(false);
  DeaktiviertZeigen->setToolTip(QStringLiteral("In der Vorschau das da-Bild jedes Elements mit vier Bildern zeigen"));
  Speichern =
      button("Speichern", QStringLiteral("Speichern"), 584, QStringLiteral("Speichert Ihren erstellten Skin"), false);
  About = button("About", QStringLiteral("Info"), 688, QString(), true);
  Pruefen = button("Pruefen", QStringLiteral("Prüfen"), 976,
                   QStringLiteral("Prüft den Skin und listet jedes Problem mit seiner Zeile auf"), false);
  // Right of "Info", with the row's size and spacing.
  Rueckgaengig = button("Rueckgaengig", QStringLiteral("Rückgängig"), 784, QString(), false);
  // Snapping while dragging; Alt held turns it off for one drag.
  Einrasten = Named(new QCheckBox(QStringLiteral("Einrasten"), DesignArea()), "Einrasten", QStringLiteral("Einrasten"));
  Einrasten->setGeometry(784, 66, 120, 17);
  Einrasten->setChecked(true);
  Einrasten->setToolTip(
      QStringLiteral("Beim Ziehen an Kanten und Mitten anderer Elemente, der Listen und der Seite "
                     "einrasten (Alt gedrückt: nicht einrasten)"));
  Wiederholen = button("Wiederholen", QStringLiteral("Wiederholen"), 880, QString(), false);
}

void TForm1::CreateNotebook() {
  TabbedNotebook1 = Named(new vk::TTabbedNotebook(DesignArea()), "TabbedNotebook1", "Seiten");
  TabbedNotebook1->setGeometry(0, 176, 997, 526);
  TabbedNotebook1->setFont(SansSerif(11));
  TabbedNotebook1->Tabs()->setAccessibleName("Seiten");
  PagePlayer = Named(TabbedNotebook1->AddPage("Player"), "PagePlayer", "Player");
  PageSchedule = Named(TabbedNotebook1->AddPage("Schedule"), "PageSchedule", "Schedule");
  PageDescription = Named(TabbedNotebook1->AddPage("Description"), "PageDescription", "Description");
  PagePlayerView = Named(TabbedNotebook1->AddPage("Player-Sicht"), "PagePlayerView", "Player-Sicht");
  TabbedNotebook1->SetPageIndex(0);
}

void TForm1::CreateElementPages() {
  struct PageBuild {
    skin::Page page;
    QWidget* parent;
    vk::TImage** background;
    const char* backgroundName;
    const char* const* order;
    std::size_t count;
    vk::TLabel** label;
  };
  const std::array<PageBuild, 3> builds{{
      {skin::Page::Player, PagePlayer, &ImageP, "ImageP", PlayerOrder.data(), PlayerOrder.size(), &Image25p},
      {skin::Page::Schedule, PageSchedule, &ImageS, "ImageS", ScheduleOrder.data(), ScheduleOrder.size(), &Image25s},
      {skin::Page::Description, PageDescription, &ImageD, "ImageD", DescriptionOrder.data(), DescriptionOrder.size(),
       &Image25d},
  }};
  // A later sibling is drawn on top, so creating in drawing order stacks them.
  for (const PageBuild& b : builds) {
    const skin::FixedSlot* slot = skin::FixedSlotByControl(b.backgroundName);
    *b.background = MakeImage(b.parent, b.backgroundName, QString::fromUtf8(slot->Role), {0, 0, 989, 498}, true);
    (*b.background)->SetStretch(false);

    for (std::size_t i = 0; i < b.count; ++i) {
      const skin::SkinElement* element = skin::ElementByImageName(b.order[i]);
      Q_ASSERT(element && element->HasPage(b.page) && !element->IsLabel());
      vk::TImage* image = MakeImage(b.parent, b.order[i], QString::fromUtf8(element->Section), {0, 0, 17, 17}, true);
      image->SetStretch(false);
      pageImages_[static_cast<std::size_t>(element - skin::Elements.data())][static_cast<std::size_t>(b.page)] = image;
    }

    // The label element c_combo_streams stands above the images of its page.
    const skin::SkinElement* combo = skin::ElementByImageName("Image25p");
    const std::string labelName = combo->ImageName(b.page);
    auto* label = new vk::TLabel("Sender", b.parent);
    label->setObjectName(QString::fromUtf8(labelName));
    label->setAccessibleName(QString::fromUtf8(combo->Section));
    label->setGeometry(304, 32, 52, 17);
    label->setFont(SansSerif(13, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->hide();
    *b.label = label;
    pageImages_[static_cast<std::size_t>(combo - skin::Elements.data())][static_cast<std::size_t>(b.page)] = label;
  }
}

void TForm1::CreateListPanels() {
  ListPlayer = Named(new vk::TPanel(PagePlayer), "ListPlayer", "Liste Player");
  ListPlayer->setGeometry(96, 80, 633, 217);
  Image1 = MakeImage(ListPlayer, "Image1", "Liste Player links", {0, 0, 49, 217}, false);
  Image1->SetAlign(vk::TAlign::alLeft);
  Image3 = MakeImage(ListPlayer, "Image3", "Liste Player rechts", {568, 0, 65, 217}, false);
  Image3->SetAlign(vk::TAlign::alRight);
  Image2 = MakeImage(ListPlayer, "Image2", "Liste Player Mitte", {49, 0, 519, 217}, false);
  Image2->SetAlign(vk::TAlign::alClient);
  for (vk::TImage* image : {Image1, Image2, Image3}) image->SetStretch(true);
  ListPlayer->AlignChildren();

  // The two list images of a panel sit in titled boxes and take their picture's size.
  auto listImage = [](QGroupBox* box, const char* name) {
    const skin::FixedSlot* slot = skin::FixedSlotByControl(name);
    auto* image = MakeImage(box, name, QString::fromUtf8(slot->Role), {8, 16, 113, 65}, false);
    image->SetAutoSize(true);
    image->setGeometry(8, 16, 113, 65);
    return image;
  };
  ListSchedule = Named(new vk::TPanel(PageSchedule), "ListSchedule", "Liste Schedule");
  ListSchedule->setGeometry(48, 64, 233, 209);
  GroupBox3 = MakeGroupBox(ListSchedule, "GroupBox3", "Obere Leiste", {8, 8, 177, 89});
  Listheader2 = listImage(GroupBox3, "Listheader2");
  GroupBox4 = MakeGroupBox(ListSchedule, "GroupBox4", "Gekachelter Hintergrund", {8, 104, 177, 89});
  List2 = listImage(GroupBox4, "List2");

  ListDescription = Named(new vk::TPanel(PageDescription), "ListDescription", "Liste Description");
  ListDescription->setGeometry(192, 96, 265, 209);
  GroupBox5 = MakeGroupBox(ListDescription, "GroupBox5", QStringLiteral("Obere Leiste für Text"), {8, 16, 177, 89});
  Listheader3h = listImage(GroupBox5, "Listheader3h");
  GroupBox6 = MakeGroupBox(ListDescription, "GroupBox6", "Gekachelter Hintergrund 2", {8, 112, 177, 89});
  List3h = listImage(GroupBox6, "List3h");

  for (vk::TPanel* panel : {ListPlayer, ListSchedule, ListDescription}) panel->hide();
}

void TForm1::CreatePlayerViewPage() {
  QWidget* page = PagePlayerView;
  const QFont labelFont = SansSerif(13, true);
  LabelGray = MakeLabel(page, "LabelGray", QStringLiteral("Menü Sicht"), {32, 22, 76, 16}, labelFont);
  LabelGreen = MakeLabel(page, "LabelGreen", QStringLiteral("Qualitets Sicht: grün"), {344, 22, 138, 16}, labelFont);
  LabelYellow = MakeLabel(page, "LabelYellow", "Qualitets Sicht: gelb", {32, 224, 139, 16}, labelFont);
  LabelRed = MakeLabel(page, "LabelRed", "Qualitets Sicht: rot", {344, 224, 126, 16}, labelFont);
  LabelStream = MakeLabel(page, "LabelStream", "Stream Bild", {664, 24, 81, 16}, labelFont);
  LabelCurpos = MakeLabel(page, "LabelCurpos", "Curpos Bild", {664, 224, 81, 16}, labelFont);

  // Tab controls without tabs served as frames; a sunken panel looks the same.
  auto frame = [page](const char* name, const QString& accessibleName, QRect geometry) {
    auto* panel = Named(new vk::TPanel(page, vk::TBevel::bvLowered), name, accessibleName);
    panel->setGeometry(geometry);
    return panel;
  };
  auto fixedImage = [](QWidget* parent, const char* name, QRect geometry) {
    const skin::FixedSlot* slot = skin::FixedSlotByControl(name);
    return MakeImage(parent, name, QString::fromUtf8(slot->Role), geometry, true);
  };
  // A bar of three: the start aligned left, the middle free, the end aligned
  // right; all stretched.
  auto bar = [&](vk::TPanel* panel, const char* start, const char* middle, const char* end, vk::TImage*& startImage,
                 vk::TImage*& middleImage, vk::TImage*& endImage) {
    startImage = fixedImage(panel, start, {0, 0, 61, panel->height()});
    startImage->SetAlign(vk::TAlign::alLeft);
    middleImage = fixedImage(panel, middle, {72, 6, 152, 159});
    endImage = fixedImage(panel, end, {panel->width() - 69, 0, 69, panel->height()});
    endImage->SetAlign(vk::TAlign::alRight);
    for (vk::TImage* image : {startImage, middleImage, endImage}) image->SetStretch(true);
    panel->AlignChildren();
  };

  TabControl1 = frame("TabControl1", QStringLiteral("Menü Sicht"), {24, 40, 305, 169});
  bar(TabControl1, "ImageLeft", "ImageCenter", "ImageRight", ImageLeft, ImageCenter, ImageRight);
  TabControl2 = frame("TabControl2", QStringLiteral("Qualitets Sicht: grün"), {344, 40, 305, 169});
  bar(TabControl2, "Imagevldstart", "Imagevldmiddle", "Imagevldend", Imagevldstart, Imagevldmiddle, Imagevldend);
  TabControl3 = frame("TabControl3", "Qualitets Sicht: gelb", {24, 243, 305, 169});
  bar(TabControl3, "Imagepartvldstart", "Imagepartvldmiddle", "Imagepartvldend", Imagepartvldstart, Imagepartvldmiddle,
      Imagepartvldend);
  TabControl4 = frame("TabControl4", "Qualitets Sicht: rot", {344, 242, 305, 169});
  bar(TabControl4, "Imageinvldstart", "Imageinvldmiddle", "Imageinvldend", Imageinvldstart, Imageinvldmiddle,
      Imageinvldend);

  TabControl6 = frame("TabControl6", "Stream Bild", {664, 40, 161, 169});
  ImageStream = fixedImage(TabControl6, "ImageStream", {0, 0, 161, 169});
  ImageStream->SetAlign(vk::TAlign::alClient);
  ImageStream->SetStretch(true);
  TabControl6->AlignChildren();
  TabControl7 = frame("TabControl7", "Curpos Bild", {664, 240, 105, 169});
  ImageCurpos = fixedImage(TabControl7, "ImageCurpos", {0, 0, 105, 169});
  ImageCurpos->SetAlign(vk::TAlign::alClient);
  ImageCurpos->SetStretch(false);
  TabControl7->AlignChildren();

  Transparent1 = Named(new QCheckBox("Transparent ", page), "Transparent1", "Transparent");
  Transparent1->setGeometry(664, 416, 97, 17);
  Transparent1->setFont(SansSerif(11, true));
  Transparent1->setChecked(false);
  Transparent1->setEnabled(false);
}

void TForm1::BindEvents() {
  // Every control but "Info" is bound by its family (editor/window/Bindings.cpp).
  BindControls();
  BindClick(About, "AboutClick", [this](QWidget* sender) { AboutClick(sender); });
  // The help menu's commands live here, with the about dialog.
  Actions().Bind(editor::TCommand::About, {[this] { AboutClick(About); }, {}, {}});
  Actions().Bind(editor::TCommand::Manual, {[this] { velkar::ShowHelp(this); }, {}, {}});
  Actions().Bind(editor::TCommand::Shortcuts, {[this] { velkar::ShowShortcuts(this); }, {}, {}});
}

// ---- About ----

TForm2* TForm1::AboutDialog() {
  if (!Form2) Form2 = new TForm2(this);
  return Form2;
}

void TForm1::AboutClick(QWidget*) {
  // One about dialog for the whole run, made on the first "Info".
  Dialogs.ShowModal(AboutDialog());
}
