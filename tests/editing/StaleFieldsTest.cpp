// The number fields never carry a value left over from another element or
// another skin: one arrow click moves the selected element by one step from
// where it stands, after a selection whose preview failed and after opening
// another skin, and the save writes exactly that place.

#ifdef VELKAR_HAVE_DEMO_SKIN

#include <QFile>

#include "DemoSkin.h"
#include "EditingFixture.h"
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
  const QString mo = form->EditorState().BitmapPath[static_cast<std::size_t>(chosen.FirstSlot + 2)];
  ASSERT_TRUE(QFile::remove(mo));
  const QPoint home = form->LeadImage(chosen)->pos();
  const QPoint other = form->LeadImage(before)->pos();

  Select(chosen);
  ASSERT_EQ(dialogs.Errors.size(), 1);
  EXPECT_TRUE(dialogs.Errors[0].contains(QFileInfo(mo).fileName())) << dialogs.Errors[0].toStdString();
  EXPECT_EQ(form->EditorState().Selection, chosen.Index);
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
  EXPECT_EQ(form->EditorState().Selection, chosen.Index);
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
  EXPECT_EQ(form->EditorState().Selection, skin::SelScheduleLists);
  EXPECT_EQ(Fields(), form->ListPanel(skin::Page::Schedule)->geometry());
}

#endif
