#include "editor/document/SkinStamp.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QHashFunctions>
#include <cerrno>
#include <optional>
#include <string>

#include "disk/FileCheck.h"

namespace editor {
namespace {

// One fixed seed: stamps of one run compare with each other, whatever the
// process's own hash seed is.
constexpr size_t HashSeed = 0x56656c6b;

quint64 HashOf(std::string_view bytes) { return qHashBits(bytes.data(), bytes.size(), HashSeed); }

TSkinStamp Identity(const struct stat& st) {
  TSkinStamp stamp;
  stamp.Known = true;
  stamp.Device = st.st_dev;
  stamp.Inode = st.st_ino;
  stamp.Size = qint64(st.st_size);
  stamp.ModifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

bool SameIdentity(const TSkinStamp& a, const TSkinStamp& b) {
  return a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size && a.ModifiedNs == b.ModifiedNs;
}

// The whole content of an open file; nothing when a read fails.
std::optional<std::string> ReadAll(int fd) {
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

TSkinStamp StampOfFile(const QString& file) {
  const vk::TOpenedFile opened = vk::OpenRegularFile(file);
  if (opened.Fd < 0) return {};
  struct stat st {};
  TSkinStamp stamp;
  if (::fstat(opened.Fd, &st) == 0) {
    if (const std::optional<std::string> bytes = ReadAll(opened.Fd)) {
      stamp = Identity(st);
      stamp.Hash = HashOf(*bytes);
      stamp.HoldsNul = bytes->find('\0') != std::string::npos;
    }
  }
  ::close(opened.Fd);
  return stamp;
}

TSkinStamp StampOfStored(const QString& file, std::string_view text) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  TSkinStamp stamp = Identity(st);
  stamp.Hash = HashOf(text);
  return stamp;
}

bool ChangedSince(const QString& file, const TSkinStamp& known) {
  if (!known.Known) return false;
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (SameIdentity(Identity(st), known)) return false;
  const TSkinStamp now = StampOfFile(file);
  // A file that cannot be read now cannot be compared; the save will tell.
  return now.Known && now.Hash != known.Hash;
}

}  // namespace editor
