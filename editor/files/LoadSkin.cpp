#include "editor/files/LoadSkin.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "check/SkinCheck.h"
#include "disk/FileCheck.h"
#include "disk/PictureLoader.h"
#include "editor/document/SlotKeys.h"
#include "skin/Cp1252.h"
#include "skin/Geometry.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "store/FileLoad.h"
#include "store/LineModel.h"

namespace editor {
namespace {

// Readers strip every character up to the space from a value, so no value read
// from a file can be this text: it tells a missing key from one that reads "0".
const std::string Absent = "\x01";

QString CannotOpen(const QString& file, const QString& reason) {
  return QStringLiteral("Der Skin %1 kann nicht geöffnet werden: %2.")
      .arg(vk::Quoted(QFileInfo(file).fileName()), reason);
}

// Why the skin file itself cannot be read, or empty when it can. Only a regular
// file is opened, and without waiting, so a pipe never blocks the window.
QString FileProblem(const QString& file) { return vk::RegularFileProblem(file, store::MaxSkinFileBytes); }

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The section whose header stands right behind a UTF-8 byte-order mark at the
// start of the file, where the readers do not see it as a header; empty when
// there is none.
std::string_view SectionBehindMark(const TIniFile& ini) {
  if (ini.Lines.empty() || !ini.Lines.front().starts_with(Utf8Mark)) return {};
  const auto rest = store::Strip(ini.Lines.front().substr(Utf8Mark.size()));
  return store::IsHeader(rest) ? store::HeaderName(rest) : std::string_view{};
}

QString MarkHides(std::string_view section) {
  return QStringLiteral(
             "die Datei beginnt mit einer Byte-Order-Mark (UTF-8), hinter der der Abschnitt %1 "
             "nicht erkannt wird")
      .arg(QString::fromUtf8(section));
}

// Why the text is no skin at all, or empty: every skin has the section dlg_main.
QString NotASkin(const TIniFile& ini) {
  for (const std::string_view line : ini.Lines) {
    const auto t = store::Strip(line);
    if (store::IsHeader(t) && store::EqualFolded(store::HeaderName(t), skin::SecDlgMain)) return {};
  }
  if (store::EqualFolded(SectionBehindMark(ini), skin::SecDlgMain)) return MarkHides(skin::SecDlgMain);
  return QStringLiteral("die Datei ist kein Wellfang-Skin (sie hat keinen Abschnitt %1)")
      .arg(QString::fromUtf8(skin::SecDlgMain));
}

// Resolves the bitmap names of one opening as skin::ResolveBitmapPath does,
// from one listing of the skin's folder: a skin names some 180 files, nearly
// all plain names in its own folder, and asking the system about each one
// costs more than decoding the small pictures. A name the listing cannot
// answer for (in another folder, a link, a folder that cannot be listed) is
// resolved by skin::ResolveBitmapPath itself.
class TSlotResolver {
 public:
  TSlotResolver(const QString& skinDir, skin::TFolderNames& names)
      : skinDir_(skinDir), names_(names), folder_(QFileInfo(skinDir + QStringLiteral("x")).dir()) {
    // A backslash in the folder's own name would be read as a separator.
    if (skinDir.contains(u'\\')) return;
    // Kept open, so that the pictures are opened relative to it.
    dir_ = ::opendir(QFile::encodeName(skinDir).constData());
    if (!dir_) return;
    while (const dirent* entry = ::readdir(dir_)) entries_.insert(QByteArray(entry->d_name), entry->d_type);
    listed_ = true;
  }
  ~TSlotResolver() {
    if (dir_) ::closedir(dir_);
  }
  TSlotResolver(const TSlotResolver&) = delete;
  TSlotResolver& operator=(const TSlotResolver&) = delete;

  // The listed folder, open, or -1.
  int FolderFd() const { return dir_ ? ::dirfd(dir_) : -1; }
  // Whether `path`, as File resolved it, is a name in the listed folder that
  // the listing shows as a regular file (not a link); `name` is then that name.
  bool ListedRegular(const QString& path, QByteArray& name) const {
    if (!listed_ || !path.startsWith(skinDir_)) return false;
    const QStringView rest = QStringView(path).mid(skinDir_.size());
    if (rest.isEmpty() || rest.contains(u'/')) return false;
    name = QFile::encodeName(rest.toString());
    const auto entry = entries_.constFind(name);
    return entry != entries_.constEnd() && *entry == DT_REG;
  }

  // The file that `text` names: a fixed slot's value, or an element slot's
  // skin folder followed by the value.
  QString File(const QString& text) const {
    const QString name = text.startsWith(skinDir_) ? text.mid(skinDir_.size()) : text;
    if (!listed_ || name.isEmpty() || name.front() == u':' || name.contains(u'/') || name.contains(u'\\'))
      return skin::ResolveBitmapPath(skinDir_, text, names_);
    const auto entry = entries_.constFind(QFile::encodeName(name));
    // A link counts as what it names, and only a status call tells that.
    if (entry != entries_.constEnd() && (*entry == DT_LNK || *entry == DT_UNKNOWN))
      return skin::ResolveBitmapPath(skinDir_, text, names_);
    const QString path = skinDir_ + name;
    if (entry != entries_.constEnd()) return path;
    // Not there by its exact name: the one file that differs only in case.
    const QString match = Folded().value(name.toCaseFolded());
    return match.isEmpty() ? path : folder_.filePath(match);
  }

 private:
  // The folder's files by their case-folded names, as skin::TFolderNames lists
  // them (every entry but folders, links to folders included), with an empty
  // name where two files fold alike; made at the first name that needs it.
  const QHash<QString, QString>& Folded() const {
    if (folded_) return *folded_;
    QHash<QString, QString>& byFolded = folded_.emplace();
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it) {
      if (it.value() == DT_DIR) continue;
      if (it.value() == DT_LNK || it.value() == DT_UNKNOWN) {
        struct stat st {};
        if (::stat(QFile::encodeName(skinDir_).append(it.key()).constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      }
      const QString file = QFile::decodeName(it.key());
      const QString folded = file.toCaseFolded();
      const auto known = byFolded.constFind(folded);
      byFolded.insert(folded, known == byFolded.constEnd() ? file : QString());
    }
    return *folded_;
  }

  const QString skinDir_;
  skin::TFolderNames& names_;
  const QDir folder_;  // the folder of a plain name, as QFileInfo tells it
  DIR* dir_ = nullptr;
  bool listed_ = false;
  // Every name in the folder and its type as the listing tells it.
  QHash<QByteArray, unsigned char> entries_;
  mutable std::optional<QHash<QString, QString>> folded_;
};

// A picture that cannot be had, shown in its place when a skin is opened
// anyway: a grey box with a frame and both diagonals, `size` large.
QImage Placeholder(QSize size) {
  size = size.expandedTo(QSize(1, 1)).boundedTo(QSize(4096, 4096));
  QImage box(size, QImage::Format_RGB32);
  box.fill(qRgb(222, 222, 222));
  const QRgb ink = qRgb(200, 40, 40);
  const int w = size.width(), h = size.height();
  for (int x = 0; x < w; ++x) {
    box.setPixel(x, 0, ink);
    box.setPixel(x, h - 1, ink);
  }
  for (int y = 0; y < h; ++y) {
    box.setPixel(0, y, ink);
    box.setPixel(w - 1, y, ink);
  }
  const int steps = std::max(w, h);
  for (int i = 0; i < steps; ++i) {
    const int x = steps > 1 ? i * (w - 1) / (steps - 1) : 0;
    const int y = steps > 1 ? i * (h - 1) / (steps - 1) : 0;
    box.setPixel(x, y, ink);
    box.setPixel(w - 1 - x, y, ink);
  }
  return box;
}

class Decoder {
 public:
  Decoder(LoadedSkin& skin, const TSlotResolver& files, QString& error, qint64 budget, bool anyway,
          const vk::TPictureCache* held)
      : skin_(skin), files_(files), error_(error), budget_(budget), anyway_(anyway), held_(held) {}

  // Opened anyway, a picture that cannot be had becomes a placeholder this
  // large, and the opening goes on.
  QSize PlaceholderSize{32, 32};

  // Whether the last failure was a key that the text does not hold.
  bool KeyMissing = false;

  // The value of a bitmap key as read (default "0"); `absent` tells whether the
  // key line is missing.
  QString Value(std::string_view section, std::string_view key, bool* absent = nullptr) const {
    std::string raw = skin_.Ini->ReadString(std::string(section), std::string(key), Absent);
    const bool missing = raw == Absent;
    if (absent) *absent = missing;
    return missing ? QString::fromUtf8(skin::BitmapDefault) : skin::FromCp1252(raw);
  }

  // Decodes the picture that a bitmap key names; false with the error set when
  // it cannot be had. A file named again is decoded only once.
  bool Picture(std::string_view section, std::string_view key, QString& value, QImage& picture,
               std::vector<QString>& decoded) {
    if (Decode(section, key, value, picture, decoded)) return true;
    if (!anyway_) return false;
    picture = Placeholder(PlaceholderSize);
    return true;
  }

 private:
  bool Decode(std::string_view section, std::string_view key, QString& value, QImage& picture,
              std::vector<QString>& decoded) {
    bool absent = false;
    value = Value(section, key, &absent);
    if (absent && store::EqualFolded(SectionBehindMark(*skin_.Ini), section)) {
      error_ = CannotOpen(skin_.File, MarkHides(section));
      return false;
    }
    if (absent || value.isEmpty()) {
      KeyMissing = absent;
      error_ =
          CannotOpen(skin_.File, SlotKeyReason(*skin_.Ini, section, key, absent ? TSlotKey::Missing : TSlotKey::Empty));
      return false;
    }
    const QString path = files_.File(value);
    if (const QImage* known = skin_.Pictures.Find(path)) {
      picture = *known;
      return true;
    }
    // Shared with the skin open now, the picture takes no more memory.
    if (const QImage* had = held_ ? held_->Find(path) : nullptr) {
      if (const vk::TFileStamp now = vk::StampOf(path); now.Exists && now == held_->StampHeld(path)) {
        picture = *had;
        skin_.Pictures.Put(path, picture, now);
        decoded.push_back(path);
        return true;
      }
    }
    vk::TFileStamp stamp;
    qint64 claimed = 0;
    try {
      // The budget is checked from the header, before any pixel is decoded.
      // A file the listing shows is opened relative to the listed folder.
      QByteArray name;
      picture = files_.ListedRegular(path, name)
                    ? vk::LoadListedPicture(path, files_.FolderFd(), name, budget_ - spent_, &stamp, &claimed)
                    : vk::LoadPicture(path, budget_ - spent_, &stamp, &claimed);
    } catch (const vk::EPictureError& failure) {
      return Fail(section, key, failure.Reason);
    }
    spent_ += std::max(claimed, qint64(picture.width()) * picture.height() * kBytesPerPixel);
    skin_.Pictures.Put(path, picture, stamp);
    decoded.push_back(path);
    return true;
  }

  bool Fail(std::string_view section, std::string_view key, const QString& reason) {
    error_ = CannotOpen(skin_.File, QStringLiteral("Abschnitt %1, Schlüssel %2: %3")
                                        .arg(QString::fromUtf8(section), QString::fromUtf8(key), reason));
    return false;
  }

  LoadedSkin& skin_;
  const TSlotResolver& files_;
  QString& error_;
  const qint64 budget_;
  const bool anyway_;
  const vk::TPictureCache* held_;
  qint64 spent_ = 0;
};

}  // namespace

namespace {

// The opening; `absent` tells whether it failed for want of a section or key.
// `text`, when given, is read in place of the file's lines (the file itself is
// then neither looked at nor stamped).
std::unique_ptr<LoadedSkin> LoadWhole(const QString& file, const store::TTextLines* text, QString& error,
                                      qint64 heldBytes, bool& absent, bool anyway = false,
                                      const vk::TPictureCache* held = nullptr) {
  if (const QString problem = text ? QString() : FileProblem(file); !problem.isEmpty()) {
    error = CannotOpen(file, problem);
    return nullptr;
  }

  auto skin = std::make_unique<LoadedSkin>();
  skin->File = file;
  skin->SkinDir = skin::FolderOf(file);
  if (!text) skin->Stamp = StampOfFile(file);
  const std::string name = QFile::encodeName(file).toStdString();
  skin->Ini = text ? std::make_unique<TIniFile>(name, *text) : std::make_unique<TIniFile>(name);
  // Both readers hold the one loading of the file.
  skin->Coords = std::make_unique<TIniFile4>(name, skin->Ini->Lines);
  const TIniFile4& coords = *skin->Coords;
  if (const QString problem = NotASkin(*skin->Ini); !problem.isEmpty() && !anyway) {
    absent = true;
    error = CannotOpen(file, problem);
    return nullptr;
  }

  const TSlotResolver files(skin->SkinDir, skin->FolderNames);
  Decoder decoder(*skin, files, error, OpeningPictureBudget - heldBytes, anyway, held);
  // The fixed bitmaps in the order of the file: page backgrounds, player view, lists.
  for (const skin::SkinKey& key : skin::SavedKeys()) {
    if (key.Source != skin::ValueSource::Bitmap || key.Element) continue;
    const auto i = static_cast<std::size_t>(key.Slot);
    // A page background in its place has a page's size.
    decoder.PlaceholderSize = key.Slot >= 18 ? QSize(640, 460) : QSize(32, 32);
    if (!decoder.Picture(key.Section, key.Key, skin->FixedValues[i], skin->FixedPictures[i], skin->Decoded)) {
      absent = decoder.KeyMissing;
      return nullptr;
    }
  }

  const std::string dlg(skin::SecDlgMain);
  const skin::TListPanels lists =
      skin::ListPanels(coords.ReadFirst(dlg, "position_m", 0), coords.ReadSecondOfPair(dlg, "position_m", 0),
                       coords.ReadFirst(dlg, "position_g", 0), coords.ReadSecondOfPair(dlg, "position_g", 0),
                       coords.ReadFirst(dlg, "size_m", 0), coords.ReadSecondOfPair(dlg, "size_m", 0),
                       skin->Ini->ReadInteger(std::string(skin::SecPlayerView), "height", 0));
  skin->Lists = lists.Schedule;
  skin->PlayerViewHeight = lists.Player.height();

  for (const skin::SkinElement& element : skin::Elements) {
    LoadedElement& loaded = skin->Elements[static_cast<std::size_t>(&element - skin::Elements.data())];
    const std::string section(element.Section);
    loaded.Geometry =
        skin::ControlRect(coords.ReadFirst(section, "position", 0), coords.ReadSecondOfPadded(section, "position", 0),
                          coords.ReadFirst(section, "size", 0), coords.ReadSecondOfPair(section, "size", 0));
    if (element.IsLabel()) continue;
    for (int s = 0; s < element.StateCount; ++s) {
      const std::string key = "bitmap_" + std::string(skin::StateName(static_cast<skin::State>(s)));
      QString value;
      if (s == 0) {
        decoder.PlaceholderSize = loaded.Geometry.size();
        if (!decoder.Picture(element.Section, key, value, loaded.Up, skin->Decoded)) {
          absent = decoder.KeyMissing;
          return nullptr;
        }
      } else {
        value = decoder.Value(element.Section, key);
      }
      loaded.Slots[static_cast<std::size_t>(s)] = skin->SkinDir + value;
    }
  }
  auto& slotFiles = skin->SlotFiles.emplace();
  for (std::size_t slot = 0; slot < skin->FixedValues.size(); ++slot)
    slotFiles[slot] = files.File(skin->FixedValues[slot]);
  for (const skin::SkinElement& element : skin::Elements) {
    const LoadedElement& loaded = skin->Elements[static_cast<std::size_t>(&element - skin::Elements.data())];
    for (int s = 0; s < element.StateCount; ++s)
      slotFiles[static_cast<std::size_t>(element.FirstSlot + s)] =
          files.File(loaded.Slots[static_cast<std::size_t>(s)]);
  }
  return skin;
}

}  // namespace

std::unique_ptr<LoadedSkin> LoadSkin(const QString& file, QString& error, qint64 heldBytes) {
  bool absent = false;
  std::unique_ptr<LoadedSkin> skin = LoadWhole(file, nullptr, error, heldBytes, absent);
  // The readers stop at a NUL byte: what the opening missed stands behind it,
  // and that is the reason to give.
  if (!skin && absent)
    if (const std::optional<check::THiddenText> hidden = check::HiddenInFile(file); hidden && !hidden->Sections.empty())
      error = CannotOpen(file, check::NulReason(*hidden));
  return skin;
}

std::unique_ptr<LoadedSkin> LoadSkinText(const QString& file, const store::TTextLines& text, QString& error,
                                         qint64 heldBytes, const vk::TPictureCache* held) {
  bool absent = false;
  return LoadWhole(file, &text, error, heldBytes, absent, false, held);
}

std::unique_ptr<LoadedSkin> LoadSkinAnyway(const QString& file, const store::TTextLines* text, QString& error,
                                           qint64 heldBytes, const vk::TPictureCache* held) {
  bool absent = false;
  return LoadWhole(file, text, error, heldBytes, absent, true, held);
}

}  // namespace editor
