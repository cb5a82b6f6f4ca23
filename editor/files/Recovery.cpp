#include "editor/files/Recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <cerrno>
#include <charconv>
#include <utility>

#include "disk/FileCheck.h"
#include "disk/ShownText.h"
#include "editor/document/SkinDocument.h"
#include "editor/files/SaveSkinFile.h"
#include "editor/files/UserFolders.h"
#include "skin/Catalogue.h"
#include "store/FileLoad.h"
#include "store/FileStore.h"
#include "store/Folders.h"
#include "store/Inifiles1.h"
#include "store/LineModel.h"

namespace editor {
namespace {

constexpr std::string_view FirstLine = "Velkar-Wiederherstellungskopie 1";
constexpr std::string_view SkinKey = "Skin: ";
constexpr std::string_view TimeKey = "Zeit: ";
constexpr std::string_view StampKey = "Stempel: ";
constexpr std::string_view GeometryKey = "Geometrie: ";
constexpr std::string_view SlotKey = "Bild: ";
constexpr std::string_view TextKey = "Text: ";
constexpr std::string_view LastLine = "Ende";
const QString CopySuffix = QStringLiteral(".vkr");

// The things whose geometry a save writes: the elements, then the schedule
// lists before the player list, which they take along when put back.
std::vector<int> SavedThings() {
  std::vector<int> things;
  for (const skin::SkinElement& element : skin::Elements) things.push_back(element.Index);
  things.push_back(skin::SelScheduleLists);
  things.push_back(skin::SelPlayerList);
  return things;
}

bool IsSavedThing(int thing) {
  return skin::ElementByIndex(thing) || thing == skin::SelScheduleLists || thing == skin::SelPlayerList;
}

std::string Encoded(const QString& text) { return QUrl::toPercentEncoding(text, "/").toStdString(); }
QString Decoded(std::string_view text) {
  return QUrl::fromPercentEncoding(QByteArray(text.data(), qsizetype(text.size())));
}

// The whole numbers of `text`, separated by single spaces; nothing when any is not one.
template <typename Int>
std::optional<std::vector<Int>> Numbers(std::string_view text, std::size_t count) {
  std::vector<Int> numbers;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (numbers.size() < count) {
    Int value{};
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc()) return std::nullopt;
    numbers.push_back(value);
    at = next;
    if (numbers.size() < count) {
      if (at == end || *at != ' ') return std::nullopt;
      ++at;
    }
  }
  return at == end ? std::optional(numbers) : std::nullopt;
}

bool Starts(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

void ReadLine(std::string_view line, TRecoveryCopy& copy) {
  if (Starts(line, SkinKey)) {
    copy.Skin = Decoded(line.substr(SkinKey.size()));
  } else if (Starts(line, TimeKey)) {
    const std::string_view time = line.substr(TimeKey.size());
    copy.Written = QDateTime::fromString(QString::fromUtf8(time.data(), qsizetype(time.size())), Qt::ISODateWithMs);
  } else if (Starts(line, StampKey)) {
    if (const auto n = Numbers<long long>(line.substr(StampKey.size()), 5)) {
      copy.Stamp.Known = true;
      copy.Stamp.Device = static_cast<dev_t>((*n)[0]);
      copy.Stamp.Inode = static_cast<ino_t>((*n)[1]);
      copy.Stamp.Size = (*n)[2];
      copy.Stamp.ModifiedNs = (*n)[3];
      copy.Stamp.Hash = static_cast<quint64>((*n)[4]);
    }
  } else if (Starts(line, GeometryKey)) {
    const auto n = Numbers<int>(line.substr(GeometryKey.size()), 5);
    if (n && IsSavedThing((*n)[0]) && (*n)[3] >= 0 && (*n)[4] >= 0)
      copy.Geometry.emplace_back((*n)[0], QRect((*n)[1], (*n)[2], (*n)[3], (*n)[4]));
  } else if (Starts(line, SlotKey)) {
    const std::string_view rest = line.substr(SlotKey.size());
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return;
    const auto n = Numbers<int>(rest.substr(0, space), 1);
    if (n && (*n)[0] >= 0 && (*n)[0] < skin::SlotCount)
      copy.Slots.emplace_back((*n)[0], Decoded(rest.substr(space + 1)));
  }
}

QString NameForCopy(const QString& skin, const QString& instance) {
  // The skin's own name first, so that a person finds the copies of a skin;
  // only plain characters, so that the name is a name on every file system.
  QString shown = QFileInfo(skin).fileName().left(40);
  for (QChar& c : shown)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-'))
      c = QLatin1Char('_');
  const QString hash =
      QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(skin), QCryptographicHash::Sha1).toHex().left(16));
  return shown + QLatin1Char('-') + hash + QLatin1Char('-') + instance + CopySuffix;
}

}  // namespace

TRecoveryCopy RecoveryCopyOf(const TSkinDocument& document) {
  TRecoveryCopy copy;
  copy.Skin = QFileInfo(document.SkinFile()).absoluteFilePath();
  copy.Written = QDateTime::currentDateTimeUtc();
  copy.Stamp = document.Stamp();
  for (int thing : SavedThings()) copy.Geometry.emplace_back(thing, document.ThingRect(thing));
  for (int slot = 0; slot < skin::SlotCount; ++slot) copy.Slots.emplace_back(slot, document.Slot(slot));
  // The save's own text, never stored as the skin.
  if (document.SkinIni()) copy.Text = SkinText(SaveInputOf(document));
  copy.Complete = true;
  return copy;
}

std::string RecoveryText(const TRecoveryCopy& copy) {
  std::string out;
  out.reserve(copy.Text.size() + 16384);
  const auto line = [&out](std::string_view key, const std::string& value) {
    out.append(key).append(value).push_back('\n');
  };
  out.append(FirstLine).push_back('\n');
  line(SkinKey, Encoded(copy.Skin));
  line(TimeKey, copy.Written.toUTC().toString(Qt::ISODateWithMs).toStdString());
  if (copy.Stamp.Known)
    line(StampKey, std::to_string(static_cast<long long>(copy.Stamp.Device)) + ' ' +
                       std::to_string(static_cast<long long>(copy.Stamp.Inode)) + ' ' +
                       std::to_string(copy.Stamp.Size) + ' ' + std::to_string(copy.Stamp.ModifiedNs) + ' ' +
                       std::to_string(static_cast<long long>(copy.Stamp.Hash)));
  for (const auto& [thing, r] : copy.Geometry)
    line(GeometryKey, std::to_string(thing) + ' ' + std::to_string(r.x()) + ' ' + std::to_string(r.y()) + ' ' +
                          std::to_string(r.width()) + ' ' + std::to_string(r.height()));
  for (const auto& [slot, path] : copy.Slots) line(SlotKey, std::to_string(slot) + ' ' + Encoded(path));
  line(TextKey, std::to_string(copy.Text.size()));
  out.append(copy.Text);
  out.push_back('\n');
  out.append(LastLine).push_back('\n');
  return out;
}

std::optional<TRecoveryCopy> ReadRecoveryText(std::string_view bytes) {
  TRecoveryCopy copy;
  std::size_t at = 0;
  bool first = true;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) break;  // a line cut short says nothing sure
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (first) {
      if (line != FirstLine) return std::nullopt;
      first = false;
      continue;
    }
    if (Starts(line, TextKey)) {
      const auto n = Numbers<std::size_t>(line.substr(TextKey.size()), 1);
      if (!n) break;
      const std::size_t length = (*n)[0];
      const std::string_view rest = bytes.substr(at);
      copy.Text = std::string(rest.substr(0, length));
      copy.Complete = rest.size() >= length && rest.substr(length) == "\n" + std::string(LastLine) + "\n";
      break;
    }
    ReadLine(line, copy);
  }
  if (first || copy.Skin.isEmpty()) return std::nullopt;
  if (!copy.Complete) copy.Text.clear();  // a text cut short would not open as the skin
  return copy;
}

QString RecoveryFolder() { return UserStateFolder(QStringLiteral("recovery")); }

QString RecoveryLockFile(const QString& copy) { return copy + QStringLiteral(".lock"); }

QStringList RecoveryCopies(const QString& folder) {
  QStringList copies;
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList({QLatin1Char('*') + CopySuffix}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name))
    copies << dir.filePath(name);
  return copies;
}

std::optional<QString> MakeRecoveryFolder(const QString& folder) {
  // Private, as the desktop's rules ask of a state folder a program makes.
  const store::TFileStatus made = store::MakeFolders(QFile::encodeName(folder).toStdString(), true);
  if (made) return std::nullopt;
  return QStringLiteral("der Ordner %1 kann nicht angelegt werden").arg(vk::Quoted(folder));
}

TCopyBytes ReadCopyFile(const QString& file) {
  TCopyBytes copy;
  const store::TFileStatus read = store::ReadPlainFile(QFile::encodeName(file).toStdString(), copy.Bytes, MaxCopyBytes);
  switch (read.Fault) {
    case store::TFileStatus::None:
      copy.Kind = TCopyBytes::Read;
      break;
    case store::TFileStatus::Missing:
      copy.Kind = TCopyBytes::Gone;
      break;
    case store::TFileStatus::NotRegular:
    case store::TFileStatus::Folder:
      copy.Kind = TCopyBytes::NotPlain;
      break;
    default:
      copy.Kind = TCopyBytes::Unreadable;
      break;
  }
  if (copy.Kind != TCopyBytes::Read) copy.Bytes.clear();
  return copy;
}

TRecoveryLock& TRecoveryLock::operator=(TRecoveryLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

TRecoveryLock::~TRecoveryLock() { Release(); }

bool TRecoveryLock::Take(const QString& lockFile, int* error) {
  Release();
  // Neither a link followed nor a pipe waited on: a lock file that is not a
  // plain file is not this program's.
  const int fd =
      ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    if (error) *error = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = EINVAL;
    ::close(fd);
    return false;
  }
  // flock, not fcntl: its lock belongs to the open file, so a second opening in
  // the same process (a test, a second window) is refused as another instance is.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (error) *error = errno;
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void TRecoveryLock::Release() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void RemoveRecoveryCopy(const QString& copy) {
  QFile::remove(copy);
  QFile::remove(RecoveryLockFile(copy));
}

TRecoveryKeeper::TRecoveryKeeper(TSkinDocument& document, std::function<bool()> busy, QObject* parent)
    : QObject(parent),
      document_(document),
      busy_(std::move(busy)),
      instance_(QString::number(QRandomGenerator::system()->generate64(), 36)) {
  timer_.setSingleShot(true);
  timer_.setInterval(DelayMs);
  connect(&timer_, &QTimer::timeout, this, &TRecoveryKeeper::Settle);
  connect(&document_, &TSkinDocument::GeometryChanged, this, &TRecoveryKeeper::Schedule);
  connect(&document_, &TSkinDocument::SlotChanged, this, &TRecoveryKeeper::Schedule);
  QUndoStack& history = document_.UndoStack();
  connect(&history, &QUndoStack::indexChanged, this, &TRecoveryKeeper::Schedule);
  // A clean history has nothing to recover: a save, an undo back to the saved
  // state, another skin opened.
  connect(&history, &QUndoStack::cleanChanged, this, [this](bool clean) {
    if (!clean) return;
    Drop();
    ProblemGone();
  });
  connect(&document_, &TSkinDocument::Opened, this, [this] {
    if (!document_.UndoStack().isClean()) return;
    Drop();
    ProblemGone();
  });
}

TRecoveryKeeper::~TRecoveryKeeper() = default;

void TRecoveryKeeper::Schedule() {
  if (document_.IsOpen()) timer_.start();
}

void TRecoveryKeeper::Settle() {
  // A drag in progress owns the geometry; its end pushes a step and comes here again.
  if (busy_ && busy_()) return;
  if (!document_.IsOpen() || document_.UndoStack().isClean()) {
    Drop();
    ProblemGone();
    return;
  }
  WriteNow();
}

bool TRecoveryKeeper::WriteNow() {
  timer_.stop();
  const std::optional<QString> problem = Write();
  if (!problem) {
    ProblemGone();
    return true;
  }
  // Said once: editing goes on undisturbed, and the next success clears it.
  if (!failing_) emit Problem(QStringLiteral("Wiederherstellungskopie nicht möglich: %1").arg(*problem));
  failing_ = true;
  return false;
}

void TRecoveryKeeper::ProblemGone() {
  if (std::exchange(failing_, false)) emit ProblemEnded();
}

std::optional<QString> TRecoveryKeeper::Write() {
  if (!document_.IsOpen()) return std::nullopt;
  const QString skin = QFileInfo(document_.SkinFile()).absoluteFilePath();
  const QString folder = RecoveryFolder();
  if (copy_.isEmpty() || copySkin_ != skin) {
    Drop();  // a save under another name: the copy follows the skin's new name
    copy_ = folder + NameForCopy(skin, instance_);
    copySkin_ = skin;
  }
  if (std::optional<QString> problem = MakeRecoveryFolder(folder)) return problem;
  int error = 0;
  if (!lock_.Held() && !lock_.Take(RecoveryLockFile(copy_), &error)) return vk::SystemReason(error);
  const store::TFileStatus stored =
      store::StoreText(QFile::encodeName(copy_).toStdString(), RecoveryText(RecoveryCopyOf(document_)), false);
  if (!stored) {
    if (stored.Error != 0) return vk::SystemReason(stored.Error);
    return QStringLiteral("die Datei %1 kann nicht geschrieben werden").arg(vk::Quoted(copy_));
  }
  return std::nullopt;
}

bool TRecoveryKeeper::Adopt(const QString& file, TRecoveryLock&& lock) {
  if (!document_.IsOpen() || document_.UndoStack().isClean() || !lock.Held()) return false;
  Drop();  // a copy of its own would hold the same edits twice
  copy_ = file;
  copySkin_ = QFileInfo(document_.SkinFile()).absoluteFilePath();
  lock_ = std::move(lock);
  // When this write fails, the copy still holds the restored edits as the
  // ended instance left them.
  WriteNow();
  return true;
}

void TRecoveryKeeper::Drop() {
  timer_.stop();
  if (copy_.isEmpty()) return;
  // Removed while the lock is held, so that no starting instance takes it for a left copy.
  RemoveRecoveryCopy(copy_);
  lock_.Release();
  copy_.clear();
  copySkin_.clear();
}

}  // namespace editor
