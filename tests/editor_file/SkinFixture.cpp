/*
 * Skin text is edited in memory as one string, while saved files are inspected as a list of lines.
 * RemoveKey and SetKey are both thin callbacks over EditLines, which rebuilds the text line by
 * line; ValueIn expects lines already cut by CrLfLines. The fixture drives the window through its
 * button handlers, queuing the file name in the shared Dialogs before each call and reading the
 * errors back from it afterwards. Take reads the form without changing it, so a test can compare
 * the snapshots from before and after an action.
 */
#include "SkinFixture.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "toolkit/FindControl.h"

namespace testing_support {

// "a\r\nb\r\n" gives "a", "b" and "", and empty input gives one empty entry, so the result is
// never empty. A lone "\n" does not cut and stays inside its line.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(bytes.substr(start, at - start));
  lines.push_back(bytes.substr(start));
  return lines;
}

namespace {

// Walks the lines of `text`, calling `visit` with the section each line is in;
// `visit` returns false to drop the line. Only the first section of a name counts.
template <typename Visit>
std::string EditLines(const std::string& text, const std::string& section, Visit visit) {
  std::string out;
  std::string current;
  bool seen = false;
  bool inFirst = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without "\n" is taken whole: end + 1 is then the text's size, which also ends
    // the loop.
    if (end == std::string::npos) end = text.size() - 1;
    std::string line = text.substr(start, end + 1 - start);
    start = end + 1;
    // The visitor matches against this copy without its line end, while `line` keeps the original
    // ending, so untouched lines come out byte for byte.
    std::string bare = line;
    while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.pop_back();
    if (!bare.empty() && bare.front() == '[') {
      current = bare.substr(1, bare.find(']') - 1);
      // Must be tested before `seen` is set below, or even the first section would count as a
      // repeat. With [a], [b], [a] only the lines up to [b] are flagged.
      inFirst = current == section && !seen;
      if (current == section) seen = true;
    }
    if (visit(inFirst, bare, line)) out += line;
  }
  return out;
}

}  // namespace

const skin::SkinElement& ElementNamed(std::string_view section) {
  for (const skin::SkinElement& element : skin::Elements)
    if (element.Section == section) return element;
  throw std::runtime_error("no such element");
}

std::string RemoveKey(const std::string& text, const std::string& section, const std::string& key) {
  return EditLines(text, section, [&](bool inSection, const std::string& bare, std::string&) {
    return !(inSection && bare.rfind(key + "=", 0) == 0);
  });
}

// Replaces each matching line in the section but adds nothing: if the key is absent, the text
// comes back unchanged. The new line ends in CR LF whatever the old one ended in.
std::string SetKey(const std::string& text, const std::string& section, const std::string& key,
                   const std::string& value) {
  return EditLines(text, section, [&](bool inSection, const std::string& bare, std::string& line) {
    if (inSection && bare.rfind(key + "=", 0) == 0) line = key + "=" + value + "\r\n";
    return true;
  });
}

// Unlike the edits, this also looks into later sections of the same name and returns the first
// match. A key with nothing after "=" gives an empty string, not nullopt.
std::optional<std::string> ValueIn(const std::vector<std::string>& lines, const std::string& section,
                                   const std::string& key) {
  bool in = false;
  for (const std::string& line : lines) {
    if (!line.empty() && line.front() == '[') {
      in = line == "[" + section + "]";
      continue;
    }
    if (in && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return std::nullopt;
}

// These tests save onto files they made for the purpose: the question whether
// to replace one is answered "Ersetzen".
// They save skins whose pictures they took away on purpose: the question
// before such a save is answered "Trotzdem speichern".
SkinTest::SkinTest() {
  Dialogs.ReplaceOtherwise = true;
  Dialogs.UnopenableOtherwise = true;
}

void SkinTest::SetUp() {
  ASSERT_TRUE(Temp.isValid());
  // The window works with Dialogs, which is declared before Form and so is destroyed after it.
  Form = std::make_unique<TForm1>(Dialogs);
  DemoFile = WriteSkin(QStringLiteral("demo"));
  // Planned with default options, as the demo skin above is written. The skin is only written
  // here; a test opens it itself.
  Plan = demo::PlanDemoSkin({});
}

QString SkinTest::WriteSkin(const QString& folder, const demo::DemoSkinOptions& options) {
  return WriteDemoSkinIn(Temp.filePath(folder), options);
}

std::vector<QString> SkinTest::Open(TForm1& form, const QString& file) {
  // Errors pile up over the whole test, so a count marks where this call's begin; an iterator
  // could be invalidated as the list grows.
  const std::size_t before = Dialogs.Errors.size();
  Dialogs.Skins.push_back(file);
  form.OpenClick(vk::Control<QPushButton>(form, "Open"));
  return {Dialogs.Errors.begin() + static_cast<std::ptrdiff_t>(before), Dialogs.Errors.end()};
}

std::vector<QString> SkinTest::Save(TForm1& form, const QString& file) {
  const std::size_t before = Dialogs.Errors.size();
  Dialogs.Saves.push_back(file);
  form.SpeichernClick(vk::Control<QPushButton>(form, "Speichern"));
  return {Dialogs.Errors.begin() + static_cast<std::ptrdiff_t>(before), Dialogs.Errors.end()};
}

// Widgets are gathered in a fixed order, because two snapshots are compared position by position.
Snapshot Take(const TForm1& form) {
  Snapshot s;
  s.SkinDir = form.Document().SkinDir();
  // Held as an address, so the comparison is of identity and not of contents.
  s.SkinIni = form.Document().SkinIni();
  s.SkinCoords = form.Document().SkinCoords();
  s.Slots.assign(form.Document().BitmapPath().begin(), form.Document().BitmapPath().end());
  std::vector<QWidget*> widgets{form.ListPanel(skin::Page::Player),      form.ListPanel(skin::Page::Schedule),
                                form.ListPanel(skin::Page::Description), vk::Control<vk::TImage>(form, "Image1"),
                                vk::Control<vk::TImage>(form, "Image2"), vk::Control<vk::TImage>(form, "Image3")};
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot) widgets.push_back(form.FixedImage(slot));
  for (skin::State state : skin::AllStates) widgets.push_back(form.Preview(state));
  for (const skin::SkinElement& element : skin::Elements)
    for (QWidget* image : form.PageImages(element)) widgets.push_back(image);
  for (QWidget* w : widgets) {
    s.Geometry.push_back(w->geometry());
    // isHidden rather than isVisible, which would be false for every child as long as the window
    // itself is not shown.
    s.Visible.push_back(!w->isHidden());
    // The cache key tells one picture object's contents from another's without comparing pixels,
    // so the same file loaded afresh counts as a change. Widgets that are no TImage add no entry,
    // so Pictures need not line up with Geometry.
    if (auto* image = qobject_cast<vk::TImage*>(w)) s.Pictures.push_back(image->Picture().cacheKey());
  }
  s.SpeichernEnabled = vk::Control<QPushButton>(form, "Speichern")->isEnabled();
  s.TransparentEnabled = vk::Control<QCheckBox>(form, "Transparent1")->isEnabled();
  s.Selection = form.Document().Selected();
  s.Edit1 = form.BitmapName()->text();
  for (vk::TSpinEdit* spin : {form.Field(editor::TField::grossX), form.Field(editor::TField::grossY),
                              form.Field(editor::TField::PositionX), form.Field(editor::TField::PositionY)})
    s.Spins.push_back(spin->Value());
  return s;
}

}  // namespace testing_support
