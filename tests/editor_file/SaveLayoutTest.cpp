// Saves onto an opened skin fill a text made once for it instead of putting
// every key again. Whatever the opened lines look like, and however many saves
// follow each other, each saved file must hold exactly what the save's writer
// puts into the lines the document had open before that save.

#include <QFileInfo>
#include <functional>
#include <string>

#include "SkinFixture.h"
#include "editor/files/SaveSkinFile.h"
#include "skin/SkinFormat.h"
#include "store/Inifiles1.h"
#include "store/TextLines.h"
#include "tests/support/Bitmaps.h"

using namespace testing_support;

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("no " + from);
  return text.replace(at, from.size(), to);
}

// What the writer puts into the lines the document has open now.
std::string WriterText(const TForm1& form) {
  const editor::SaveInput input = editor::SaveInputOf(form.Document());
  TIniFile1 writer(std::string(), input.Opened->Lines, editor::SavedPuts());
  EXPECT_EQ(editor::PutSkin(writer, input), std::nullopt);
  writer.KeepUnstored();
  return store::JoinLines(writer.Lines);
}

std::string Shown(const std::vector<QString>& errors) {
  std::string out;
  for (const QString& error : errors) out += error.toStdString() + "\n";
  return out;
}

class SaveLayout : public SkinTest {};

TEST_F(SaveLayout, EverySaveWritesWhatTheWriterPutsIntoTheOpenedLines) {
  const struct {
    const char* Name;
    std::function<std::string(std::string)> Edit;
  } cases[] = {
      {"as generated", [](std::string text) { return text; }},
      {"a byte-order mark before the header line", [](std::string text) { return "\xEF\xBB\xBF" + text; }},
      {"keys in another case and with blanks",
       [](std::string text) {
         text = Replaced(text, "[btn_play]\r\nposition=", "[btn_play]\r\n  POSITION = ");
         return Replaced(text, "[dlg_main]\r\n", "[DLG_Main]\r\n");
       }},
      {"a key twice, a key missing, a key only in a later block of its section",
       [](std::string text) {
         text = Replaced(text, "[btn_play]\r\nposition=", "[btn_play]\r\nposition=1,1, 0, 0\r\nposition=");
         text = RemoveKey(text, "btn_play", "font");
         text = RemoveKey(text, "btn_stop", "size");
         return text + "[btn_stop]\r\nsize=30,20\r\n";
       }},
      {"comments, lines without \"=\", blank lines and a foreign section between put sections",
       [](std::string text) {
         text = Replaced(text, "[btn_player]\r\n",
                         "; kommentar\r\nohne gleich\r\n\r\n\r\n[fremd]\r\nx=1\r\n[btn_player]\r\n");
         return "; vor dem Kopf\r\n" + text;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString pictures = QFileInfo(DemoFile).absolutePath();
    const QString variant = pictures + QStringLiteral("/variant.zrk");
    WriteBytes(variant, c.Edit(ReadBytes(DemoFile)));
    ASSERT_EQ(Shown(Open(*Form, variant)), "");
    // A name with a line break ends a line inside its value: the lines the
    // document reads after that save are not the lines the save filled.
    const QString broken = pictures + QStringLiteral("/neu\nbild.bmp");
    WriteBmp(broken, {84, 24}, qRgb(9, 8, 7));
    const std::function<void()> edits[] = {
        [] {},
        [&] {
          Form->ElementClick(ElementNamed("btn_play"), nullptr);
          Form->Field(editor::TField::PositionX)->SetValue(77);
        },
        [&] {
          // No choice lets such a name in, but a save still writes what the
          // writer writes, and the document reads the lines it made.
          editor::SaveInput input = editor::SaveInputOf(Form->Document());
          input.Now.BitmapPath[static_cast<std::size_t>(ElementNamed("btn_stop").FirstSlot)] = broken;
          const editor::TSavePlan plan = editor::PlanSave(variant, input);
          editor::TSavedSkin saved;
          ASSERT_EQ(editor::SaveSkinFile(variant, input, plan, &saved), std::nullopt);
          Form->Document().Saved(variant, plan.Names, std::move(saved.Text), std::move(saved.Layout));
        },
        [&] { Form->Field(editor::TField::grossX)->SetValue(40); },
        [&] {
          Form->ElementClick(ElementNamed("btn_stop"), nullptr);
          Dialogs.Pictures.push_back(pictures + QStringLiteral("/stop_do.bmp"));
          Form->PreviewDblClick(skin::State::Up, nullptr);
        },
        [&] { Form->Field(editor::TField::PositionY)->SetValue(3); },
    };
    int round = 0;
    for (const auto& edit : edits) {
      SCOPED_TRACE(round++);
      edit();
      const std::string expected = WriterText(*Form);
      ASSERT_EQ(Shown(Save(*Form, variant)), "");
      EXPECT_EQ(ReadBytes(variant), expected);
    }
  }
}

}  // namespace
