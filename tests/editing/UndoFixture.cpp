#ifdef VELKAR_HAVE_DEMO_SKIN

#include "UndoFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

#include "DemoSkin.h"
#include "editor/files/SaveSkinFile.h"
#include "toolkit/FindControl.h"

void DemoSkinTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  // The written path must equal SkinFile(), since that is the path the open dialog is answered
  // with.
  ASSERT_EQ(testing_support::WriteDemoSkinIn(dir.path() + "/skin"), SkinFile());
  QDir(dir.path()).mkdir("copies");
  QDir(dir.path()).mkdir("andere");
  form = std::make_unique<TForm1>(dialogs);
  form->setGeometry(0, 0, 1100, 800);
  // Drags here move by the pointer's way exactly: no snapping.
  vk::Control<QCheckBox>(*form, "Einrasten")->setChecked(false);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  dialogs.Skins.push_back(SkinFile());
  form->OpenClick(vk::Control<QPushButton>(*form, "Open"));
  ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
  ASSERT_TRUE(vk::Control<QPushButton>(*form, "Speichern")->isEnabled());
}

std::string DemoSkinTest::SavedNow() {
  const QString file = QStringLiteral("%1/copies/%2.zrk").arg(dir.path()).arg(++saves);
  const std::optional<QString> error = editor::SaveSkinFile(file, editor::SaveInputOf(form->Document()));
  EXPECT_FALSE(error) << error->toStdString();
  return ReadBytes(file);
}

// The entries go in by a fixed order, so two pictures taken at different times compare place by
// place.
WindowPicture DemoSkinTest::Picture() const {
  WindowPicture p;
  for (const skin::SkinElement& e : skin::Elements)
    for (QWidget* copy : form->PageImages(e)) {
      p.Geometry.push_back(copy->geometry());
      // A copy that is no TImage adds its geometry only.
      if (auto* image = qobject_cast<vk::TImage*>(copy)) p.Pictures.push_back(image->Picture());
    }
  for (QWidget* w :
       std::initializer_list<QWidget*>{form->ListPanel(skin::Page::Player), form->ListPanel(skin::Page::Schedule),
                                       form->ListPanel(skin::Page::Description)})
    p.Geometry.push_back(w->geometry());
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot) {
    p.Geometry.push_back(form->FixedImage(slot)->geometry());
    p.Pictures.push_back(form->FixedImage(slot)->Picture());
  }
  for (vk::TImage* copy : {vk::Control<vk::TImage>(*form, "Image1"), vk::Control<vk::TImage>(*form, "Image2"),
                           vk::Control<vk::TImage>(*form, "Image3")})
    p.Pictures.push_back(copy->Picture());
  for (skin::State s : skin::AllStates) p.Pictures.push_back(form->Preview(s)->Picture());
  p.Slots.assign(form->Document().BitmapPath().begin(), form->Document().BitmapPath().end());
  p.Selection = form->Document().Selected();
  p.Fields = {form->Field(editor::TField::PositionX)->Value(), form->Field(editor::TField::PositionY)->Value(),
              form->Field(editor::TField::grossX)->Value(), form->Field(editor::TField::grossY)->Value()};
  p.BildName = form->BitmapName()->text();
  // Asks for isHidden, not isVisible, so that a hidden parent does not change the answer.
  p.DaShown = !form->Preview(skin::State::Da)->isHidden();
  return p;
}

QString DemoSkinTest::NewBitmap(const QString& name, QSize size, QRgb colour) {
  return WriteBmp(dir.path() + "/andere/" + name, size, colour);
}

void DemoSkinTest::DragBy(QWidget* control, QPoint from, QPoint by, Qt::MouseButton button) {
  QTest::mousePress(control, button, {}, from);
  QTest::mouseMove(control, from + by);
  QTest::mouseRelease(control, button, {}, from + by);
}

QWidget* DemoSkinTest::Lead(const char* section) const {
  for (const skin::SkinElement& e : skin::Elements)
    if (e.Section == section) return form->LeadImage(e);
  // This records a failure without stopping the test, so the caller goes on with null.
  ADD_FAILURE() << section;
  return nullptr;
}

#endif
