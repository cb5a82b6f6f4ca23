#include "store/TempFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace store {

namespace {

constexpr std::string_view TempPrefix = ".vk";
constexpr std::string_view TempSuffix = ".tmp";

// An unlocked file that is empty and young may belong to a save that has made
// it under its name but not locked it yet; it is stale only when far older
// than any save.
constexpr time_t FreshSeconds = 600;

}  // namespace

std::string TempName(const std::string& Base, unsigned Slot) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : Base) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  static const char hex[] = "0123456789abcdef";
  std::string name(TempPrefix);
  for (int shift = 60; shift >= 0; shift -= 4) name += hex[(h >> shift) & 15];
  name += '-';
  name += std::to_string(Slot);
  name += TempSuffix;
  return name;
}

bool IsStoreTempName(std::string_view Name) noexcept {
  if (Name.size() < TempPrefix.size() + 18 + TempSuffix.size() || Name.substr(0, TempPrefix.size()) != TempPrefix ||
      Name.substr(Name.size() - TempSuffix.size()) != TempSuffix)
    return false;
  const std::string_view middle = Name.substr(TempPrefix.size(), Name.size() - TempPrefix.size() - TempSuffix.size());
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const char c = middle[i];
    const bool ok = i < 16    ? ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))
                    : i == 16 ? c == '-'
                              : (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return middle.size() <= 19;
}

// A save holds a lock on its new file from before the file has its name until
// after the rename, and a lock holds across processes whatever their namespaces.
bool ClearIfStale(int Dir, const std::string& Name) {
  int fd = ::openat(Dir, Name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::openat(Dir, Name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  bool cleared = false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      (st.st_size > 0 || ::time(nullptr) - st.st_mtime > FreshSeconds)) {
    // Under the lock nobody else removes it, so the name still names this file.
    struct stat now {};
    if (::fstatat(Dir, Name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
      cleared = ::unlinkat(Dir, Name.c_str(), 0) == 0;
  }
  ::close(fd);
  return cleared;
}

}  // namespace store
