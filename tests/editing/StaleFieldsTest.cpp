// The number fields never carry a value left over from another element or
// another skin: one arrow click moves the selected element by one step from
// where it stands, after a selection whose preview failed and after opening
// another skin, and the save writes exactly that place.

#ifdef VELKAR_HAVE_DEMO_SKIN

#include <QFile>

#include "DemoSkin.h"
#include "EditingFixture.h"
#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "tests/support/DemoSkinIn.h"
#include "toolkit/FindControl.h"

namespace {

QString Padded(QPoint p) { return QStringLiteral("%1,%2, 0, 0").arg(p.x()).arg(p.y()); }

class StaleFields : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    form = std::make_unique<TForm1>(dialogs);
    form->show();
    Open(WriteDemo("erster", {}));
  }
  QString WriteDemo(const QString& folder, const demo::DemoSkinOptions& options) {
    return testing_support::WriteDemoSkinIn(dir.path() + "/" + folder, options);
  }
  void Open(const QString& file) {
    dialogs.Skins.push_back(file);
    form->OpenClick(vk::Control<QPushButton>(*form, "Open"));
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
  }
  void Select(const skin::SkinElement& element) {
    form->Notebook()->SetPageIndex(static_cast<int>(element.LeadPage));
    QTest::mouseClick(form->LeadImage(element), Qt::LeftButton, {}, {1, 1});
  }
  QString Save() {
    const QString file = dir.path() + "/gespeichert.zrk";
    dialogs.Saves.push_back(file);
    form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
    return file;
  }
  QRect Fields() const {
    return {form->Field(editor::TField::PositionX)->Value(), form->Field(editor::TField::PositionY)->Value(),
            form->Field(editor::TField::grossX)->Value(), form->Field(editor::TField::grossY)->Value()};
  }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(StaleFields, FailedPreviewStillShowsTheSelectedElement) {
  const skin::SkinElement& before = *skin::ElementByIndex(4);   // btn_exit
  const skin::SkinElement& chosen = *skin::ElementByIndex(16);  // btn_dummy1
  Select(before);
  const QString mo = form->Document().BitmapPath()[static_cast<std::size_t>(chosen.FirstSlot + 2)];
  ASSERT_TRUE(QFile::remove(mo));
  const QPoint home = form->LeadImage(chosen)->pos();
  const QPoint other = form->LeadImage(before)->pos();

  Select(chosen);
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors[0].contains(QFileInfo(mo).fileName())) << dialogs.Errors[0].toStdString();
  EXPECT_EQ(form->Document().Selected(), chosen.Index);
  EXPECT_EQ(Fields(), form->LeadImage(chosen)->geometry());

  QTest::mouseClick(form->Field(editor::TField::PositionX)->UpButton(), Qt::LeftButton);
  for (QWidget* copy : form->PageImages(chosen)) EXPECT_EQ(copy->pos(), home + QPoint(1, 0));
  // Saved although its mo picture is gone.
  dialogs.UnopenableOtherwise = true;
  const QString saved = Save();
  EXPECT_EQ(SavedValue(saved, "btn_dummy1", "position"), Padded(home + QPoint(1, 0)));
  EXPECT_EQ(SavedValue(saved, "btn_exit", "position"), Padded(other));
}

TEST_F(StaleFields, OpeningAnotherSkinShowsTheSelectedElementThere) {
  const skin::SkinElement& chosen = *skin::ElementByIndex(4);  // btn_exit
  Select(chosen);
  const QPoint old = form->LeadImage(chosen)->pos();

  demo::DemoSkinOptions other;
  other.RandomSeed = 11;
  Open(WriteDemo("zweiter", other));
  const QPoint home = form->LeadImage(chosen)->pos();
  ASSERT_NE(home, old) << "the second skin places the element elsewhere";
  EXPECT_EQ(form->Document().Selected(), chosen.Index);
  EXPECT_EQ(Fields(), form->LeadImage(chosen)->geometry());

  QTest::mouseClick(form->Field(editor::TField::PositionY)->UpButton(), Qt::LeftButton);
  for (QWidget* copy : form->PageImages(chosen)) EXPECT_EQ(copy->pos(), home + QPoint(0, 1));
  EXPECT_EQ(SavedValue(Save(), "btn_exit", "position"), Padded(home + QPoint(0, 1)));
  EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
}

TEST_F(StaleFields, OpeningAnotherSkinShowsTheSelectedListsThere) {
  form->Notebook()->SetPageIndex(1);
  form->ListScheduleMouseDown(form->ListPanel(skin::Page::Schedule), vk::TMouseButton::mbLeft, {}, 3, 3);
  form->Image05pMouseUp(form->ListPanel(skin::Page::Schedule), vk::TMouseButton::mbLeft, {}, 3, 3);
  demo::DemoSkinOptions other;
  other.RandomSeed = 5;
  Open(WriteDemo("zweiter", other));
  EXPECT_EQ(form->Document().Selected(), skin::SelScheduleLists);
  EXPECT_EQ(Fields(), form->ListPanel(skin::Page::Schedule)->geometry());
}

// A state picture that cannot be loaded - its file gone, or its key missing
// from the skin - shows as missing: its preview empty, "Bildname" naming the
// missing file; the other previews show the selected element's own pictures,
// none the element shown before. With a click or a right press alike.
TEST_F(StaleFields, AStatePictureThatFailsShowsAsMissing) {
  const skin::SkinElement& before = *skin::ElementByIndex(4);   // btn_exit
  const skin::SkinElement& chosen = *skin::ElementByIndex(16);  // btn_dummy1
  struct Case {
    const char* name;
    skin::State missing;
    bool keyMissing;  // else the file is removed
    Qt::MouseButton button;
  };
  const Case cases[] = {{"mo file", skin::State::Mo, false, Qt::LeftButton},
                        {"do key", skin::State::Do, true, Qt::LeftButton},
                        {"do file, right press", skin::State::Do, false, Qt::RightButton}};
  int skins = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = WriteDemo(QStringLiteral("fall%1").arg(++skins), {});
    if (c.keyMissing) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      QByteArray text = f.readAll();
      f.close();
      const qsizetype section = text.indexOf("[btn_dummy1]");
      const qsizetype key = text.indexOf("bitmap_do", section);
      ASSERT_TRUE(section >= 0 && key > section);
      text.remove(key, text.indexOf('\n', key) + 1 - key);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(text);
    }
    Open(file);
    const auto slotOf = [&](skin::State state) {
      return form->Document().BitmapPath()[static_cast<std::size_t>(*chosen.SlotOf(state))];
    };
    if (!c.keyMissing) {
      ASSERT_TRUE(QFile::remove(slotOf(c.missing)));
    }
    Select(before);
    dialogs.Errors.clear();

    form->Notebook()->SetPageIndex(static_cast<int>(chosen.LeadPage));
    QTest::mouseClick(form->LeadImage(chosen), c.button, {}, {1, 1});
    EXPECT_EQ(dialogs.Errors.size(), c.button == Qt::LeftButton ? 1 : 0);  // reported by the click only
    dialogs.Errors.clear();
    EXPECT_EQ(form->Document().Selected(), chosen.Index);
    EXPECT_EQ(Fields(), form->LeadImage(chosen)->geometry());
    // A missing key names no file: "Bildname" names the key.
    EXPECT_EQ(form->BitmapName()->text(),
              c.keyMissing ? QStringLiteral("bitmap_do fehlt") : QFileInfo(slotOf(c.missing)).fileName());
    for (skin::State state : {skin::State::Up, skin::State::Do, skin::State::Mo}) {
      const QImage shown = form->Preview(state)->Picture();
      if (state == c.missing) {
        EXPECT_TRUE(shown.isNull()) << skin::StateName(state);
      } else {
        EXPECT_EQ(shown, QImage(slotOf(state)).convertToFormat(shown.format())) << skin::StateName(state);
      }
    }
  }
}

// Undo and redo that bring back another thing's selection move the outline
// and the status bar there, so that the arrow keys move the thing the outline
// marks; so does opening another skin afterwards.
TEST_F(StaleFields, UndoAndRedoMoveTheOutlineWithTheSelection) {
  const skin::SkinElement& first = *skin::ElementByIndex(4);    // btn_exit
  const skin::SkinElement& second = *skin::ElementByIndex(16);  // btn_dummy1
  const auto framed = [&](const skin::SkinElement& element) {
    for (skin::Page page : skin::AllPages)
      EXPECT_EQ(form->Outline()->OnPage(static_cast<int>(page))->Target(), form->PageImage(element, page))
          << element.Section;
    EXPECT_TRUE(form->StatusBar()->SelectionLabel()->text().startsWith(QString::fromUtf8(element.Section) + " — "));
    EXPECT_EQ(Fields(), form->LeadImage(element)->geometry());
  };
  Select(first);
  QTest::mouseClick(form->Field(editor::TField::PositionX)->UpButton(), Qt::LeftButton);
  Select(second);
  QTest::mouseClick(form->Field(editor::TField::PositionY)->UpButton(), Qt::LeftButton);
  form->Undo();
  form->Undo();  // the first step was made with btn_exit selected
  EXPECT_EQ(form->Document().Selected(), first.Index);
  framed(first);
  form->Redo();
  form->Redo();
  EXPECT_EQ(form->Document().Selected(), second.Index);
  framed(second);
  form->Undo();
  form->Undo();
  framed(first);

  const QPoint home = form->LeadImage(first)->pos();
  form->Notebook()->SetPageIndex(static_cast<int>(first.LeadPage));
  QTest::keyClick(form->Pages()[static_cast<std::size_t>(first.LeadPage)], Qt::Key_Right);
  EXPECT_EQ(form->LeadImage(first)->pos(), home + QPoint(1, 0));
  framed(first);

  demo::DemoSkinOptions other;
  other.RandomSeed = 3;
  ASSERT_TRUE(form->LoadSkinFile(WriteDemo("zweiter", other)));  // the changes let go without asking
  framed(first);
}

// A bitmap changed on disk since the opening: the press that shows it anew in
// the previews shows it on every page copy as well, from the one cache.
TEST_F(StaleFields, ABitmapChangedOnDiskShowsAnewOnThePagesAndInThePreview) {
  const skin::SkinElement& play = *skin::ElementByIndex(0);
  const QString file = form->Document().SlotFile(play.FirstSlot);
  const QImage before = form->PageImageAsImage(play, play.LeadPage)->Picture();
  testing_support::WriteBmp(file, before.size() + QSize(3, 2), qRgb(1, 2, 3));
  Select(play);
  const QImage now = form->Preview(skin::State::Up)->Picture();
  EXPECT_EQ(now.size(), before.size() + QSize(3, 2));
  for (skin::Page page : skin::AllPages)
    if (vk::TImage* copy = form->PageImageAsImage(play, page)) {
      EXPECT_EQ(copy->Picture().cacheKey(), now.cacheKey()) << copy->objectName().toStdString();
    }
}

// A field holds only what the document can hold: a size beyond what a control
// takes is refused as it is typed, and with nothing that a field reaches
// selected, a typed value or an arrow step falls back to what the fields show.
TEST_F(StaleFields, AFieldNeverKeepsAValueTheDocumentDoesNotHold) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const skin::SkinElement& play = *skin::ElementByIndex(0);
  Select(play);
  QLineEdit* width = form->Field(editor::TField::grossX)->Edit();
  width->setFocus();
  width->selectAll();
  QTest::keyClicks(width, QStringLiteral("99999999"));
  EXPECT_EQ(width->text(), QStringLiteral("9999999"));  // the last digit is refused
  EXPECT_EQ(form->Document().ElementRect(play).width(), 9999999);

  // A page background has no place: its position fields stay at 0.
  QTest::mouseClick(vk::Control<vk::TImage>(*form, "ImageS"), Qt::LeftButton, {}, {2, 2});
  ASSERT_EQ(form->Document().Selected(), skin::SelScheduleBackground);
  QTest::mouseClick(form->Field(editor::TField::PositionX)->UpButton(), Qt::LeftButton);
  EXPECT_EQ(form->Field(editor::TField::PositionX)->Value(), 0);

  // Nothing selected: nothing a field could change.
  QTest::mouseClick(vk::Control<vk::TImage>(*form, "ImageLeft"), Qt::LeftButton);
  ASSERT_FALSE(form->Document().HasSelection());
  QTest::mouseClick(form->Field(editor::TField::grossY)->UpButton(), Qt::LeftButton);
  width->setFocus();
  QTest::keyClicks(width, QStringLiteral("5"));
  EXPECT_EQ(Fields(), QRect(0, 0, 0, 0));
}

#endif
