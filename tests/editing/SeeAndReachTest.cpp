// Seeing and reaching the selection: the outline round it on every page, the
// arrow keys of a focused page, the status bar, and the player list gripped by
// its pictures with Ctrl held.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <QStatusBar>
#include <ostream>

#include "EditingFixture.h"
#include "editor/document/DocumentCommands.h"
#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "skin/Catalogue.h"
#include "tests/support/PagePictures.h"
#include "toolkit/FindControl.h"

using skin::Page;

namespace {

class SeeAndReach : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    QApplication::setActiveWindow(form.get());
  }
  vk::TOutline* Outline(Page page) const { return form->Outline()->OnPage(static_cast<int>(page)); }
  // What each page's outline frames, in page coordinates (empty: nothing).
  std::vector<QRect> Framed() const {
    std::vector<QRect> out;
    for (Page page : skin::AllPages) out.push_back(Outline(page)->Framed());
    return out;
  }
  QWidget* PageWidget(Page page) const { return form->Notebook()->Page(static_cast<int>(page)); }
  // Presses a key on whatever has the keyboard focus, as a user's key does.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }
  QString StatusText() const { return form->StatusBar()->SelectionLabel()->text(); }
  // The colour the window shows at a point of a page, the page in front.
  QRgb Shown(Page page, QPoint onPage) {
    ShowPage(static_cast<int>(page));
    const QImage shot = form->grab().toImage();
    return shot.pixel(PageWidget(page)->mapTo(form.get(), onPage));
  }
};

bool IsFrameColour(QRgb c) { return c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255); }

}  // namespace

// ---- Outline ----

TEST_F(SeeAndReach, OutlineFramesEveryCopyAndFollowsDragsAndFields) {
  EXPECT_EQ(Framed(), std::vector<QRect>(3)) << "nothing selected, nothing framed";
  Click(Image(5, Page::Player));
  const QRect home = Geometry(5, Page::Player);
  EXPECT_EQ(Framed(), std::vector<QRect>(3, home));

  Drag(Image(5, Page::Description), {3, 3}, {40, 25});
  EXPECT_EQ(Framed(), std::vector<QRect>(3, home.translated(40, 25)));

  form->Field(editor::TField::grossX)->SetValue(77);
  form->Field(editor::TField::PositionY)->SetValue(300);
  const QRect changed(home.x() + 40, 300, 77, home.height());
  EXPECT_EQ(Framed(), std::vector<QRect>(3, changed));

  // A geometry written from elsewhere (as an undo does) is followed as well.
  form->Document().SetThingRect(Element(5).Index, QRect(20, 30, 5, 6));
  EXPECT_EQ(Framed(), std::vector<QRect>(3, QRect(20, 30, 5, 6)));

  // An element with one copy is framed on its page only.
  Click(Image(26, Page::Schedule));
  EXPECT_EQ(Framed(), (std::vector<QRect>{QRect(), Geometry(26, Page::Schedule), QRect()}));

  // A click on a bar piece clears the selection, and with it the outline.
  Click(vk::Control<vk::TImage>(*form, "ImageLeft"));
  EXPECT_EQ(Framed(), std::vector<QRect>(3));
  for (Page page : skin::AllPages) EXPECT_FALSE(Outline(page)->isVisible());
}

TEST_F(SeeAndReach, OutlineFramesListsAndBackgrounds) {
  Drag(form->ListPanel(skin::Page::Schedule), {200, 100}, {0, 0});
  EXPECT_EQ(Framed(), (std::vector<QRect>{QRect(), form->ListPanel(skin::Page::Schedule)->geometry(),
                                          form->ListPanel(skin::Page::Description)->geometry()}));
  Drag(form->ListPanel(skin::Page::Player), {form->ListPanel(skin::Page::Player)->width() / 2, 0}, {5, 5});
  EXPECT_EQ(Framed(), (std::vector<QRect>{form->ListPanel(skin::Page::Player)->geometry(), QRect(), QRect()}));
  Click(vk::Control<vk::TImage>(*form, "ImageS"), {630, 450});
  EXPECT_EQ(Framed(), (std::vector<QRect>{QRect(), vk::Control<vk::TImage>(*form, "ImageS")->geometry(), QRect()}));
}

TEST_F(SeeAndReach, OutlineIsDrawnAboveTheListAndTakesNoPresses) {
  // Element 5 dragged onto the player list: the list covers it, the outline does not.
  Click(Image(5, Page::Player));
  const QRect list = form->ListPanel(skin::Page::Player)->geometry();
  const QPoint by = list.center() - Geometry(5, Page::Player).center();
  Drag(Image(5, Page::Player), {2, 2}, by);
  const QRect framed = Outline(Page::Player)->Framed();
  ASSERT_TRUE(list.contains(framed));
  EXPECT_TRUE(Outline(Page::Player)->isVisible());
  EXPECT_EQ(PageWidget(Page::Player)->childAt(framed.center()), vk::Control<vk::TImage>(*form, "Image2"))
      << "the element lies under the list";
  // Every pixel of the frame, one outside the element, shows the frame's colours.
  const QRect line = framed.adjusted(-1, -1, 1, 1);
  for (int x = line.left(); x <= line.right(); ++x)
    for (int y : {line.top(), line.bottom()}) EXPECT_TRUE(IsFrameColour(Shown(Page::Player, {x, y}))) << x << "," << y;

  // The frame around an element on the bare page lets a press through to the page background.
  Click(Image(7, Page::Player));
  const QPoint onFrame = Geometry(7, Page::Player).topLeft() - QPoint(1, 1);
  EXPECT_TRUE(IsFrameColour(Shown(Page::Player, onFrame)));
  Click(vk::Control<vk::TImage>(*form, "ImageP"), onFrame);
  EXPECT_EQ(form->Document().Selected(), skin::SelPlayerBackground);
}

// ---- Keyboard ----

TEST_F(SeeAndReach, PressOnAnElementFocusesItsPageNotAField) {
  form->Field(editor::TField::grossX)->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form->Field(editor::TField::grossX)->Edit());
  Click(Image(9, Page::Player));
  EXPECT_EQ(QApplication::focusWidget(), PageWidget(Page::Player));
  const QRect before = Geometry(9, Page::Player);
  Key(Qt::Key_Down);
  EXPECT_EQ(Geometry(9, Page::Player), before.translated(0, 1)) << "Down moves down, through the page";

  // A press on a list panel focuses its page too, and Tab goes on in the window's order.
  Drag(form->ListPanel(skin::Page::Schedule), {200, 100}, {0, 0});
  EXPECT_EQ(QApplication::focusWidget(), PageWidget(Page::Schedule));
  Key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->BitmapName());
}

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QRect change;  // added to left, top, width, height
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class PageKey : public SeeAndReach, public ::testing::WithParamInterface<KeyCase> {
 protected:
  static QRect Apply(QRect r, QRect change) {
    return {r.x() + change.x(), r.y() + change.y(), r.width() + change.width(), r.height() + change.height()};
  }
};

TEST_P(PageKey, StepsAnElementAndEachListThroughTheFields) {
  const KeyCase& c = GetParam();
  // An element with copies on all three pages, pressed on a copy that is not the lead.
  Click(Image(5, Page::Schedule));
  const QRect element = Geometry(5, Page::Player);
  Key(c.key, c.modifiers);
  const QRect moved = Apply(element, c.change);
  for (const QRect& copy : Copies(5)) EXPECT_EQ(copy, moved);
  EXPECT_EQ(Fields(), moved);
  EXPECT_EQ(StatusText(), QStringLiteral("btn_schedule — %1 × %2 bei %3, %4")
                              .arg(moved.width())
                              .arg(moved.height())
                              .arg(moved.x())
                              .arg(moved.y()));

  // The player list: a press selects it without filling the fields; the key
  // still starts from the list's own place and size, and moves it alone.
  Click(Image(16, Page::Player));  // the fields show another thing
  const QRect player = form->ListPanel(skin::Page::Player)->geometry();
  const QRect schedule = form->ListPanel(skin::Page::Schedule)->geometry();
  QTest::mousePress(Window(), Qt::LeftButton, {}, At(form->ListPanel(skin::Page::Player), {50, 0}));
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, At(form->ListPanel(skin::Page::Player), {50, 0}));
  Key(c.key, c.modifiers);
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->geometry(), Apply(player, c.change));
  EXPECT_EQ(Fields(), Apply(player, c.change));
  EXPECT_EQ(form->ListPanel(skin::Page::Schedule)->geometry(), schedule);

  // The schedule lists: both resize, and all three lists move.
  ShowPage(2);
  QTest::mousePress(Window(), Qt::LeftButton, {}, At(form->ListPanel(skin::Page::Description), {200, 100}));
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, At(form->ListPanel(skin::Page::Description), {200, 100}));
  Key(c.key, c.modifiers);
  const QRect lists = Apply(schedule, c.change);
  EXPECT_EQ(form->ListPanel(skin::Page::Schedule)->geometry(), lists);
  EXPECT_EQ(form->ListPanel(skin::Page::Description)->geometry(), lists);
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->pos(), lists.topLeft());
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->size(), Apply(player, c.change).size())
      << "the player list keeps its own size";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageKey,
    ::testing::Values(KeyCase{"Right", Qt::Key_Right, {}, {1, 0, 0, 0}},
                      KeyCase{"Left", Qt::Key_Left, {}, {-1, 0, 0, 0}},
                      KeyCase{"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, {0, 10, 0, 0}},
                      KeyCase{"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, {0, -10, 0, 0}},
                      KeyCase{"AltRight", Qt::Key_Right, Qt::AltModifier, {0, 0, 1, 0}},
                      KeyCase{"AltUp", Qt::Key_Up, Qt::AltModifier, {0, 0, 0, -1}},
                      KeyCase{"ShiftAltLeft", Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier, {0, 0, -10, 0}},
                      KeyCase{"ShiftAltDown", Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier, {0, 0, 0, 10}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(SeeAndReach, KeysKeepTheFieldsLimitsAndMoveNothingWithoutSelection) {
  Click(Image(9, Page::Player));
  form->Field(editor::TField::grossX)->SetValue(4);
  Key(Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(Geometry(9, Page::Player).width(), 0) << "a width stops at 0";
  form->Field(editor::TField::grossY)->SetValue(995);
  Key(Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(Geometry(9, Page::Player).height(), 1000) << "a height stops at 1000";
  form->Field(editor::TField::PositionX)->SetValue(3);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Geometry(9, Page::Player).x(), -7) << "a place has no limit";

  // A background has no place of its own: only its size steps.
  Click(vk::Control<vk::TImage>(*form, "ImageP"), {630, 450});
  Key(Qt::Key_Right);
  EXPECT_EQ(vk::Control<vk::TImage>(*form, "ImageP")->geometry(), QRect(0, 0, 640, 460));
  Key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(vk::Control<vk::TImage>(*form, "ImageP")->geometry(), QRect(0, 0, 641, 460));

  // Nothing selected: the keys move nothing, and no field changes.
  Click(vk::Control<vk::TImage>(*form, "ImageLeft"));
  ShowPage(0);
  PageWidget(Page::Player)->setFocus();
  const auto before = Copies(9);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(Copies(9), before);
  EXPECT_EQ(Fields(), QRect());
}

TEST_F(SeeAndReach, AnElementHiddenUnderAListIsMovedOutByKeys) {
  Click(Image(9, Page::Player));
  const QRect list = form->ListPanel(skin::Page::Player)->geometry();
  Drag(Image(9, Page::Player), {2, 2}, list.center() - Geometry(9, Page::Player).center());
  QWidget* page = PageWidget(Page::Player);
  ASSERT_NE(page->childAt(Geometry(9, Page::Player).center()), Image(9, Page::Player));

  while (Geometry(9, Page::Player).top() <= list.bottom()) Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(page->childAt(Geometry(9, Page::Player).center()), Image(9, Page::Player));
  for (const QRect& copy : Copies(9)) EXPECT_EQ(copy, Geometry(9, Page::Player));
}

// ---- Escape ----

TEST_F(SeeAndReach, EscapeLetsThePreviewsAndBildnameGoToo) {
  Click(Image(16, Page::Player));
  const std::array<skin::State, 3> shown{skin::State::Up, skin::State::Do, skin::State::Mo};
  for (skin::State state : shown) ASSERT_FALSE(form->Preview(state)->Picture().isNull());
  ASSERT_FALSE(form->BitmapName()->text().isEmpty());

  Key(Qt::Key_Escape);
  EXPECT_FALSE(form->Document().HasSelection());
  EXPECT_EQ(Framed(), std::vector<QRect>(3));
  for (skin::State state : skin::AllStates) {
    EXPECT_TRUE(form->Preview(state)->Picture().isNull()) << skin::StateName(state);
    EXPECT_TRUE(form->Preview(state)->PictureFile().isEmpty()) << skin::StateName(state);
  }
  EXPECT_EQ(form->BitmapName()->text(), QString());
  EXPECT_EQ(Fields(), QRect());

  // The same element selected again shows its pictures again.
  Click(Image(16, Page::Player));
  EXPECT_EQ(form->Preview(skin::State::Up)->Picture().pixel(0, 0), MarkOf(16, 0));
  EXPECT_FALSE(form->BitmapName()->text().isEmpty());
}

// ---- Status bar ----

TEST_F(SeeAndReach, StatusBarNamesEachKindOfSelection) {
  QLabel* label = form->StatusBar()->SelectionLabel();
  EXPECT_EQ(label->text(), "Nichts ausgewählt");
  auto geometry = [](const QWidget* w) {
    return QStringLiteral(" — %1 × %2 bei %3, %4").arg(w->width()).arg(w->height()).arg(w->x()).arg(w->y());
  };

  Click(Image(9, Page::Description));
  EXPECT_EQ(label->text(), "btn_exit" + geometry(Image(9, Page::Player)));
  form->Field(editor::TField::PositionX)->SetValue(856);
  EXPECT_EQ(label->text(), "btn_exit" + geometry(Image(9, Page::Player))) << "follows a field change";
  EXPECT_TRUE(label->text().contains("bei 856, "));

  Click(Image(25, Page::Schedule));
  EXPECT_EQ(label->text(), "c_combo_streams" + geometry(Image(25, Page::Player)));
  Drag(form->ListPanel(skin::Page::Player), {form->ListPanel(skin::Page::Player)->width() / 2, 0}, {10, 0});
  EXPECT_EQ(label->text(), "Player-Liste" + geometry(form->ListPanel(skin::Page::Player))) << "follows the drag";
  Drag(form->ListPanel(skin::Page::Description), {200, 100}, {0, 0});
  EXPECT_EQ(label->text(), "Schedule-/Description-Liste" + geometry(form->ListPanel(skin::Page::Schedule)));
  Click(vk::Control<vk::TImage>(*form, "ImageD"), {630, 450});
  EXPECT_EQ(label->text(), "Hintergrund Description" + geometry(vk::Control<vk::TImage>(*form, "ImageD")));
  Click(vk::Control<vk::TImage>(*form, "List2"));
  EXPECT_EQ(label->text(), "Nichts ausgewählt");
  EXPECT_EQ(label->accessibleName(), label->text());
}

TEST_F(SeeAndReach, StatusBarShowsThePointerOnAPageAndLiesBelowTheNotebook) {
  QLabel* pointer = form->StatusBar()->PointerLabel();
  ShowPage(1);
  QTest::mouseMove(Window(), At(PageWidget(Page::Schedule), {123, 45}));
  EXPECT_EQ(pointer->text(), "Maus bei 123, 45");
  // Over an element and over a list panel the place is still the page's.
  QTest::mouseMove(Window(), At(form->ListPanel(skin::Page::Schedule), {7, 9}));
  const QPoint list = form->ListPanel(skin::Page::Schedule)->pos() + QPoint(7, 9);
  EXPECT_EQ(pointer->text(), QStringLiteral("Maus bei %1, %2").arg(list.x()).arg(list.y()));
  EXPECT_EQ(pointer->accessibleName(), pointer->text());
  // Off the pages it says nothing.
  QTest::mouseMove(Window(), At(vk::Control<QPushButton>(*form, "Open"), {5, 5}));
  EXPECT_EQ(pointer->text(), "");
  EXPECT_FALSE(pointer->accessibleName().isEmpty());

  for (const QSize size : {QSize(1100, 800), QSize(800, 567)}) {
    // The design size is below the smallest window: the window stays whole,
    // the pages' area shrinks and the bar stays at the bottom.
    form->resize(size);
    QApplication::processEvents();
    const QRect notebook = form->Notebook()->geometry();
    const QRect bar = form->StatusBar()->geometry();
    // In the area below the menu bar, where the design's controls stand.
    EXPECT_EQ(bar.bottom(), form->DesignArea()->height() - 1);
    EXPECT_EQ(form->DesignArea()->geometry().bottom(), form->height() - 1);
    EXPECT_EQ(bar.width(), form->width());
    EXPECT_EQ(bar.top(), notebook.bottom() + 1) << "the pages' area reaches down to the bar";
  }
}

TEST_F(SeeAndReach, StatusTextsLookAsTheirLineDrawnWhole) {
  // The bar sets a text's words side by side, each shaped once: what it shows
  // must be the line drawn whole, right-to-left words and a text cut with "…" included.
  const QString cases[] = {
      QStringLiteral("btn_schedule — 84 × 24 bei 103, 100"),
      QStringLiteral("Maus bei -8, 1017"),
      QStringLiteral("3 Elemente  ausgewählt — 97 × 41 bei 7, 7 "),
      QStringLiteral("Bild שלום עולם bei 5, 6"),
      QStringLiteral("Hintergrund Player — ") + QString(300, QLatin1Char('W')),
  };
  const auto check = [](QLabel* label, const QString& text) {
    {
      label->setText(text);
      const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
      QImage whole(shown.size(), QImage::Format_RGB32);
      whole.fill(label->palette().color(label->backgroundRole()));
      {
        QPainter painter(&whole);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(label->foregroundRole()));
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), label->font());
        if (line.size().width() > room.width()) line.setText(metrics.elidedText(text, Qt::ElideRight, room.width()));
        painter.drawStaticText(QPoint(room.left(), room.top() + (room.height() - metrics.height()) / 2), line);
      }
      EXPECT_TRUE(shown == whole) << label->objectName().toStdString() << ": " << text.toStdString();
    }
  };
  for (QLabel* label : {form->StatusBar()->SelectionLabel(), form->StatusBar()->PointerLabel()}) {
    for (const QString& text : cases) check(label, text);
    // In another font, the words laid out in the one before are not taken over.
    check(label, cases[0]);
    QFont larger = label->font();
    if (larger.pixelSize() > 0)
      larger.setPixelSize(larger.pixelSize() + 2);
    else
      larger.setPointSizeF(larger.pointSizeF() + 2);
    label->setFont(larger);
    check(label, cases[0]);
    check(label, cases[1]);
  }
}

// A drag step repaints only the words of the status texts that changed: the
// bar on screen must be the bar drawn anew after every step, as places gain
// and lose digits, a minus sign, and the pointer's text goes and comes.
TEST_F(SeeAndReach, EachStepLeavesTheStatusTextsAsDrawnAnew) {
  QWidget* page = PageWidget(Page::Player);
  QWidget* bar = form->StatusBar();
  const QPoint corner = bar->mapTo(form.get(), QPoint(0, 0));
  const auto same = [&](const char* what) {
    QApplication::processEvents();
    const QImage shown = testing_support::Rgb(
        form->screen()->grabWindow(form->winId(), corner.x(), corner.y(), bar->width(), bar->height()).toImage());
    const QImage anew = testing_support::Rgb(form->grab(QRect(corner, bar->size())).toImage());
    EXPECT_TRUE(shown == anew) << what;
  };
  for (const QPoint at : {QPoint(5, 6), QPoint(123, 45), QPoint(99, 100), QPoint(98, 100), QPoint(7, 217)}) {
    QTest::mouseMove(Window(), At(page, at));
    same("the pointer over the page");
  }
  QTest::mouseMove(Window(), At(vk::Control<QPushButton>(*form, "Open"), {5, 5}));
  same("the pointer off the page");
  QWidget* image = Image(5, Page::Player);
  const QPoint grip = At(image, {3, 3});
  QTest::mousePress(Window(), Qt::LeftButton, {}, grip);
  // A place that grows a digit, loses one and goes below zero.
  const QPoint home = image->pos();
  for (const QPoint way : {QPoint(4, 0), QPoint(4, 3), QPoint(-home.x() + 95, 0), QPoint(-home.x() + 101, -2),
                           QPoint(-home.x() - 3, 5), QPoint(0, 0)}) {
    QTest::mouseMove(Window(), grip + way);
    same("a drag step");
  }
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, grip);
}

// ---- The player list gripped by its pictures ----

TEST_F(SeeAndReach, CtrlPressOnTheListsPicturesDragsThePlayerList) {
  const QRect before = form->ListPanel(skin::Page::Player)->geometry();
  const QPoint start = Centre(vk::Control<vk::TImage>(*form, "Image2"));
  QTest::mousePress(Window(), Qt::LeftButton, Qt::ControlModifier, start);
  QTest::mouseMove(Window(), start + QPoint(15, 10));
  QTest::mouseMove(Window(), start + QPoint(30, 20));
  QTest::mouseRelease(Window(), Qt::LeftButton, Qt::ControlModifier, start + QPoint(30, 20));
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->geometry(), before.translated(30, 20));
  EXPECT_EQ(Fields(), before.translated(30, 20));
  EXPECT_EQ(form->Document().Selected(), skin::SelPlayerList);
  EXPECT_FALSE(form->IsDragging());

  // On an end piece as well; the other lists stay. Without Ctrl nothing moves,
  // and the right button, like on every thing, selects without dragging.
  const QRect schedule = form->ListPanel(skin::Page::Schedule)->geometry();
  Drag(vk::Control<vk::TImage>(*form, "Image3"), {3, 3}, {-20, 5});  // without Ctrl: nothing
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->geometry(), before.translated(30, 20));
  const QPoint end = Centre(vk::Control<vk::TImage>(*form, "Image3"));
  for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
    QTest::mousePress(Window(), button, Qt::ControlModifier, end);
    QTest::mouseMove(Window(), end + QPoint(-20, 5));
    QTest::mouseRelease(Window(), button, Qt::ControlModifier, end + QPoint(-20, 5));
    EXPECT_EQ(form->Document().Selected(), skin::SelPlayerList);
  }
  EXPECT_EQ(form->ListPanel(skin::Page::Player)->geometry(), before.translated(10, 25));
  EXPECT_EQ(form->ListPanel(skin::Page::Schedule)->geometry(), schedule);
}

// ---- Keys and saving ----

#ifdef VELKAR_HAVE_DEMO_SKIN

#include <QFile>

#include "DemoSkin.h"

TEST(SeeAndReachSave, KeyStepsAreSaved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString error;
  ASSERT_TRUE(demo::WriteDemoSkin(dir.path() + "/skin", {}, &error)) << error.toStdString();
  ScriptedDialogs dialogs;
  TForm1 form(dialogs);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QApplication::setActiveWindow(&form);
  dialogs.Skins.push_back(dir.path() + "/skin/" + demo::DemoSkinFileName);
  form.OpenClick(vk::Control<QPushButton>(form, "Open"));
  ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();

  const skin::SkinElement& exit = *skin::ElementByIndex(4);  // btn_exit
  QWidget* lead = form.LeadImage(exit);
  QTest::mouseClick(lead, Qt::LeftButton, {}, {2, 2});
  const QRect before = lead->geometry();
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);

  dialogs.Saves.push_back(dir.path() + "/saved.zrk");
  form.SpeichernClick(vk::Control<QPushButton>(form, "Speichern"));
  ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
  const QString saved = dir.path() + "/saved.zrk";
  EXPECT_EQ(SavedValue(saved, "btn_exit", "position"),
            QStringLiteral("%1,%2, 0, 0").arg(before.x() + 3).arg(before.y() - 10));
  EXPECT_EQ(SavedValue(saved, "btn_exit", "size"),
            QStringLiteral("%1,%2").arg(before.width() - 10).arg(before.height() + 1));
}

#endif

// ---- Keys and the history ----

TEST_F(SeeAndReach, RepeatedKeyNudgesInOneDirectionAreOneUndoStep) {
  Click(Image(9, Page::Player));
  const std::vector<QRect> before = Copies(9);
  const int steps = form->Document().UndoStack().count();
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(Geometry(9, Page::Player), before[0].translated(4, 0));
  EXPECT_EQ(form->Document().UndoStack().count(), steps + 1);
  // Another field is another step.
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(form->Document().UndoStack().count(), steps + 2);

  form->Document().UndoStack().undo();
  form->Document().UndoStack().undo();
  EXPECT_EQ(Copies(9), before);
  form->Document().UndoStack().redo();
  for (const QRect& copy : Copies(9)) EXPECT_EQ(copy, before[0].translated(4, 0));
}
