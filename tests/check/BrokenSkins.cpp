/*
 * Builds one folder with an intact demo skin and several damaged pictures, and lists edits that
 * each break the skin in a known way, with the finding expected for each. An edit changes lines
 * taken from the demo text, WriteSkin stores them beside the pictures, Check runs the checker on
 * that file, and LineOf turns an expected place into a line number. The folder is shared and built
 * on the first call of Demo, which WriteSkin makes itself. Failed preparation steps abort the
 * program, while a failed check is recorded as a test failure.
 */
#include "BrokenSkins.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

#include "check/SkinCheck.h"
#include "store/FileLoad.h"
#include "store/LineModel.h"
#include "tests/support/Bitmaps.h"
#include "tools/demo-skin/DemoSkin.h"

namespace checktest {
namespace {

QByteArray ReadAll(const QString& file) {
  QFile f(file);
  // Ends the program rather than returning an empty array, which an empty file would give as well.
  if (!f.open(QIODevice::ReadOnly)) std::abort();
  return f.readAll();
}

void Write(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  f.write(bytes);
}

// A bitmap header that claims 20000 x 10 pixels and holds none of them.
QByteArray HugeHeader() { return testing_support::BitmapBytes(20000, 10, 24); }

// Both sides of every name comparison here pass through this, so [BTN_DUMMY2] and btn_dummy2 count
// as the same section.
std::string Folded(std::string text) {
  for (char& c : text) c = store::FoldAscii(c);
  return text;
}

// The section a stripped line opens, folded, or nothing for a key line.
bool HeaderOf(const std::string& line, std::string& name) {
  const std::string_view stripped = store::Strip(line);
  // On false, name keeps its old value, so callers may look at it only after a true result.
  if (!store::IsHeader(stripped)) return false;
  name = Folded(std::string(store::HeaderName(stripped)));
  return true;
}

// Index range [begin, end) of the first section of that name: header included.
bool SectionRange(const Lines& lines, const std::string& section, std::size_t& begin, std::size_t& end) {
  // Looks for the first matching header, then runs on to the next header of whatever name, or to
  // the end of the text. With the header at index 4 and the next one at 9 the result is begin 4,
  // end 9, and the keys lie at 5 to 8. A later section of the same name is not covered, and
  // without a match begin and end stay untouched.
  std::string name;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!HeaderOf(lines[i], name) || name != Folded(section)) continue;
    begin = i;
    // Starts behind the section's own header; starting on it would end the scan at once and give
    // an empty range.
    end = i + 1;
    while (end < lines.size() && !HeaderOf(lines[end], name)) ++end;
    return true;
  }
  return false;
}

// Finds the first line with that key in the first section of that name. A missing key gives
// lines.size(), which callers must test before using it as an index; a missing section aborts.
std::size_t KeyIndex(const Lines& lines, const std::string& section, const std::string& key) {
  std::size_t begin = 0, end = 0;
  if (!SectionRange(lines, section, begin, end)) std::abort();
  for (std::size_t i = begin + 1; i < end; ++i)
    if (Folded(std::string(store::KeyOf(store::Strip(lines[i])))) == Folded(key)) return i;
  return lines.size();
}

}  // namespace

const DemoFolder& Demo() {
  static const DemoFolder demo = [] {
    // Must be static: a plain local would delete the directory when the lambda returns, and every
    // later path into it would be dead.
    static QTemporaryDir temp;
    DemoFolder folder;
    folder.Folder = temp.path();
    QString error;
    if (!demo::WriteDemoSkin(folder.Folder, {}, &error)) std::abort();
    folder.SkinFile = folder.Folder + QStringLiteral("/demo.zrk");
    // The intact text is loaded once into memory, so the edits start from it without reading the
    // file again.
    folder.Text = store::LoadLines(QFile::encodeName(folder.SkinFile).toStdString());
    const QDir dir(folder.Folder);
    // A bitmap file starts with the letters BM, so this text already fails at its first byte.
    Write(dir.filePath("kaputt.bmp"), "Das ist kein Bild.\r\n");
    const QByteArray zoomOut = ReadAll(dir.filePath("zoom_out_mo.bmp"));
    // Keeping the front half leaves the header in place while the pixel data it announces runs
    // out.
    Write(dir.filePath("kurz.bmp"), zoomOut.left(zoomOut.size() / 2));
    Write(dir.filePath("riesig.bmp"), HugeHeader());
    // As wide as the 72 x 24 bitmap_up of btn_options but 6 pixels taller, so only the height
    // differs. A new QImage has undefined pixels, hence the fill before saving.
    QImage tall(72, 30, QImage::Format_RGB32);
    tall.fill(Qt::darkCyan);
    if (!tall.save(dir.filePath("options_mo_hoch.bmp"), "BMP")) std::abort();
    // Opening a file for writing does not create its folder, so this has to come before the copy
    // below.
    dir.mkpath("sub");
    Write(dir.filePath("sub/export_up.bmp"), ReadAll(dir.filePath("export_up.bmp")));
    return folder;
  }();
  return demo;
}

// The file lands in the demo folder because the skin names its pictures without a path. Reusing a
// name overwrites the earlier file.
QString WriteSkin(const QString& name, const Lines& lines) {
  const QString path = Demo().Folder + QLatin1Char('/') + name;
  // The conversion goes by length and not up to a terminator, so a NUL byte within a line reaches
  // the file.
  Write(path, QByteArray::fromStdString(store::JoinLines(lines)));
  return path;
}

// Replaces the whole line, so the key takes the caller's spelling and the line count stays the
// same. Section and key must both exist, which catches a case that no longer fits the demo text.
void SetKey(Lines& lines, const std::string& section, const std::string& key, const std::string& value) {
  const std::size_t at = KeyIndex(lines, section, key);
  if (at == lines.size()) std::abort();
  lines[at] = key + "=" + value;
}

// Every line behind the removed one moves up by one, so line numbers have to be taken from the
// edited lines.
void RemoveKey(Lines& lines, const std::string& section, const std::string& key) {
  const std::size_t at = KeyIndex(lines, section, key);
  if (at == lines.size()) std::abort();
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
}

// Takes out the header together with its keys; a second section of the same name would stay.
void RemoveSection(Lines& lines, const std::string& section) {
  std::size_t begin = 0, end = 0;
  if (!SectionRange(lines, section, begin, end)) std::abort();
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin), lines.begin() + static_cast<std::ptrdiff_t>(end));
}

// The line goes in as given, so the caller writes the complete key=value. With the key at index 12
// the new line gets index 13, which is line number 14.
void InsertAfterKey(Lines& lines, const std::string& section, const std::string& key, const std::string& line) {
  const std::size_t at = KeyIndex(lines, section, key);
  if (at == lines.size()) std::abort();
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, line);
}

// Without a key it returns the Nth header of that section, otherwise the Nth line with that key,
// counted across all sections of that name. If there are fewer than Nth matches, it falls back to
// the first header of the section, and to 0 if the section does not occur at all.
int LineOf(const Lines& lines, const Where& where) {
  if (where.Section.empty()) return 0;
  std::string current, name;
  int headers = 0, keys = 0, firstHeader = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Numbers start at 1, which leaves 0 free to mean no line, here and in firstHeader.
    const int number = static_cast<int>(i) + 1;
    if (HeaderOf(lines[i], name)) {
      // Set for foreign headers too, before the name test; otherwise keys of the following section
      // would still be counted for the wanted one.
      current = name;
      if (current != Folded(where.Section)) continue;
      if (!firstHeader) firstHeader = number;
      if (where.Key.empty() && ++headers == where.Nth) return number;
      continue;
    }
    // The increment stands last in the chain, so only a line that passed all the other tests is
    // counted.
    if (current == Folded(where.Section) && !where.Key.empty() &&
        Folded(std::string(store::KeyOf(store::Strip(lines[i])))) == Folded(where.Key) && ++keys == where.Nth)
      return number;
  }
  return firstHeader;
}

const std::vector<BrokenCase>& BrokenCases() {
  using check::Rule;
  // The edits expect the intact demo text, since the helpers abort when a section or key is
  // absent. The place in braces is where the finding should point: a removed key has no line, so
  // its section header stands in, and a removed section leaves the braces empty, which LineOf
  // turns into 0. The reported section need not be the edited one: the overlap case moves
  // btn_zoom_1h but expects the finding at btn_zoom_1d.
  static const std::vector<BrokenCase> cases{
      {"missing file",
       [](Lines& l) { SetKey(l, "btn_stop", "bitmap_do", "nichtda.bmp"); },
       Rule::PictureBroken,
       "btn_stop",
       "bitmap_do",
       {"btn_stop", "bitmap_do"},
       "bitmap_do: die Datei „nichtda.bmp“ fehlt"},
      {"not a bitmap",
       [](Lines& l) { SetKey(l, "btn_zoom_in", "bitmap_mo", "kaputt.bmp"); },
       Rule::PictureBroken,
       "btn_zoom_in",
       "bitmap_mo",
       {"btn_zoom_in", "bitmap_mo"},
       "ist kein lesbares Bild"},
      {"cut off",
       [](Lines& l) { SetKey(l, "btn_zoom_out", "bitmap_mo", "kurz.bmp"); },
       Rule::PictureBroken,
       "btn_zoom_out",
       "bitmap_mo",
       {"btn_zoom_out", "bitmap_mo"},
       "ist unvollständig"},
      {"too large",
       [](Lines& l) { SetKey(l, "player_view", "bitmap_stream", "riesig.bmp"); },
       Rule::PictureBroken,
       "player_view",
       "bitmap_stream",
       {"player_view", "bitmap_stream"},
       "ist zu groß (laut Dateikopf 20000 × 10 Pixel;"},
      {"picture key missing",
       [](Lines& l) { RemoveKey(l, "btn_silence_det", "bitmap_mo"); },
       Rule::PictureKeyMissing,
       "btn_silence_det",
       "bitmap_mo",
       {"btn_silence_det", ""},
       "bitmap_mo fehlt"},
      {"no file name",
       [](Lines& l) { SetKey(l, "btn_desc_start", "bitmap_da", ""); },
       Rule::PictureNameEmpty,
       "btn_desc_start",
       "bitmap_da",
       {"btn_desc_start", "bitmap_da"},
       "bitmap_da nennt keine Datei"},
      {"position without suffix",
       [](Lines& l) { SetKey(l, "btn_exit", "position", "856,8,0,0"); },
       Rule::NumberInvalid,
       "btn_exit",
       "position",
       {"btn_exit", "position"},
       "position „856,8,0,0“ ist kein Platz der Form X,Y, 0, 0"},
      {"size with one number",
       [](Lines& l) { SetKey(l, "btn_minimize", "size", "80"); },
       Rule::NumberInvalid,
       "btn_minimize",
       "size",
       {"btn_minimize", "size"},
       "ist keine Größe der Form Breite,Höhe"},
      {"height not a number",
       [](Lines& l) { SetKey(l, "player_view", "height", "217px"); },
       Rule::NumberInvalid,
       "player_view",
       "height",
       {"player_view", "height"},
       "height „217px“ ist keine ganze Zahl",
       false},
      {"label without position",
       [](Lines& l) { RemoveKey(l, "c_combo_streams", "position"); },
       Rule::NumberInvalid,
       "c_combo_streams",
       "position",
       {"c_combo_streams", ""},
       "position fehlt"},
      {"no dlg_main",
       [](Lines& l) { RemoveSection(l, "dlg_main"); },
       Rule::NoDlgMain,
       "dlg_main",
       "",
       {},
       "der Abschnitt dlg_main fehlt",
       false},
      {"section missing",
       [](Lines& l) { RemoveSection(l, "btn_dummy3"); },
       Rule::SectionMissing,
       "btn_dummy3",
       "",
       {},
       "der Abschnitt fehlt"},
      {"state bitmap of another size",
       [](Lines& l) { SetKey(l, "btn_options", "bitmap_mo", "options_mo_hoch.bmp"); },
       Rule::StateSize,
       "btn_options",
       "bitmap_mo",
       {"btn_options", "bitmap_mo"},
       "bitmap_mo „options_mo_hoch.bmp“ ist 72 x 30 Pixel groß, bitmap_up 72 x 24"},
      {"partly outside",
       [](Lines& l) { SetKey(l, "btn_about", "position", "920,8, 0, 0"); },
       Rule::OutsidePage,
       "btn_about",
       "position",
       {"btn_about", "position"},
       "ragt über den Rand des Hintergrunds auf den Seiten Player, Schedule und Description"},
      {"wholly outside",
       [](Lines& l) { SetKey(l, "btn_skin", "position", "1000,8, 0, 0"); },
       Rule::OutsidePage,
       "btn_skin",
       "position",
       {"btn_skin", "position"},
       "liegt ganz außerhalb des Hintergrunds"},
      {"under the list",
       [](Lines& l) { SetKey(l, "btn_refresh", "position", "100,100, 0, 0"); },
       Rule::UnderList,
       "btn_refresh",
       "position",
       {"btn_refresh", "position"},
       "ist auf der Seite Player ganz unter der Liste verborgen"},
      {"overlap",
       [](Lines& l) { SetKey(l, "btn_zoom_1h", "position", "460,312, 0, 0"); },
       Rule::Overlap,
       "btn_zoom_1d",
       "position",
       {"btn_zoom_1d", "position"},
       "überlappt btn_zoom_1h auf der Seite Player"},
      {"name only without case",
       [](Lines& l) { SetKey(l, "btn_upload", "bitmap_up", "UPLOAD_UP.BMP"); },
       Rule::CaseOnly,
       "btn_upload",
       "bitmap_up",
       {"btn_upload", "bitmap_up"},
       "gibt es nur als „upload_up.bmp“"},
      {"folder part",
       [](Lines& l) { SetKey(l, "btn_export", "bitmap_up", "sub\\export_up.bmp"); },
       Rule::FolderPart,
       "btn_export",
       "bitmap_up",
       {"btn_export", "bitmap_up"},
       "gespeichert wird nur „export_up.bmp“"},
      {"near section name",
       [](Lines& l) {
         l.insert(l.end(), {"[btn_plya]", "font=0"});
       },
       Rule::NearName,
       "btn_plya",
       "",
       {"btn_plya", ""},
       "gemeint ist wohl btn_play"},
      {"near key name",
       [](Lines& l) { InsertAfterKey(l, "btn_recording", "bitmap_mo", "bitmap_dn=recording_do.bmp"); },
       Rule::NearName,
       "btn_recording",
       "bitmap_dn",
       {"btn_recording", "bitmap_dn"},
       "gemeint ist wohl bitmap_do"},
      {"key twice",
       [](Lines& l) { InsertAfterKey(l, "btn_dummy1", "mouseover", "font=Arial,9,0"); },
       Rule::DuplicateKey,
       "btn_dummy1",
       "font",
       {"btn_dummy1", "font", 2},
       "font steht zum zweiten Mal"},
      {"section twice",
       [](Lines& l) {
         // Written in capitals so that it repeats btn_dummy2 only when case is ignored. The 2 in
         // the expected place makes LineOf skip the original header and return this one.
         l.insert(l.end(), {"[BTN_DUMMY2]", "x_anmerkung=1"});
       },
       Rule::DuplicateSection,
       "btn_dummy2",
       "",
       {"btn_dummy2", "", 2},
       "der Abschnitt steht zum zweiten Mal"},
      {"a NUL byte hides a section at the end",
       [](Lines& l) {
         // The length 1 is needed, because "\0" read as a C string would be empty. The NUL shares
         // a line with the header, so the hidden part is this line and the next, the 2 lines with
         // 1 section of the expected text.
         l.push_back(std::string("\0", 1) + "[hinten]");
         l.push_back("x=1");
       },
       Rule::NulByte,
       "",
       "",
       {"hinten", "", 1},
       "ein NUL-Byte, hinter dem nichts mehr gelesen wird; dahinter verborgen: 2 Zeilen mit 1 Abschnitt (hinten)"},
  };
  return cases;
}

// EXPECT_TRUE is used because the ASSERT macros need a function that returns void. If the checker
// gives no result, the failure is recorded with its problem text and the caller goes on with an
// empty list instead of reading an empty optional.
std::vector<check::TFinding> Check(const QString& file) {
  QString problem;
  const auto findings = check::CheckSkinFile(file, QFileInfo(file).fileName(), problem);
  EXPECT_TRUE(findings.has_value()) << problem.toStdString();
  return findings.value_or(std::vector<check::TFinding>{});
}

}  // namespace checktest
