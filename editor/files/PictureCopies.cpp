// Where the pictures of a saved skin come to lie. A skin names its pictures
// relative to its own folder, so a save puts every picture that a slot names
// beside the saved skin: a picture chosen from another folder, and every
// picture when the skin is saved into another folder, is copied there.

#include "editor/files/PictureCopies.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <optional>
#include <set>
#include <string>

#include "disk/FileCheck.h"
#include "disk/FolderListing.h"
#include "disk/ShownText.h"
#include "editor/document/SlotKeys.h"
#include "skin/Cp1252.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "store/FileStore.h"
#include "store/Folders.h"

namespace editor {
namespace {

using vk::Quoted;

// A name with a number put before its extension: "fresh_up.bmp", 2 gives
// "fresh_up-2.bmp"; the folder part stays.
QString Numbered(const QString& name, int number) {
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const qsizetype at = dot > slash + 1 ? dot : name.size();
  return name.left(at) + QStringLiteral("-%1").arg(number) + name.mid(at);
}

// Whether a copy may keep the folder part of a value: only a folder below the
// skin's own. An absolute value or one that climbs out with ".." would have
// the save write outside the folder the user chose; such a picture is copied
// beside the skin under its bare name.
bool KeepsFolderPart(const QString& name) {
  if (QDir::isAbsolutePath(name)) return false;
  for (const QString& part : name.split(QLatin1Char('/')))
    if (part == QStringLiteral("..")) return false;
  return true;
}

struct TIdentity {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
};

std::optional<TIdentity> IdentityOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  if (!S_ISREG(st.st_mode)) return TIdentity{st.st_dev, st.st_ino, -1};
  return TIdentity{st.st_dev, st.st_ino, st.st_size};
}

// The bytes of a regular file, read without waiting on a pipe put in its place.
std::optional<QByteArray> ReadPicture(const QString& path, int* error = nullptr) {
  const vk::TOpenedFile opened = vk::OpenRegularFile(path);
  if (opened.Fd < 0) {
    if (error) *error = opened.Error ? opened.Error : ENOENT;
    return std::nullopt;
  }
  QFile file;
  std::optional<QByteArray> bytes;
  if (file.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    QByteArray all = file.readAll();
    if (file.error() == QFileDevice::NoError)
      bytes = std::move(all);
    else if (error)
      *error = EIO;
  } else {
    ::close(opened.Fd);
    if (error) *error = EIO;
  }
  return bytes;
}

// Whether `path` is skin::BitmapPathOf(folder, name), told without making that
// path for the plain relative name that nearly every slot has.
bool IsPathOf(const QString& folder, const QString& name, const QString& path) {
  if (name.contains(u'\\') || name.startsWith(u'/') || name.startsWith(u':'))
    return skin::BitmapPathOf(folder, name) == path;
  return path.size() == folder.size() + name.size() && path.startsWith(folder) &&
         QStringView(path).sliced(folder.size()) == name;
}

bool SameContent(const QString& a, const QString& b) {
  const std::optional<TIdentity> ia = IdentityOf(a), ib = IdentityOf(b);
  if (!ia || !ib || ia->Size < 0 || ib->Size < 0 || ia->Size != ib->Size) return false;
  const std::optional<QByteArray> ba = ReadPicture(a), bb = ReadPicture(b);
  return ba && bb && *ba == *bb;
}

QString Unwritable(const skin::SkinKey& key, const std::array<QString, skin::SlotCount>& saved) {
  return QStringLiteral("der Dateiname %1 in Abschnitt %2, Schlüssel %3 lässt sich nicht als Windows-1252 schreiben")
      .arg(Quoted(saved[static_cast<std::size_t>(key.Slot)]), QString::fromUtf8(key.Section),
           QString::fromUtf8(key.Key));
}

}  // namespace

QString SavedName(const SaveInput& input, int slot) {
  const QString& path = input.Now.BitmapPath[static_cast<std::size_t>(slot)];
  if (input.Opened) {
    const QString value = input.Memo ? input.Memo->OpenedValues(*input.Opened)[static_cast<std::size_t>(slot)]
                                     : OpenedSlotValue(*input.Opened, slot);
    // A slot that still holds what the opened skin's value gave it keeps that
    // value's own file-name part, so that "sub/bg.bmp" stays.
    const bool asOpened = slot < skin::FixedSlotCount ? path == value
                                                      : path.size() == input.SkinDir.size() + value.size() &&
                                                            path.startsWith(input.SkinDir) && path.endsWith(value);
    if (asOpened) return skin::ValueFileNamePart(value);
  }
  // A chosen file is saved with its own name.
  return skin::FileNamePart(path);
}

std::array<QString, skin::SlotCount> SavedNames(const SaveInput& input) {
  std::array<QString, skin::SlotCount> saved;
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap) saved[static_cast<std::size_t>(key.Slot)] = SavedName(input, key.Slot);
  return saved;
}

TFileNames FileNames(const std::array<QString, skin::SlotCount>& saved) {
  TFileNames names;
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap)
      names[static_cast<std::size_t>(key.Slot)] = skin::ToCp1252(saved[static_cast<std::size_t>(key.Slot)]);
  return names;
}

std::optional<QString> UnwritableName(const std::array<QString, skin::SlotCount>& saved) {
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap && !skin::WritableAsCp1252(saved[static_cast<std::size_t>(key.Slot)]))
      return Unwritable(key, saved);
  return std::nullopt;
}

std::optional<QString> UnwritableName(const std::array<QString, skin::SlotCount>& saved, const TFileNames& names) {
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap && !names[static_cast<std::size_t>(key.Slot)])
      return Unwritable(key, saved);
  return std::nullopt;
}

TSavePlan PlanSave(const QString& file, const SaveInput& input) {
  TSavePlan plan;
  const QString folder = skin::FolderOf(QFileInfo(file).absoluteFilePath());
  skin::TFolderNames sourceNames, targetNames;
  // The copies planned so far, by destination: a later slot that names the
  // same picture uses the same copy, another picture takes another name.
  QHash<QString, QString> planned;
  const auto occupied = [&](const QString& destination, const QString& source) {
    if (const auto it = planned.constFind(destination); it != planned.cend()) return *it != source;
    if (!IdentityOf(destination)) return false;
    return !SameContent(destination, source);
  };

  plan.Names = SavedNames(input);
  // A name the skin cannot hold ends the save before any question.
  if ((plan.Problem = UnwritableName(plan.Names))) return plan;

  // Each picture is looked at once, however many slots name it, and through
  // one listing of its folder: where it is and which file it is. (Whether it
  // can be read is found when a copy reads it; one beside the saved skin is
  // named as it was.)
  struct TSource {
    QString Path;
    std::optional<TIdentity> File;  // the plain file there, its size left out
  };
  vk::TFolderListing listing;
  const auto regularFile = [&](const QString& path) -> std::optional<TIdentity> {
    const QByteArray name = QFile::encodeName(path);
    const vk::TFolderListing::TEntry entry = listing.Look(name);
    if (entry.Kind == vk::TFolderListing::TKind::Regular) return TIdentity{entry.Device, entry.Inode, 0};
    if (entry.Kind != vk::TFolderListing::TKind::Unknown) return std::nullopt;
    const std::optional<TIdentity> looked = IdentityOf(path);
    if (!looked || looked->Size < 0) return std::nullopt;
    return looked;
  };
  QHash<QString, TSource> sources;  // by the slot's path
  sources.reserve(skin::SlotCount);
  const auto sourceOf = [&](const QString& slotPath) -> const TSource& {
    if (const auto it = sources.constFind(slotPath); it != sources.cend()) return *it;
    TSource found;
    found.Path = skin::BitmapPathOf(input.SkinDir, slotPath);
    found.File = regularFile(found.Path);
    if (!found.File && !slotPath.isEmpty()) {
      const QString matched = skin::ResolveBitmapPath(input.SkinDir, slotPath, sourceNames);
      if (matched != found.Path) {
        found.Path = matched;
        found.File = regularFile(matched);
      }
    }
    return *sources.insert(slotPath, found);
  };

  for (const skin::SkinKey& key : skin::SavedKeys()) {
    if (key.Source != skin::ValueSource::Bitmap) continue;
    const auto slot = static_cast<std::size_t>(key.Slot);
    const QString name = plan.Names[slot];
    if (name.isEmpty()) continue;

    const TSource& found = sourceOf(input.Now.BitmapPath[slot]);
    if (!found.File) {
      // A key the opened text lacks reads as the file "0", which is no picture's name.
      if (input.Opened &&
          SlotKeyOf(*input.Opened, input.SkinDir, key.Slot, input.Now.BitmapPath[slot]) != TSlotKey::Named)
        continue;
      if (!plan.Missing.contains(name)) plan.Missing << name;
      if (OpeningNeeds(key.Slot) && !plan.Unopenable.contains(name)) plan.Unopenable << name;
      continue;
    }
    const QString& source = found.Path;

    // Where the saved skin will look for the picture: there already? The very
    // path the picture was found at needs no further look (a save onto the
    // open skin, whose pictures all lie beside it).
    if (IsPathOf(folder, name, source)) continue;
    const QString looked = skin::ResolveBitmapPath(folder, name, targetNames);
    const std::optional<TIdentity> there = IdentityOf(looked);
    if (there && there->Device == found.File->Device && there->Inode == found.File->Inode) continue;

    const QString base = KeepsFolderPart(name) ? name : skin::FileNamePart(name);
    constexpr int MostNumbers = 10000;
    bool placed = false;
    for (int number = 1; number <= MostNumbers && !placed; ++number) {
      const QString candidate = number == 1 ? base : Numbered(base, number);
      const QString destination = skin::ResolveBitmapPath(folder, candidate, targetNames);
      if (occupied(destination, source)) continue;
      placed = true;
      plan.Names[slot] = candidate;
      if (planned.contains(destination) || IdentityOf(destination)) break;  // the same picture is there
      planned.insert(destination, source);
      plan.Copies.push_back({source, destination});
    }
    if (!placed && !plan.Problem)
      plan.Problem = QStringLiteral("neben dem Skin ist kein freier Name für das Bild %1").arg(Quoted(name));
  }
  return plan;
}

std::optional<QString> CopyPictures(const std::vector<TPictureCopy>& copies, std::vector<QString>& made) {
  // Each copy is flushed as it is written; the folders that their renames
  // changed are flushed once each when all are there, and before the skin that
  // names them is stored.
  std::set<std::string> folders;
  for (const TPictureCopy& copy : copies) {
    const auto cannot = [&](const QString& reason) {
      return QStringLiteral("das Bild %1 kann nicht nach %2 kopiert werden: %3")
          .arg(Quoted(QFileInfo(copy.From).fileName()), Quoted(QFileInfo(copy.To).absolutePath()), reason);
    };
    int error = 0;
    const std::optional<QByteArray> bytes = ReadPicture(copy.From, &error);
    if (!bytes) return cannot(vk::SystemReason(error));

    // A folder that the value names is made, and remembered so that a failed
    // save takes it away again.
    QStringList newFolders;
    for (QDir up = QFileInfo(copy.To).dir(); !up.exists(); up.setPath(QFileInfo(up.path()).path()))
      newFolders.prepend(up.path());
    for (const QString& newFolder : newFolders) {
      if (::mkdir(QFile::encodeName(newFolder).constData(), 0777) != 0) return cannot(vk::SystemReason(errno));
      made.push_back(newFolder + QLatin1Char('/'));
    }

    const std::string to = QFile::encodeName(copy.To).toStdString();
    const store::TFileStatus stored =
        store::StoreText(to, std::string_view(bytes->constData(), bytes->size()), false, false);
    if (!stored) return cannot(vk::SystemReason(stored.Error ? stored.Error : EIO));
    folders.insert(store::FolderOf(to));
    made.push_back(copy.To);
  }
  for (const std::string& folder : folders) store::FlushFolder(folder);
  return std::nullopt;
}

void RemoveCopies(const std::vector<QString>& made) {
  // Newest first: a folder is empty again once its copies are gone.
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    const QByteArray name = QFile::encodeName(*it);
    if (it->endsWith(QLatin1Char('/')))
      (void)::rmdir(name.constData());
    else
      (void)::unlink(name.constData());
  }
}

}  // namespace editor
