#include "check/SkinCheck.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <climits>

#include "check/SkinText.h"
#include "disk/FileCheck.h"
#include "disk/FolderListing.h"
#include "disk/PictureLoader.h"
#include "disk/ShownText.h"
#include "skin/Cp1252.h"
#include "skin/Geometry.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "store/FileLoad.h"
#include "store/Inifiles4.h"
#include "store/LineModel.h"
#include "store/NumberText.h"

namespace check {
namespace {

// Names and values stay Windows-1252 bytes while they are compared, and are decoded only for
// showing or for building paths.
QString Text(std::string_view text) { return skin::FromCp1252(std::string(text)); }
// A name or value from the skin as a finding shows it: whole up to a bound.
QString Shown(std::string_view text) {
  // One byte more than the bound, so that a longer text is still seen to be cut.
  return vk::Bounded(Text(text.substr(0, std::min<std::size_t>(text.size(), vk::BoundedBytes + 1))));
}
QString Quoted(const QString& text) { return vk::BoundedQuoted(text); }
QString SizeText(QSize size) { return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()); }

// The index is the state number: a picture's slot is the element's FirstSlot plus this index, so
// the order must match the slots.
constexpr std::array<std::string_view, 4> StateKeys{"bitmap_up", "bitmap_do", "bitmap_mo", "bitmap_da"};
// Every key an element section may hold; bitmap_da is no stranger in a
// three-state section, whose host simply has no use for it.
constexpr std::array<std::string_view, 10> ElementKeys{"position",  "size",      "bitmap_up",     "bitmap_do",
                                                       "bitmap_mo", "bitmap_da", "font_color_up", "font_color_do",
                                                       "font",      "mouseover"};

QString PageName(skin::Page page) {
  switch (page) {
    case skin::Page::Player:
      return QStringLiteral("Player");
    case skin::Page::Schedule:
      return QStringLiteral("Schedule");
    case skin::Page::Description:
      return QStringLiteral("Description");
  }
  return {};
}

// "der Seite Player", "den Seiten Player und Description", ...
QString OnPages(const std::vector<skin::Page>& pages) {
  QStringList names;
  for (skin::Page page : pages) names << PageName(page);
  if (names.size() == 1) return QStringLiteral("der Seite ") + names[0];
  // The last name comes off before the join, so three pages read "den Seiten Player, Schedule und
  // Description". Callers pass at least one page; takeLast needs an entry.
  const QString last = names.takeLast();
  return QStringLiteral("den Seiten ") + names.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

// The page background's slot: bitmap1 is the Player page's, bitmap0 the Schedule page's.
int BackgroundSlot(skin::Page page) {
  // The result indexes sizes_, so these numbers must agree with the slots that SavedKeys gives the
  // backgrounds.
  switch (page) {
    case skin::Page::Player:
      return 19;
    case skin::Page::Schedule:
      return 18;
    case skin::Page::Description:
      return 20;
  }
  return 19;
}

// Works by address: the element must be a reference into skin::Elements. A copy, as from a loop
// without the &, would give a meaningless row.
std::size_t RowOf(const skin::SkinElement& element) {
  return static_cast<std::size_t>(&element - skin::Elements.data());
}

// The known section of this name, in the format's spelling, or nothing.
std::optional<std::string_view> KnownSection(std::string_view name) {
  for (std::string_view known : skin::SectionOrder())
    if (store::EqualFolded(known, name)) return known;
  return std::nullopt;
}

// Compares exactly, so the name must already be in the format's spelling, as KnownSection returns
// it.
bool IsElementSection(std::string_view section) {
  for (const skin::SkinElement& element : skin::Elements)
    if (element.Section == section) return true;
  return false;
}

// The known names a section may hold.
std::vector<std::string_view> KeysOf(std::string_view section) {
  // An element section gets the full list whatever its number of states; the others get just the
  // keys that a save writes for them.
  if (IsElementSection(section)) return {ElementKeys.begin(), ElementKeys.end()};
  std::vector<std::string_view> keys;
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Section == section) keys.push_back(key.Key);
  return keys;
}

// The closest known name one or two letters away, or nothing.
std::optional<std::string_view> NearestName(std::string_view name, const std::vector<std::string_view>& known) {
  constexpr int kLimit = 2;
  std::optional<std::string_view> best;
  // Starting one above the limit means that only distances up to 2 are taken, and on a tie the
  // earlier candidate stays. A known name can come back as its own nearest, so callers rule out
  // known names themselves.
  int bestDistance = kLimit + 1;
  for (std::string_view candidate : known) {
    const int distance = NameDistance(name, candidate, kLimit);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

struct TPicture {
  std::optional<QSize> Size;
  QString Problem;  // the loader's reason when there is no size
};

// The three forms a coordinate key is written in.
enum class TNumberForm { Pair, Padded, Integer };

// Thrown to leave a check that was cancelled.
struct TCancelled {};

class TChecker {
 public:
  // A null flag means that the check cannot be cancelled. The poll comes after the text has been
  // split into sections, so a check cancelled by then does no further work.
  TChecker(const TCheckInput& input, const std::atomic<bool>* cancelled)
      : input_(input), cancelled_(cancelled), text_(input.Lines) {
    PollCancel();
  }

  std::vector<TFinding> Run();

 private:
  // The geometry that an opening takes from the text, and the slots too when
  // there is an editor's state to compare them with.
  skin::TSkinNow FromText() const;

  // Section and key are bounded here but the text is not, so callers shorten what they quote from
  // the skin with Shown or Quoted.
  void Add(Rule rule, int line, const QString& section, const QString& key, const QString& text,
           std::optional<skin::Page> page = std::nullopt) {
    findings_.push_back(TFinding{input_.File, line, rule, vk::Bounded(section), vk::Bounded(key), text, page});
  }
  const TSectionText* Find(std::string_view section) const { return text_.Find(section); }
  // The key's line, or its section's first header when the key is missing.
  int LineOf(std::string_view section, std::string_view key) const {
    // A missing section gives 0, the value that a finding uses for no line.
    const TSectionText* found = Find(section);
    return found ? LineOrHeader(*found, TSkinText::KeyLine(*found, key)) : 0;
  }
  static int LineOrHeader(const TSectionText& section, int keyLine) {
    // Relies on each section having at least one header line.
    return keyLine ? keyLine : section.Headers.front();
  }
  // A line of the text, stripped; `line` counts from 1.
  std::string_view LineText(int line) const { return store::Strip(input_.Lines[static_cast<std::size_t>(line - 1)]); }
  // The stripped key line a reader takes, or nothing when it is missing.
  std::optional<std::string_view> KeyText(std::string_view section, std::string_view key) const {
    const TSectionText* found = Find(section);
    const int line = found ? TSkinText::KeyLine(*found, key) : 0;
    if (!line) return std::nullopt;
    return LineText(line);
  }
  // The value as a reader returns it, or nothing when the key line is missing.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const {
    const std::optional<std::string_view> line = KeyText(section, key);
    return line ? std::optional(store::ValueOf(*line)) : std::nullopt;
  }
  // The numbers the opening reads from a key of two (each 0 when missing or no number).
  std::pair<std::int32_t, std::int32_t> Numbers(std::string_view section, std::string_view key, TNumberForm form) const;

  void CheckStructure();
  void CheckSections();
  // Whether the number key converts; adds its finding when it does not and was not edited.
  bool CheckNumber(std::string_view section, std::string_view key, TNumberForm form, bool edited);
  void CheckNumbers(const skin::TSkinNow& text, const skin::TSkinNow& now);
  void CheckPictures(const skin::TSkinNow& text, const skin::TSkinNow& now);
  void CheckStateSizes();
  void CheckPlaces(const skin::TSkinNow& now);
  const TPicture& Picture(const QString& file);
  // The one look the check takes at each file, kept for every slot naming it.
  const vk::TPictureLook& Look(const QString& file);
  // skin::ResolveBitmapPath, with the existence of the exact name taken from
  // Look; `path` is the value's path beside the skin.
  QString Resolve(const QString& value, const QString& path);
  vk::TClaimedSize Claimed(const QString& file);

  // Relaxed order is enough, since the flag announces no other data. The throw leaves from any
  // depth, so the checks need no return path for a cancelled run.
  void PollCancel() const {
    if (cancelled_ && cancelled_->load(std::memory_order_relaxed)) throw TCancelled{};
  }

  const TCheckInput& input_;
  const std::atomic<bool>* cancelled_;
  TSkinText text_;
  std::vector<TFinding> findings_;
  std::array<bool, skin::ElementCount> placeKnown_{};  // the element's geometry is usable
  // True only when all four numbers behind the list panels are usable; until then no element is
  // reported as hidden by a list.
  bool listsKnown_ = false;
  // Indexed by slot; an entry stays empty when the key, the file or the picture is unusable, and
  // the later checks then skip that slot.
  std::array<std::optional<QSize>, skin::SlotCount> sizes_{};
  std::array<QString, skin::SlotCount> names_{};  // the file name each slot's findings show
  QHash<QString, TPicture> pictures_;
  QHash<QString, vk::TPictureLook> looks_;
  vk::TFolderListing listing_;  // the skin's folder, read once for all its pictures
  skin::TFolderNames folderNames_;
  // Each bitmap slot's file and line, once its name is sound; slots the budget
  // refused; files the budget has counted.
  std::array<QString, skin::SlotCount> files_{};
  std::array<int, skin::SlotCount> lines_{};
  std::array<bool, skin::SlotCount> done_{};
  QSet<QString> counted_;
};

// The piece of a key line that holds one number of the form, as the
// coordinate reader cuts it.
std::string_view NumberText(std::string_view line, TNumberForm form, bool second) {
  // Pair and Padded share the cut for the first number and differ only in the second. Integer
  // takes the whole value and ignores `second`.
  switch (form) {
    case TNumberForm::Integer:
      return store::ValueOf(line);
    case TNumberForm::Pair:
      return store::CutOf(line, second ? store::TCut::SecondOfPair : store::TCut::First);
    case TNumberForm::Padded:
      return store::CutOf(line, second ? store::TCut::SecondOfPadded : store::TCut::First);
  }
  return {};
}

std::pair<std::int32_t, std::int32_t> TChecker::Numbers(std::string_view section, std::string_view key,
                                                        TNumberForm form) const {
  const std::optional<std::string_view> line = KeyText(section, key);
  if (!line) return {0, 0};
  return {store::ToInt32(NumberText(*line, form, false)).value_or(0),
          store::ToInt32(NumberText(*line, form, true)).value_or(0)};
}

skin::TSkinNow TChecker::FromText() const {
  skin::TSkinNow skin;
  const auto dlg = skin::SecDlgMain;
  // Placed as the opening places them, extreme values brought into the same bounds.
  const auto [mX, mY] = Numbers(dlg, "position_m", TNumberForm::Pair);
  const auto [gX, gY] = Numbers(dlg, "position_g", TNumberForm::Pair);
  const auto [width, height] = Numbers(dlg, "size_m", TNumberForm::Pair);
  const std::int32_t viewHeight =
      store::ToInt32(Value(skin::SecPlayerView, "height").value_or(std::string_view())).value_or(0);
  const skin::TListPanels lists = skin::ListPanels(mX, mY, gX, gY, width, height, viewHeight);
  skin.ListSchedule = lists.Schedule;
  skin.ListPlayer = lists.Player;
  for (const skin::SkinElement& element : skin::Elements) {
    const auto [left, top] = Numbers(element.Section, "position", TNumberForm::Padded);
    const auto [w, h] = Numbers(element.Section, "size", TNumberForm::Pair);
    skin.Lead[RowOf(element)] = skin::ControlRect(left, top, w, h);
  }
  // The names serve only to tell which slots the editor replaced.
  if (!input_.Now) return skin;
  for (const skin::SkinKey& key : skin::SavedKeys()) {
    if (key.Source != skin::ValueSource::Bitmap) continue;
    const QString value = Text(Value(key.Section, key.Key).value_or(skin::BitmapDefault));
    skin.BitmapPath[static_cast<std::size_t>(key.Slot)] =
        key.Slot < skin::FixedSlotCount ? value : input_.SkinDir + value;
  }
  return skin;
}

void TChecker::CheckStructure() {
  for (const TSectionText& section : text_.Sections()) {
    PollCancel();
    const std::optional<std::string_view> known = KnownSection(section.Name);
    // An unknown section is reported only when it resembles a known one. Either way its keys are
    // not examined, as there is no list to hold them against.
    if (!known) {
      if (const auto near = NearestName(section.Name, skin::SectionOrder()))
        Add(Rule::NearName, section.Headers.front(), Shown(section.Name), {},
            QStringLiteral("unbekannter Abschnitt %1, gemeint ist wohl %2")
                .arg(Quoted(Shown(section.Name)), Text(*near)));
      continue;
    }
    const QString name = Text(*known);
    // The first header is the valid one, so counting starts at 1 and each further header gives its
    // own finding.
    for (std::size_t i = 1; i < section.Headers.size(); ++i)
      Add(Rule::DuplicateSection, section.Headers[i], name, {},
          QStringLiteral("der Abschnitt steht zum zweiten Mal (zuerst in Zeile %1); gelesen wird jeder Schlüssel nur "
                         "dort, wo er zuerst steht")
              .arg(section.Headers.front()));
    const std::vector<std::string_view> keys = KeysOf(*known);
    for (const TKeyLine& line : section.Keys) {
      PollCancel();
      // First differs from Line only on a repeat. Leaving here keeps a misspelt key that is
      // written twice from being reported as a near name twice.
      if (line.First != line.Line) {
        Add(Rule::DuplicateKey, line.Line, name, Shown(line.Key),
            QStringLiteral("%1 steht zum zweiten Mal im Abschnitt; es gilt Zeile %2")
                .arg(Shown(line.Key), QString::number(line.First)));
        continue;
      }
      // Case is ignored, so a known key in other capitals is no stranger. An unknown key far from
      // all known ones passes without a finding.
      const bool isKnown = std::any_of(keys.begin(), keys.end(),
                                       [&](std::string_view key) { return store::EqualFolded(key, line.Key); });
      if (isKnown) continue;
      if (const auto near = NearestName(line.Key, keys))
        Add(Rule::NearName, line.Line, name, Shown(line.Key),
            QStringLiteral("unbekannter Schlüssel %1, gemeint ist wohl %2").arg(Quoted(Shown(line.Key)), Text(*near)));
    }
  }
}

void TChecker::CheckSections() {
  for (std::string_view section : skin::SectionOrder()) {
    if (Find(section)) continue;
    // Reached only when the section is not in the readable part. The rule stays the same as for a
    // plain absence; the text differs, because the section does exist in the file.
    if (input_.Hidden && std::any_of(input_.Hidden->Sections.begin(), input_.Hidden->Sections.end(),
                                     [&](const std::string& name) { return store::EqualFolded(name, section); })) {
      Add(section == skin::SecDlgMain ? Rule::NoDlgMain : Rule::SectionMissing, 0, Text(section), {},
          QStringLiteral("der Abschnitt steht erst hinter dem NUL-Byte in Zeile %1, wo nichts mehr gelesen wird")
              .arg(input_.Hidden->Line));
      continue;
    }
    if (section == skin::SecDlgMain)
      Add(Rule::NoDlgMain, 0, Text(section), {},
          QStringLiteral(
              "der Abschnitt dlg_main fehlt; er nennt die Hintergründe der Seiten und den Platz der Listen"));
    else
      Add(Rule::SectionMissing, 0, Text(section), {}, QStringLiteral("der Abschnitt fehlt"));
  }
}

// The result says whether the geometry may be used, not whether a finding was added: a missing
// section gives false in silence, and an edited value gives true even when its text does not
// convert.
bool TChecker::CheckNumber(std::string_view section, std::string_view key, TNumberForm form, bool edited) {
  if (!Find(section)) return false;  // told as a missing section
  const std::optional<std::string_view> line = KeyText(section, key);
  const std::optional<std::string_view> value = line ? std::optional(store::ValueOf(*line)) : std::nullopt;
  // Both halves of a pair must convert, while an integer has only one. One bad half therefore
  // makes the whole key unusable, though Numbers would still return the good half.
  const bool converts = line && store::ToInt32(NumberText(*line, form, false)) &&
                        (form == TNumberForm::Integer || store::ToInt32(NumberText(*line, form, true)));
  // An edit replaces the value: a save writes the number the window shows.
  if (converts || edited) return true;
  const QString name = Text(key);
  QString what;
  if (!value) {
    what = name + QStringLiteral(" fehlt");
  } else {
    // The two-number keys share a form, so the key's name decides whether the text speaks of a
    // size or a place.
    const bool isSize = key.find("size") != std::string_view::npos;
    const QString shape = form == TNumberForm::Integer  ? QStringLiteral("ist keine ganze Zahl")
                          : form == TNumberForm::Padded ? QStringLiteral("ist kein Platz der Form X,Y, 0, 0")
                          : isSize                      ? QStringLiteral("ist keine Größe der Form Breite,Höhe")
                                                        : QStringLiteral("ist kein Platz der Form X,Y");
    what = QStringLiteral("%1 %2 %3").arg(name, Quoted(Shown(*value)), shape);
  }
  // When the key itself is missing, LineOf falls back to the section's header, so the finding
  // still leads to the right spot.
  Add(Rule::NumberInvalid, LineOf(section, key), Text(section), name, what);
  return false;
}

void TChecker::CheckNumbers(const skin::TSkinNow& text, const skin::TSkinNow& now) {
  const bool editor = input_.Now.has_value();
  const auto dlg = skin::SecDlgMain;
  const bool listMoved = editor && now.ListPlayer.topLeft() != text.ListPlayer.topLeft();
  const bool heightChanged = editor && now.ListPlayer.height() != text.ListPlayer.height();
  const bool sizeChanged = editor && (now.ListSchedule.width() != text.ListSchedule.width() || heightChanged);
  bool lists = CheckNumber(dlg, "position_m", TNumberForm::Pair, listMoved);
  lists = CheckNumber(dlg, "position_g", TNumberForm::Pair, listMoved) && lists;
  lists = CheckNumber(dlg, "size_m", TNumberForm::Pair, sizeChanged) && lists;
  lists = CheckNumber(skin::SecPlayerView, "height", TNumberForm::Integer, heightChanged) && lists;
  listsKnown_ = lists;

  for (const skin::SkinElement& element : skin::Elements) {
    const QRect& was = text.Lead[RowOf(element)];
    const QRect& is = now.Lead[RowOf(element)];
    const bool placed =
        CheckNumber(element.Section, "position", TNumberForm::Padded, editor && was.topLeft() != is.topLeft());
    const bool sized = CheckNumber(element.Section, "size", TNumberForm::Pair, editor && was.size() != is.size());
    placeKnown_[RowOf(element)] = placed && sized;
  }
}

// Keeps failures as well as sizes, so a broken file named by five slots is decoded once. The
// reference points into the hash and should be used before the next call, since an insertion can
// move entries. Only a file not seen before polls for cancelling.
const TPicture& TChecker::Picture(const QString& file) {
  const auto known = pictures_.constFind(file);
  if (known != pictures_.constEnd()) return *known;
  PollCancel();
  TPicture picture;
  // The header tells for the plain bitmaps that skins are made of; the rest is decoded.
  picture.Size = Look(file).Size;
  if (!picture.Size) {
    try {
      picture.Size = vk::LoadPicture(file).size();
    } catch (const vk::EPictureError& error) {
      picture.Problem = error.Reason;
    }
  }
  return *pictures_.insert(file, picture);
}

const vk::TPictureLook& TChecker::Look(const QString& file) {
  const auto known = looks_.constFind(file);
  if (known != looks_.constEnd()) return *known;
  return *looks_.insert(
      file, input_.Seen ? vk::LookAtPicture(file, listing_, *input_.Seen) : vk::LookAtPicture(file, listing_));
}

QString TChecker::Resolve(const QString& value, const QString& path) {
  // The exact name wins whenever it exists. Otherwise, if the value says Exit.bmp and the folder's
  // one match is exit.bmp, the path of exit.bmp comes back, and the caller sees the difference and
  // reports the case.
  if (value.isEmpty() || Look(path).Exists) return path;
  // Ambiguous or absent: the exact name, which then fails as missing.
  const QFileInfo info(path);
  const QString match = folderNames_.Match(info.dir().path(), info.fileName());
  return match.isEmpty() ? path : info.dir().filePath(match);
}

// What the header claims, without decoding. A file that is not regular gets an empty claim and is
// not passed on to ClaimedSize.
vk::TClaimedSize TChecker::Claimed(const QString& file) {
  const vk::TPictureLook& look = Look(file);
  if (look.Size) return {look.Size->width(), look.Size->height()};
  return look.Regular ? vk::ClaimedSize(file) : vk::TClaimedSize{};
}

void TChecker::CheckPictures(const skin::TSkinNow& text, const skin::TSkinNow& now) {
  for (const skin::SkinKey& key : skin::SavedKeys()) {
    if (key.Source != skin::ValueSource::Bitmap) continue;
    const TSectionText* section = Find(key.Section);
    if (!section) continue;  // told as a missing section
    const auto slot = static_cast<std::size_t>(key.Slot);
    const int keyLine = TSkinText::KeyLine(*section, key.Key);
    const int line = LineOrHeader(*section, keyLine);
    const QString keyName = Text(key.Key);
    const auto add = [&](Rule rule, const QString& what) { Add(rule, line, Text(key.Section), keyName, what); };

    QString file;
    if (!input_.Now || now.BitmapPath[slot] == text.BitmapPath[slot]) {
      if (!keyLine) {
        add(Rule::PictureKeyMissing, keyName + QStringLiteral(" fehlt"));
        continue;
      }
      const QString value = Text(store::ValueOf(LineText(keyLine)));
      if (value.isEmpty()) {
        add(Rule::PictureNameEmpty, keyName + QStringLiteral(" nennt keine Datei"));
        continue;
      }
      names_[slot] = skin::ValueFileNamePart(value);
      if (names_[slot] != value)
        add(Rule::FolderPart, QStringLiteral("%1 %2 enthält einen Ordner; gespeichert wird nur %3, und das "
                                             "Speichern legt eine Kopie des Bildes neben den Skin")
                                  .arg(keyName, Quoted(value), Quoted(names_[slot])));
      const QString exact = skin::BitmapPathOf(input_.SkinDir, value);
      file = Resolve(value, exact);
      if (file != exact)
        add(Rule::CaseOnly, QStringLiteral("%1 %2 gibt es nur als %3; wo Groß- und Kleinschreibung zählen, fehlt das "
                                           "Bild")
                                .arg(keyName, Quoted(value), Quoted(QFileInfo(file).fileName())));
    } else {
      // Replaced in the editor: the slot holds the chosen file's full path. A
      // file from another folder is no finding: saving copies it beside the skin.
      file = Resolve(now.BitmapPath[slot], skin::BitmapPathOf(input_.SkinDir, now.BitmapPath[slot]));
      names_[slot] = skin::FileNamePart(now.BitmapPath[slot]);
    }
    files_[slot] = file;
    lines_[slot] = line;
  }

  // The pictures an opening decodes, in its order, against its budget: a
  // picture over the size rule's limits is refused from its header, as the
  // opening refuses it, and the opening stops at its first refusal.
  qint64 spent = 0;
  bool budgetOpen = true;
  const auto picture = [&](std::size_t slot, const skin::SkinKey& key) {
    if (files_[slot].isEmpty()) {
      budgetOpen = false;
      return;
    }
    std::optional<QString> overBudget;
    qint64 claimed = 0;
    if (budgetOpen) {
      const vk::TClaimedSize size = Claimed(files_[slot]);
      claimed = size.Bytes();
      if (size.Known() && !vk::PictureFits(size, vk::OpeningPictureBudget - spent) && !counted_.contains(files_[slot]))
        overBudget = vk::PictureTooLargeReason(files_[slot], size);
    }
    if (overBudget) {
      Add(Rule::PictureBroken, lines_[slot], Text(key.Section), Text(key.Key),
          Text(key.Key) + QStringLiteral(": ") + *overBudget);
      budgetOpen = false;
      done_[slot] = true;
      return;
    }
    const TPicture& found = Picture(files_[slot]);
    if (budgetOpen && found.Size && !counted_.contains(files_[slot])) {
      spent += std::max(claimed, qint64(found.Size->width()) * found.Size->height() * vk::BytesPerPixel);
      counted_.insert(files_[slot]);
    }
    if (!found.Size) budgetOpen = false;
  };
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap && !key.Element) picture(static_cast<std::size_t>(key.Slot), key);
  for (const skin::SkinElement& element : skin::Elements) {
    if (element.IsLabel()) continue;
    for (const skin::SkinKey& key : skin::SavedKeys())
      if (key.Source == skin::ValueSource::Bitmap && key.Slot == element.FirstSlot)
        picture(static_cast<std::size_t>(key.Slot), key);
  }

  for (const skin::SkinKey& key : skin::SavedKeys()) {
    if (key.Source != skin::ValueSource::Bitmap) continue;
    const auto slot = static_cast<std::size_t>(key.Slot);
    if (files_[slot].isEmpty() || done_[slot]) continue;
    const TPicture& found = Picture(files_[slot]);
    if (!found.Size)
      Add(Rule::PictureBroken, lines_[slot], Text(key.Section), Text(key.Key),
          Text(key.Key) + QStringLiteral(": ") + found.Problem);
    sizes_[slot] = found.Size;
  }
}

void TChecker::CheckStateSizes() {
  for (const skin::SkinElement& element : skin::Elements) {
    if (element.IsLabel()) continue;
    const auto first = static_cast<std::size_t>(element.FirstSlot);
    const std::optional<QSize>& up = sizes_[first];
    // Without the size of up there is nothing to compare with, and the reason has been reported
    // already.
    if (!up) continue;
    // State 0 is up itself. With three states the loop compares do and mo, with four also da, each
    // in the slot after the one before.
    for (int s = 1; s < element.StateCount; ++s) {
      const std::size_t slot = first + static_cast<std::size_t>(s);
      const std::optional<QSize>& size = sizes_[slot];
      if (!size || *size == *up) continue;
      const std::string_view key = StateKeys[static_cast<std::size_t>(s)];
      Add(Rule::StateSize, LineOf(element.Section, key), Text(element.Section), Text(key),
          QStringLiteral("%1 %2 ist %3 Pixel groß, bitmap_up %4")
              .arg(Text(key), Quoted(names_[slot]), SizeText(*size), SizeText(*up)));
    }
  }
}

void TChecker::CheckPlaces(const skin::TSkinNow& now) {
  const auto listOn = [&](skin::Page page) { return page == skin::Page::Player ? now.ListPlayer : now.ListSchedule; };
  for (const skin::SkinElement& element : skin::Elements) {
    const std::size_t row = RowOf(element);
    const QRect& rect = now.Lead[row];
    if (!placeKnown_[row] || rect.isEmpty()) continue;
    std::vector<skin::Page> outside, under;
    QStringList backgrounds;
    bool wholly = true;
    for (skin::Page page : skin::AllPages) {
      if (!element.HasPage(page)) continue;
      if (const std::optional<QSize>& background = sizes_[static_cast<std::size_t>(BackgroundSlot(page))]) {
        const QRect area(QPoint(0, 0), *background);
        if (!area.contains(rect)) {
          outside.push_back(page);
          backgrounds << PageName(page) + QLatin1Char(' ') + SizeText(*background);
          wholly = wholly && !area.intersects(rect);
        }
      }
      const QRect list = listOn(page);
      if (listsKnown_ && !list.isEmpty() && list.contains(rect)) under.push_back(page);
    }
    if (outside.empty() && under.empty()) continue;
    // Made only for a finding: most elements of a sound skin have none.
    const int line = LineOf(element.Section, "position");
    const QString section = Text(element.Section);
    const QString place =
        QStringLiteral("Platz %1,%2, Größe %3").arg(rect.x()).arg(rect.y()).arg(SizeText(rect.size()));
    if (!outside.empty())
      Add(Rule::OutsidePage, line, section, QStringLiteral("position"),
          QStringLiteral("%1 des Hintergrunds auf %2 (%3): %4")
              .arg(wholly ? QStringLiteral("liegt ganz außerhalb") : QStringLiteral("ragt über den Rand"),
                   OnPages(outside), backgrounds.join(QStringLiteral(", ")), place),
          outside.front());
    if (!under.empty())
      Add(Rule::UnderList, line, section, QStringLiteral("position"),
          QStringLiteral("ist auf %1 ganz unter der Liste verborgen: %2").arg(OnPages(under), place), under.front());
  }

  // Each pair once, told at the element whose position comes later in the file.
  for (std::size_t a = 0; a < skin::Elements.size(); ++a) {
    for (std::size_t b = a + 1; b < skin::Elements.size(); ++b) {
      if (!placeKnown_[a] || !placeKnown_[b]) continue;
      const QRect& ra = now.Lead[a];
      const QRect& rb = now.Lead[b];
      if (ra.isEmpty() || rb.isEmpty() || !ra.intersects(rb)) continue;
      std::vector<skin::Page> pages;
      for (skin::Page page : skin::AllPages)
        if (skin::Elements[a].HasPage(page) && skin::Elements[b].HasPage(page)) pages.push_back(page);
      if (pages.empty()) continue;
      const skin::SkinElement* first = &skin::Elements[a];
      const skin::SkinElement* second = &skin::Elements[b];
      if (LineOf(first->Section, "position") > LineOf(second->Section, "position")) std::swap(first, second);
      Add(Rule::Overlap, LineOf(second->Section, "position"), Text(second->Section), QStringLiteral("position"),
          QStringLiteral("überlappt %1 auf %2").arg(Text(first->Section), OnPages(pages)), pages.front());
    }
  }
}

std::vector<TFinding> TChecker::Run() {
  if (input_.Hidden) Add(Rule::NulByte, input_.Hidden->Line, {}, {}, NulReason(*input_.Hidden));
  const bool anyKnown = std::any_of(text_.Sections().begin(), text_.Sections().end(),
                                    [](const TSectionText& section) { return KnownSection(section.Name).has_value(); });
  if (!anyKnown) {
    if (!input_.Hidden || input_.Hidden->Sections.empty())
      Add(Rule::NoDlgMain, 0, {}, {}, QStringLiteral("die Datei enthält keinen Abschnitt eines Skins"));
    return std::move(findings_);
  }
  CheckStructure();
  CheckSections();
  const skin::TSkinNow text = FromText();
  const skin::TSkinNow& now = input_.Now ? *input_.Now : text;
  CheckNumbers(text, now);
  CheckPictures(text, now);
  CheckStateSizes();
  CheckPlaces(now);
  std::stable_sort(findings_.begin(), findings_.end(), [](const TFinding& a, const TFinding& b) {
    return (a.Line ? a.Line : INT_MAX) < (b.Line ? b.Line : INT_MAX);
  });
  return std::move(findings_);
}

// Why the skin file cannot be read at all, or empty when it can: the opening's
// own test, so that a pipe or device is refused without waiting on it.
QString FileProblem(const QString& file) { return vk::RegularFileProblem(file, store::MaxSkinFileBytes); }

}  // namespace

std::vector<TFinding> CheckSkin(const TCheckInput& input) { return TChecker(input, nullptr).Run(); }

// An empty optional means cancelled, an empty list means no findings. What was found before the
// cancelling is dropped, and other exceptions pass through.
std::optional<std::vector<TFinding>> CheckSkin(const TCheckInput& input, const std::atomic<bool>& cancelled) {
  try {
    return TChecker(input, &cancelled).Run();
  } catch (const TCancelled&) {
    return std::nullopt;
  }
}

std::optional<THiddenText> HiddenInFile(const QString& file) {
  const vk::TOpenedFile opened = vk::OpenRegularFile(file);
  if (opened.Problem != vk::TFileProblem::None) return std::nullopt;
  QFile text;
  // Until open succeeds the descriptor belongs to this function, so both ways of failing close it
  // by hand; afterwards QFile closes it. The size is tested first, so too large a file is never
  // read.
  if (static_cast<quint64>(opened.Stamp.Size) > store::MaxSkinFileBytes ||
      !text.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(opened.Fd);
    return std::nullopt;
  }
  const QByteArray bytes = text.readAll();
  // This is a second reading of the file, which may have changed since it was loaded; without a
  // NUL byte there is nothing to report.
  if (!bytes.contains('\0')) return std::nullopt;
  return HiddenBehindNul(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString NulReason(const THiddenText& hidden) {
  QString reason = QStringLiteral("die Datei enthält in Zeile %1 ein NUL-Byte, hinter dem nichts mehr gelesen wird")
                       .arg(hidden.Line);
  if (hidden.Sections.empty())
    return reason + QStringLiteral("; dahinter %1 %2 ohne Abschnittskopf")
                        .arg(hidden.Lines)
                        .arg(hidden.Lines == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"));
  // Seven hidden sections show five names and an ellipsis, while the count in the text still says
  // 7.
  constexpr std::size_t Named = 5;
  QStringList names;
  for (std::size_t i = 0; i < std::min(Named, hidden.Sections.size()); ++i)
    names << vk::Shortened(Text(hidden.Sections[i]), 40);
  if (hidden.Sections.size() > Named) names << QStringLiteral("…");
  // All values go into one call, which replaces the markers in a single pass. In a chain of calls,
  // a section name containing %1 would itself be taken for a marker.
  return reason + QStringLiteral("; dahinter verborgen: %1 %2 mit %3 %4 (%5)")
                      .arg(QString::number(hidden.Lines),
                           hidden.Lines == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"),
                           QString::number(hidden.Sections.size()),
                           hidden.Sections.size() == 1 ? QStringLiteral("Abschnitt") : QStringLiteral("Abschnitten"),
                           names.join(QStringLiteral(", ")));
}

std::optional<std::vector<TFinding>> CheckSkinFile(const QString& file, const QString& shownAs, QString& problem,
                                                   vk::TSeenHeaders* seen) {
  problem = FileProblem(file);
  if (!problem.isEmpty()) return std::nullopt;
  TCheckInput input;
  input.File = shownAs;
  input.Seen = seen;
  input.SkinDir = skin::FolderOf(file);
  store::TLoadedText loaded = store::LoadText(QFile::encodeName(file).toStdString());
  if (loaded.Status.Fault == store::TFileStatus::TooLarge) {
    problem = vk::TooLargeReason(QFileInfo(file).size(), store::MaxSkinFileBytes);
    return std::nullopt;
  }
  if (loaded.Status.Fault == store::TFileStatus::HoldsNul) input.Hidden = HiddenInFile(file);
  input.Lines = std::move(loaded.Lines);
  return CheckSkin(input);
}

// Finds the line that was probably meant to be `key`: in a section with position misspelt as
// postion, asking for position returns that line. `key` must be in the format's spelling, because
// it is compared exactly.
std::optional<TKeyLine> MistypedKey(const TSkinText& text, std::string_view section, std::string_view key) {
  const std::optional<std::string_view> known = KnownSection(section);
  const TSectionText* found = text.Find(section);
  if (!known || !found) return std::nullopt;
  const std::vector<std::string_view> keys = KeysOf(*known);
  for (const TKeyLine& line : found->Keys) {
    // Repeats are passed over, and so is a line with no near name, as an empty optional is unequal
    // to any key.
    if (line.First != line.Line || NearestName(line.Key, keys) != key) continue;
    // A correctly written key can be its own nearest name, so known names are ruled out before the
    // line counts as mistyped.
    const bool isKnown = std::any_of(keys.begin(), keys.end(),
                                     [&](std::string_view name) { return store::EqualFolded(name, line.Key); });
    if (!isKnown) return line;
  }
  return std::nullopt;
}

std::optional<std::string_view> MeantSection(std::string_view name) {
  if (KnownSection(name)) return std::nullopt;
  return NearestName(name, skin::SectionOrder());
}

TCounts CountOf(const std::vector<TFinding>& findings) {
  TCounts counts;
  // Each finding raises exactly one counter, so the two add up to the number of findings.
  for (const TFinding& finding : findings) (finding.Severity() == Level::Fehler ? counts.Errors : counts.Warnings)++;
  return counts;
}

}  // namespace check
