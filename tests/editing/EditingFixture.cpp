#include "EditingFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QWindow>

#include "editor/files/LoadSkin.h"
#include "skin/Catalogue.h"
#include "skin/Cp1252.h"
#include "toolkit/FindControl.h"

// The first match wins. A line "a=b=c" gives key a and value "b=c", since only the first '='
// divides it.
QString SavedValue(const QString& file, const QString& section, const QString& key) {
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  QString current;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QString line = skin::FromCp1252(raw.toStdString()).trimmed();
    const qsizetype eq = line.indexOf('=');
    if (line.startsWith('['))
      current = line.mid(1, line.indexOf(']') - 1);
    else if (eq > 0 && current.compare(section, Qt::CaseInsensitive) == 0 &&
             line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed();
  }
  return {};
}

// Element 16's da gives (64, 190, 90). The blue of 90 against 30 keeps element marks apart from
// those of fixed slots.
QRgb MarkOf(int number, int state) { return qRgb(number * 4, 40 + state * 50, 90); }
QRgb MarkOfFixed(int slot) { return qRgb(200, slot * 10, 30); }

// Ten elements to a row, starting at number 5: number 16 has i = 11 and lands at (70, 55).
QPoint EditingTest::HomeOf(int number) {
  const int i = number - 5;
  return {10 + (i % 10) * 60, 10 + (i / 10) * 45};
}

// At most 30 by 20, so neighbours on the 60 by 45 grid don't overlap. Number 16 gets 26 by 17.
QSize EditingTest::UpSizeOf(int number) { return {24 + number % 7, 16 + number % 5}; }

void EditingTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  form = std::make_unique<TForm1>(dialogs);
  form->setGeometry(0, 0, 1100, 800);
  // Drags here move by the pointer's way exactly: no snapping.
  vk::Control<QCheckBox>(*form, "Einrasten")->setChecked(false);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->setGeometry(0, 0, 1100, 800);

  // The skin goes in as an opening puts it: into the document, which the
  // window then shows.
  editor::LoadedSkin skin;
  skin.SkinDir = dir.path() + "/";
  skin.File = skin.SkinDir + "handmade.zrk";
  skin.Ini = std::make_unique<TIniFile>(QFile::encodeName(skin.File).toStdString());
  // Takes the lines of Ini, which therefore has to be created first.
  skin.Coords = std::make_unique<TIniFile4>(QFile::encodeName(skin.File).toStdString(), skin.Ini->Lines);
  static const char* stateNames[] = {"up", "do", "mo", "da"};

  for (const skin::SkinElement& e : skin::Elements) {
    // The element's offset in the catalogue picks its loaded entry, so e must stay a reference
    // into the array.
    editor::LoadedElement& loaded = skin.Elements[static_cast<std::size_t>(&e - skin::Elements.data())];
    const QPoint home = HomeOf(e.Number);
    if (e.IsLabel()) {
      loaded.Geometry = QRect(home, QSize(52, 17));
      continue;
    }
    for (int s = 0; s < e.StateCount; ++s) {
      const QString name = QStringLiteral("e%1_%2.bmp").arg(e.Number, 2, 10, QChar('0')).arg(stateNames[s]);
      // Only the up bitmap has the element's own size, so a page that took its size from another
      // state would show.
      const QSize size = s == 0 ? UpSizeOf(e.Number) : QSize(12, 10);
      WriteBmp(skin.SkinDir + name, size, MarkOf(e.Number, s));
      loaded.Slots[static_cast<std::size_t>(s)] = skin.SkinDir + name;
    }
    loaded.Geometry = QRect(home, UpSizeOf(e.Number));
  }

  for (int slot = 0; slot < skin::FixedSlotCount; ++slot) {
    const QString name = QStringLiteral("fixed%1.bmp").arg(slot, 2, 10, QChar('0'));
    const bool background = slot >= 18;
    WriteBmp(skin.SkinDir + name, background ? QSize(640, 460) : QSize(40, 30), MarkOfFixed(slot));
    skin.FixedValues[static_cast<std::size_t>(slot)] = name;  // fixed slots hold the bare value
    skin.FixedPictures[static_cast<std::size_t>(slot)] = QImage(skin.SkinDir + name);
  }
  skin.Lists = QRect(96, 250, 233, 209);
  skin.PlayerViewHeight = 120;
  form->Document().Open(skin);
  // The player list, wider than the other two, as if resized before.
  form->Document().SetThingRect(skin::SelPlayerList, QRect(96, 250, 400, 120));
  QApplication::processEvents();
}

void EditingTest::TearDown() {
  // Leave no button held for the next test.
  form.reset();
}

QPoint EditingTest::At(QWidget* control, QPoint local) const { return control->mapTo(form.get(), local); }

void EditingTest::ShowPage(int page) {
  form->Notebook()->SetPageIndex(page);
  QApplication::processEvents();
}

// A control that lies on no page leaves the current page showing.
void EditingTest::ShowPageOf(QWidget* control) {
  for (int page = 0; page < form->Notebook()->PageCount(); ++page)
    if (form->Notebook()->Page(page)->isAncestorOf(control)) return ShowPage(page);
}

// A null point means the centre, so (0, 0) can't be asked for.
void EditingTest::Click(QWidget* control, QPoint local) {
  ShowPageOf(control);
  if (local.isNull()) local = control->rect().center();
  QTest::mouseClick(Window(), Qt::LeftButton, {}, At(control, local));
}

void EditingTest::DoubleClick(QWidget* control) {
  ShowPageOf(control);
  QTest::mouseDClick(Window(), Qt::LeftButton, {}, Centre(control));
}

// The start is mapped once, before the press, because the control may move along. By (37, -22) in
// three steps passes (12, -7) and (25, -15).
void EditingTest::Drag(QWidget* control, QPoint from, QPoint by, Qt::MouseButton button, int steps) {
  ShowPageOf(control);
  const QPoint start = At(control, from);
  QTest::mousePress(Window(), button, {}, start);
  for (int i = 1; i <= steps; ++i) QTest::mouseMove(Window(), start + by * i / steps);
  QTest::mouseRelease(Window(), button, {}, start + by);
}

// The number must be in the catalogue, whose index 0 is number 5.
const skin::SkinElement& EditingTest::Element(int number) const {
  const skin::SkinElement* e = skin::ElementByIndex(number - 5);
  EXPECT_NE(e, nullptr);
  return *e;
}

QWidget* EditingTest::Image(int number, skin::Page page) const { return form->PageImage(Element(number), page); }

std::vector<QRect> EditingTest::Copies(int number) const {
  std::vector<QRect> out;
  for (QWidget* copy : form->PageImages(Element(number))) out.push_back(copy->geometry());
  return out;
}

QRect EditingTest::Fields() const {
  return {form->Field(editor::TField::PositionX)->Value(), form->Field(editor::TField::PositionY)->Value(),
          form->Field(editor::TField::grossX)->Value(), form->Field(editor::TField::grossY)->Value()};
}
