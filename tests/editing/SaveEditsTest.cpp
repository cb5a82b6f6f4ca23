// A skin edited by mouse, fields and replacements saves exactly those edits:
// the file saved after the edits differs from the one saved before them in
// the edited keys alone.

#ifdef VELKAR_HAVE_DEMO_SKIN

#include <QCheckBox>
#include <QFile>
#include <map>
#include <set>

#include "DemoSkin.h"
#include "EditingFixture.h"
#include "skin/Cp1252.h"
#include "tests/support/DemoSkinIn.h"
#include "toolkit/FindControl.h"

namespace {

// "section/key" -> "value" for each key line, with the section it stands in.
std::map<QString, QString> KeyLines(const QString& file) {
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and do not
  // compile in a function that returns a map.
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  std::map<QString, QString> out;
  QString section;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    // The split at '\n' leaves a '\r' at the end of CRLF lines; trimming removes it, so that it
    // does not end up in the values.
    const QString line = skin::FromCp1252(raw.toStdString()).trimmed();
    if (line.startsWith('[')) {
      section = line.mid(1, line.indexOf(']') - 1).toLower();
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    // Splits at the first '=' and skips lines without one or without a key. Under [btn_exit],
    // "position=40,25, 0, 0" becomes "btn_exit/position" with the value "40,25, 0, 0". Names are
    // put in lower case, values are not; a repeated key keeps its last value.
    if (eq > 0) out[section + "/" + line.left(eq).trimmed().toLower()] = line.mid(eq + 1);
  }
  return out;
}

class SaveEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const QString skin = testing_support::WriteDemoSkinIn(dir.path() + "/skin");
    ASSERT_FALSE(skin.isEmpty());
    form = std::make_unique<TForm1>(dialogs);
    // Drags here move by the pointer's way exactly: no snapping.
    vk::Control<QCheckBox>(*form, "Einrasten")->setChecked(false);
    form->show();
    dialogs.Skins.push_back(skin);
    form->OpenClick(vk::Control<QPushButton>(*form, "Open"));
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
    ASSERT_TRUE(vk::Control<QPushButton>(*form, "Speichern")->isEnabled());
  }
  // Saves through the button's handler, with the file name queued as the dialog's answer, and
  // returns the file as KeyLines reads it.
  std::map<QString, QString> Save(const QString& name) {
    dialogs.Saves.push_back(dir.path() + "/" + name);
    form->SpeichernClick(vk::Control<QPushButton>(*form, "Speichern"));
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
    return KeyLines(dir.path() + "/" + name);
  }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  // Declared last and so destroyed first, while the dialogs it refers to still exist.
  std::unique_ptr<TForm1> form;
};

QString Pair(int a, int b) { return QStringLiteral("%1,%2").arg(a).arg(b); }
// Element positions carry two more numbers in the file: 40 and 25 give "40,25, 0, 0". Sizes and
// position_m are written as the plain pair.
QString Padded(int a, int b) { return Pair(a, b) + ", 0, 0"; }

}  // namespace

TEST_F(SaveEdits, FileHoldsExactlyTheEdits) {
  // The base is a saved file and not the opened one, so that differences in how the program writes
  // a skin do not count as edits.
  const std::map<QString, QString> before = Save("before.zrk");
  QDir(dir.path()).mkdir("andere");
  const QString newUp = WriteBmp(dir.path() + "/andere/neu_up.bmp", {31, 19}, qRgb(1, 1, 1));
  const QString newDo = WriteBmp(dir.path() + "/andere/neu_do.bmp", {8, 8}, qRgb(2, 2, 2));
  const QString tile = WriteBmp(dir.path() + "/andere/kachel.bmp", {16, 16}, qRgb(3, 3, 3));

  // btn_schedule: selected, dragged on its Schedule copy, new up bitmap.
  const skin::SkinElement& schedule = *skin::ElementByIndex(0);
  QWidget* copy = form->PageImage(schedule, skin::Page::Schedule);
  QTest::mouseClick(form->PageImage(schedule, skin::Page::Player), Qt::LeftButton, {}, {2, 2});
  // Read before the drag, as the expected position is worked out from it.
  const QPoint home = form->LeadImage(schedule)->pos();
  QTest::mousePress(copy, Qt::LeftButton, {}, {2, 2});
  // From 2,2 to 22,12 is a way of 20,10. The image follows the pointer, so at the release the
  // pointer is at 2,2 within it again.
  QTest::mouseMove(copy, {22, 12});
  QTest::mouseRelease(copy, Qt::LeftButton, {}, {2, 2});
  dialogs.Pictures.push_back(newUp);
  QTest::mouseClick(form->Preview(skin::State::Up), Qt::LeftButton);
  QTest::mouseDClick(form->Preview(skin::State::Up), Qt::LeftButton);

  // btn_desc_start: selected, widened through the field, one step up, new do bitmap.
  const skin::SkinElement& descStart = *skin::ElementByIndex(33);
  QTest::mouseClick(form->LeadImage(descStart), Qt::LeftButton, {}, {1, 1});
  const QRect start = form->LeadImage(descStart)->geometry();
  // Only the width is typed; the expected size keeps the old height. The do picture of 8 by 8 set
  // below must not change it, whereas the new up picture above brought its own size of 31 by 19.
  form->Field(editor::TField::grossX)->SetValue(50);
  QTest::mouseClick(form->Field(editor::TField::PositionY)->DownButton(), Qt::LeftButton);
  dialogs.Pictures.push_back(newDo);
  QTest::mouseDClick(form->Preview(skin::State::Do), Qt::LeftButton);

  // The schedule lists dragged by 15,5; the tile of the schedule list replaced.
  const QPoint lists = form->ListPanel(skin::Page::Schedule)->pos();
  // Calls the handlers directly with points in the panel: from 3,3 to 18,8 is the way of 15,5.
  form->ListScheduleMouseDown(form->ListPanel(skin::Page::Schedule), vk::TMouseButton::mbLeft, {}, 3, 3);
  form->ListScheduleMouseMove(form->ListPanel(skin::Page::Schedule), {}, 18, 8);
  form->Image05pMouseUp(form->ListPanel(skin::Page::Schedule), vk::TMouseButton::mbLeft, {}, 18, 8);
  dialogs.Pictures.push_back(tile);
  QTest::mouseDClick(vk::Control<vk::TImage>(*form, "List2"), Qt::LeftButton);

  const std::map<QString, QString> after = Save("after.zrk");
  // position_m is expected at the dragged panel's position plus 100,50: a panel that began at
  // 200,80 would give "315,135".
  const std::map<QString, QString> expected{
      {"btn_schedule/position", Padded(home.x() + 20, home.y() + 10)},
      {"btn_schedule/size", Pair(31, 19)},
      {"btn_schedule/bitmap_up", "neu_up.bmp"},
      {"btn_desc_start/position", Padded(start.x(), start.y() - 1)},
      {"btn_desc_start/size", Pair(50, start.height())},
      {"btn_desc_start/bitmap_do", "neu_do.bmp"},
      {"dlg_main/position_m", Pair(lists.x() + 15 + 100, lists.y() + 5 + 50)},
      {"schedule_list/bitmap_bg", "kachel.bmp"},
  };
  // Equal counts alone do not prove equal keys; if one were swapped for another, before.at() below
  // would throw and fail the test.
  ASSERT_EQ(after.size(), before.size());
  std::map<QString, QString> changed;
  for (const auto& [key, value] : after)
    if (before.at(key) != value) changed[key] = value;
  // Comparing whole maps fails both for an edit that is missing and for a key that changed without
  // being edited.
  EXPECT_EQ(changed, expected);
  EXPECT_TRUE(dialogs.Errors.isEmpty());
}

#endif
