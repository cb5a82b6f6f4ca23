#include "store/TextLines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <ctime>
#include <functional>

namespace store {

namespace {

// Reads a whole regular file; folders, devices and pipes count as unreadable.
// A status of a refusal by the system, from errno.
TFileStatus Refused(TFileStatus::TFault Fault, int Error) noexcept { return TFileStatus{Fault, Error}; }

// Reads a whole regular file. The file is looked at before it is opened, so that a
// device is never opened at all, and opened without waiting, so that a pipe that
// takes its place meanwhile cannot block; the opened file is checked again.
TFileStatus ReadWholeFile(const std::string& FileName, std::string& Out) {
  const auto failed = [](int error) {
    return error == ENOENT || error == ENOTDIR ? TFileStatus{TFileStatus::Missing, error}
                                               : Refused(TFileStatus::Unreadable, error);
  };
  const auto kind = [](const struct stat& st) {
    return S_ISDIR(st.st_mode) ? TFileStatus{TFileStatus::Folder} : TFileStatus{TFileStatus::NotRegular};
  };
  if (FileName.empty()) return {TFileStatus::Missing, ENOENT};
  struct stat st {};
  if (::stat(FileName.c_str(), &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return kind(st);
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return failed(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kind(st);
  }
  Out.clear();
  // One byte more than the size, so that the loop sees the end with its first read.
  Out.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == Out.size()) Out.resize(Out.size() * 2 + 4096);
    const ssize_t n = ::read(fd, Out.data() + used, Out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      Out.clear();
      return Refused(TFileStatus::Unreadable, error);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  Out.resize(used);
  return {};
}

bool WriteAll(int fd, std::string_view Text, off_t At) {
  const char* p = Text.data();
  std::size_t left = Text.size();
  while (left > 0) {
    const ssize_t n = ::pwrite(fd, p, left, At);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    At += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string DirOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

std::string BaseOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The file that a store replaces: the end of a chain of symbolic links, so that the
// link itself stays a link. A dangling link names the file that the store creates.
// On failure errno tells why (ELOOP for links that never end).
bool ResolveTarget(const std::string& FileName, std::string& Target) {
  Target = FileName;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(Target.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR || errno == EACCES;
    if (!S_ISLNK(st.st_mode)) return true;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(Target.c_str(), link.data(), link.size());
      if (n < 0) return false;
      if (static_cast<std::size_t>(n) < link.size()) {
        link.resize(static_cast<std::size_t>(n));
        break;
      }
      link.resize(link.size() * 2);
    }
    if (link.empty()) {
      errno = ENOENT;
      return false;
    }
    Target = link.front() == '/' ? link : DirOf(Target) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

// The store's new files are named ".vk" + the target name's hash + "-" + a slot
// number + ".tmp": short whatever the target's length, and the same names for
// every save of one target, so that no folder ever has to be listed to find them.
constexpr unsigned TempSlots = 16;
constexpr std::string_view TempPrefix = ".vk";
constexpr std::string_view TempSuffix = ".tmp";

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

// An unlocked file that is empty and young may belong to a save that has made
// it under its name but not locked it yet; it is stale only when far older
// than any save.
constexpr time_t FreshSeconds = 600;

// Removes the file `Name` when it is a leftover of a save that no longer runs: a
// save holds a lock on its new file from before the file has its name until after
// the rename, and a lock holds across processes whatever their namespaces. True
// when the name is free afterwards.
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

// Gives the new file the old one's owner, group, permission bits and extended
// attributes. False when something could not be carried over.
bool CarryOver(int fd, const std::string& OldPath, const struct stat& Old) {
  bool all = true;
  // The owner first: a change of owner clears set-id bits, which the mode then restores.
  if ((Old.st_uid != ::geteuid() || Old.st_gid != ::getegid()) && ::fchown(fd, Old.st_uid, Old.st_gid) != 0)
    all = false;
  if (::fchmod(fd, Old.st_mode & 07777) != 0) all = false;

  const auto names = [](ssize_t size, const std::function<ssize_t(char*, size_t)>& list) {
    std::vector<std::string> out;
    if (size <= 0) return out;
    std::string buffer(static_cast<std::size_t>(size), '\0');
    size = list(buffer.data(), buffer.size());
    if (size <= 0) return out;
    for (std::size_t at = 0; at < static_cast<std::size_t>(size);) {
      const std::size_t end = buffer.find('\0', at);
      out.emplace_back(buffer, at, end - at);
      at = end + 1;
    }
    return out;
  };
  const auto value = [](const std::function<ssize_t(void*, size_t)>& get, std::string& out) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    out.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = get(out.data(), out.size());
    if (got < 0) return false;
    out.resize(static_cast<std::size_t>(got));
    return true;
  };
  const char* path = OldPath.c_str();
  const ssize_t oldSize = ::listxattr(path, nullptr, 0);
  if (oldSize < 0 && errno != ENOTSUP) return false;
  const std::vector<std::string> oldNames =
      names(oldSize, [&](char* b, size_t n) { return ::listxattr(path, b, n); });
  for (const std::string& name : oldNames) {
    std::string want, have;
    if (!value([&](void* b, size_t n) { return ::getxattr(path, name.c_str(), b, n); }, want)) {
      all = false;
      continue;
    }
    if (value([&](void* b, size_t n) { return ::fgetxattr(fd, name.c_str(), b, n); }, have) && have == want)
      continue;
    if (::fsetxattr(fd, name.c_str(), want.data(), want.size(), 0) != 0) all = false;
  }
  // What the new file got from its folder (an inherited ACL) and the old one lacks.
  const std::vector<std::string> newNames =
      names(::flistxattr(fd, nullptr, 0), [&](char* b, size_t n) { return ::flistxattr(fd, b, n); });
  for (const std::string& name : newNames)
    if (std::find(oldNames.begin(), oldNames.end(), name) == oldNames.end() && ::fremovexattr(fd, name.c_str()) != 0)
      all = false;
  return all;
}

// How making a new file went: stored, refused, or the new file could not take
// everything of the old one.
struct TNewFile {
  TFileStatus Status;
  bool CannotKeep = false;
};

// Writes Text into a new file in the folder, carries the old file's owner,
// permissions and attributes over (strictly: anything that cannot be carried
// over stops it, nothing is renamed), flushes it and renames it over Base. The
// file is made unnamed (O_TMPFILE) and gets its name only when it is complete,
// locked; where the file system cannot do that, it is made under its name and
// locked at once. No new file remains on failure.
TNewFile ReplaceByNewFile(int Dir, const std::string& DirPath, const std::string& Base, std::string_view Text,
                          const struct stat* Old, bool Strict) {
  const auto fail = [](int fd, int Error, int Dir, const std::string* Named) {
    if (Named) ::unlinkat(Dir, Named->c_str(), 0);
    if (fd >= 0) ::close(fd);
    return TNewFile{Refused(TFileStatus::FolderRefused, Error)};
  };
  const auto fill = [&](int fd, const std::string* Named) -> std::optional<TNewFile> {
    if (Old && !CarryOver(fd, DirPath + "/" + Base, *Old) && Strict) {
      if (Named) ::unlinkat(Dir, Named->c_str(), 0);
      ::close(fd);
      return TNewFile{{}, true};
    }
    if (!WriteAll(fd, Text, 0) || ::fsync(fd) != 0) return fail(fd, errno, Dir, Named);
    return std::nullopt;
  };
  const auto finish = [&](int fd, const std::string& Name) {
    if (::renameat(Dir, Name.c_str(), Dir, Base.c_str()) != 0) return fail(fd, errno, Dir, &Name);
    ::close(fd);  // the lock ends only now, after the name is gone
    return TNewFile{};
  };

  int fd = ::openat(Dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::flock(fd, LOCK_EX);
    if (auto failed = fill(fd, nullptr)) return *failed;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    int error = EEXIST;
    for (unsigned slot = 0; slot < TempSlots && error == EEXIST; ++slot) {
      const std::string name = TempName(Base, slot);
      for (int again = 0; again < 2; ++again) {
        if (::linkat(AT_FDCWD, self.c_str(), Dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return finish(fd, name);
        error = errno;
        if (error != EEXIST || !ClearIfStale(Dir, name)) break;
      }
    }
    // Without /proc the unnamed file cannot be named; a named one is made instead.
    if (error != ENOENT) return fail(fd, error, Dir, nullptr);
    ::close(fd);
  }

  for (unsigned slot = 0; slot < TempSlots; ++slot) {
    const std::string name = TempName(Base, slot);
    int error = EEXIST;
    for (int again = 0; again < 2; ++again) {
      fd = ::openat(Dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0) break;
      error = errno;
      if (error != EEXIST || !ClearIfStale(Dir, name)) break;
    }
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      if (auto failed = fill(fd, &name)) return *failed;
      return finish(fd, name);
    }
    if (error != EEXIST) return fail(-1, error, Dir, nullptr);
  }
  return fail(-1, EEXIST, Dir, nullptr);
}

// Writes Text over the file's own bytes, flushed. A write that fails part-way puts
// the old bytes back where they could be read first; space is reserved and the
// size limit checked before anything is written, so that a full disk mostly
// fails before the file changes.
TFileStatus WriteInPlace(int Dir, const std::string& Base, std::string_view Text) {
  bool canRestore = true;
  int fd = ::openat(Dir, Base.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    canRestore = false;
    fd = ::openat(Dir, Base.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) return Refused(TFileStatus::FileRefused, errno);
  const auto fail = [&](int Error) {
    ::close(fd);
    return Refused(TFileStatus::FileRefused, Error);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {TFileStatus::NotRegular};
  }
  rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && Text.size() > limit.rlim_cur)
    return fail(EFBIG);
  if (static_cast<off_t>(Text.size()) > st.st_size &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Text.size())) != 0 &&
      (errno == ENOSPC || errno == EDQUOT))
    return fail(errno);
  std::string old;
  if (canRestore) {
    old.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < old.size()) {
      const ssize_t n = ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    canRestore = got == old.size();
  }
  if (!WriteAll(fd, Text, 0) || ::ftruncate(fd, static_cast<off_t>(Text.size())) != 0 || ::fsync(fd) != 0) {
    const int error = errno;
    if (canRestore && WriteAll(fd, old, 0) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0)
      (void)::fsync(fd);
    return fail(error);
  }
  if (::close(fd) != 0) return Refused(TFileStatus::FileRefused, errno);
  return {};
}

bool RefusedByFolder(const TFileStatus& Status) {
  return Status.Fault == TFileStatus::FolderRefused && (Status.Error == EACCES || Status.Error == EPERM);
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view Text) {
  std::vector<std::string> lines;
  const auto nul = Text.find('\0');
  if (nul != std::string_view::npos) Text = Text.substr(0, nul);
  const char* p = Text.data();
  const char* const end = p + Text.size();
  // Counting first lets the vector be made once: on a large skin its regrowth would
  // cost more than the count.
  std::size_t count = 0;
  for (const char* q = p; q != end; ++q)
    count += (*q == '\n') | (*q == '\r' && (q + 1 == end || q[1] != '\n'));
  lines.reserve(count + 1);
  const char* start = p;
  while (p != end) {
    const char c = *p;
    if (c == '\n' || c == '\r') {
      lines.emplace_back(start, p);
      ++p;
      if (c == '\r' && p != end && *p == '\n') ++p;
      start = p;
    } else {
      ++p;
    }
  }
  if (start != end) lines.emplace_back(start, end);
  return lines;
}

std::vector<std::string> LoadLines(const std::string& FileName, TFileStatus* Status) noexcept {
  TFileStatus ignored;
  TFileStatus& status = Status ? *Status : ignored;
  try {
    std::string text;
    status = ReadWholeFile(FileName, text);
    if (!status.Ok()) return {};
    if (text.find('\0') != std::string::npos) status = {TFileStatus::HoldsNul};
    return SplitLines(text);
  } catch (...) {
    status = {TFileStatus::Unreadable, ENOMEM};
    return {};
  }
}

bool IsHeader(std::string_view Stripped) noexcept {
  return !Stripped.empty() && Stripped.front() == '[';
}

std::string_view HeaderName(std::string_view Stripped) noexcept {
  const auto close = Stripped.find(']');
  if (close == std::string_view::npos) return {};
  return Strip(Stripped.substr(1, close - 1));
}

std::string_view KeyOf(std::string_view Stripped) noexcept {
  const auto eq = Stripped.find('=');
  if (eq == std::string_view::npos) return {};
  return Strip(Stripped.substr(0, eq));
}

std::string_view ValueOf(std::string_view Stripped) noexcept {
  const auto eq = Stripped.find('=');
  if (eq == std::string_view::npos) return Strip(Stripped);
  return Strip(Stripped.substr(eq + 1));
}

std::optional<std::int32_t> ToInt32(std::string_view Text) noexcept {
  Text = Strip(Text);
  if (Text.empty()) return std::nullopt;

  std::size_t hexStart = std::string_view::npos;
  if (Text[0] == '$' || Text[0] == 'x' || Text[0] == 'X')
    hexStart = 1;
  else if (Text.size() >= 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X'))
    hexStart = 2;

  if (hexStart != std::string_view::npos) {
    const auto digits = Text.substr(hexStart);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : digits) {
      unsigned d;
      if (c >= '0' && c <= '9')
        d = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        d = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        d = static_cast<unsigned>(c - 'A' + 10);
      else
        return std::nullopt;
      v = (v << 4) | d;
    }
    return static_cast<std::int32_t>(v);  // the 32-bit pattern: $FFFFFFFF is -1
  }

  bool negative = false;
  std::size_t i = 0;
  if (Text[0] == '+' || Text[0] == '-') {
    negative = Text[0] == '-';
    i = 1;
  }
  if (i == Text.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::string IntToText(std::int32_t Value) { return std::string(IntChars(Value).View()); }

TIntChars IntChars(std::int32_t Value) noexcept {
  TIntChars chars{};
  chars.Size = static_cast<std::size_t>(std::to_chars(chars.Text, chars.Text + sizeof chars.Text, Value).ptr - chars.Text);
  return chars;
}

std::string JoinLines(const std::vector<std::string>& Lines) {
  std::size_t total = 0;
  for (const auto& l : Lines) total += l.size() + 2;
  std::string text;
  text.reserve(total);
  for (const auto& l : Lines) {
    text += l;
    text += "\r\n";
  }
  return text;
}

TFileStatus StoreText(const std::string& FileName, std::string_view Text, bool ResetAttributes) noexcept {
  try {
    if (FileName.empty()) return Refused(TFileStatus::FileRefused, ENOENT);
    std::string target;
    if (!ResolveTarget(FileName, target)) return Refused(TFileStatus::FileRefused, errno);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
      return Refused(errno == ENAMETOOLONG || errno == ELOOP ? TFileStatus::FileRefused : TFileStatus::FolderRefused,
                     errno);
    if (exists && S_ISDIR(st.st_mode)) return {TFileStatus::Folder};
    if (exists && !S_ISREG(st.st_mode)) return {TFileStatus::NotRegular};
    if (exists && ResetAttributes && (st.st_mode & S_IWUSR) == 0) {
      // The Linux side of clearing read-only: the owner may write again.
      if (::chmod(target.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0) st.st_mode |= S_IWUSR;
    }

    const std::string dir = DirOf(target);
    const std::string base = BaseOf(target);
    if (base.size() > NAME_MAX) return Refused(TFileStatus::FileRefused, ENAMETOOLONG);
    const int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return Refused(TFileStatus::FolderRefused, errno);

    TFileStatus status;
    if (exists && st.st_nlink > 1) {
      // A new file would break the link: the other names would keep the old text.
      status = WriteInPlace(folder, base, Text);
    } else {
      const TNewFile made = ReplaceByNewFile(folder, dir, base, Text, exists ? &st : nullptr, true);
      status = made.Status;
      if (made.CannotKeep) {
        // Owner, group or an attribute would be lost: write the file itself, and
        // where that is not allowed either, replace it as the folder allows.
        status = WriteInPlace(folder, base, Text);
        if (status.Fault == TFileStatus::FileRefused && (status.Error == EACCES || status.Error == EPERM))
          status = ReplaceByNewFile(folder, dir, base, Text, &st, false).Status;
      } else if (exists && RefusedByFolder(status)) {
        // The folder takes no new file, but the file itself may be writable.
        const TFileStatus inPlace = WriteInPlace(folder, base, Text);
        if (inPlace.Ok() || !(inPlace.Error == EACCES || inPlace.Error == EPERM || inPlace.Error == EROFS))
          status = inPlace;
      }
    }
    ::close(folder);
    if (!status.Ok()) return status;
    // The rename itself reaches the disk with the folder; the store has happened
    // either way, so a failure here changes nothing for the caller.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      (void)::fsync(dfd);
      ::close(dfd);
    }
    return {};
  } catch (...) {
    return Refused(TFileStatus::FileRefused, ENOMEM);
  }
}

bool IsStoreTempName(std::string_view Name) noexcept {
  if (Name.size() < TempPrefix.size() + 18 + TempSuffix.size() || Name.substr(0, TempPrefix.size()) != TempPrefix ||
      Name.substr(Name.size() - TempSuffix.size()) != TempSuffix)
    return false;
  const std::string_view middle = Name.substr(TempPrefix.size(), Name.size() - TempPrefix.size() - TempSuffix.size());
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const char c = middle[i];
    const bool ok = i < 16 ? ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))
                           : i == 16 ? c == '-' : (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return middle.size() <= 19;
}

namespace {

constexpr std::uint32_t NoHeader = 0xFFFFFFFFu;

std::size_t TableSizeFor(std::size_t Count) {
  std::size_t n = 16;
  while (n < Count * 2) n *= 2;
  return n;
}

}  // namespace

std::uint32_t TLineIndex::FindSection(const std::vector<std::string>& Lines, std::string_view Name,
                                      std::uint32_t Hash) const {
  const std::size_t mask = SectionSlots.size() - 1;
  for (std::size_t i = Hash & mask;; i = (i + 1) & mask) {
    const TSlot& slot = SectionSlots[i];
    if (slot.Id == 0) return 0;
    if (slot.Hash != Hash) continue;
    const auto& line = Lines[HeaderLines[Sections[slot.Id - 1].FirstHeader]];
    if (EqualFolded(HeaderName(Strip(line)), Name)) return slot.Id;
  }
}

void TLineIndex::Build(const std::vector<std::string>& Lines) const {
  HeaderLines.clear();
  NextHeader.clear();
  Sections.clear();
  SectionSlots.assign(TableSizeFor(64), TSlot{0, 0});
  const auto count = static_cast<std::uint32_t>(Lines.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string& line = Lines[i];
    // Most lines begin with a letter; only the first visible character decides.
    std::size_t b = 0;
    while (b < line.size() && static_cast<unsigned char>(line[b]) <= 32) ++b;
    if (b == line.size() || line[b] != '[') continue;

    const auto name = HeaderName(Strip(line));
    const std::uint32_t hash = FoldedHash(name);
    const auto header = static_cast<std::uint32_t>(HeaderLines.size());
    HeaderLines.push_back(i);
    NextHeader.push_back(NoHeader);
    if (const std::uint32_t id = FindSection(Lines, name, hash)) {
      TSection& s = Sections[id - 1];
      NextHeader[s.LastHeader] = header;
      s.LastHeader = header;
      continue;
    }
    Sections.push_back(TSection{header, header, false, {}});
    if (Sections.size() * 2 > SectionSlots.size()) {
      SectionSlots.assign(SectionSlots.size() * 2, TSlot{0, 0});
      for (std::uint32_t id = 1; id <= Sections.size(); ++id) {
        const auto h = FoldedHash(HeaderName(Strip(Lines[HeaderLines[Sections[id - 1].FirstHeader]])));
        std::size_t j = h & (SectionSlots.size() - 1);
        while (SectionSlots[j].Id != 0) j = (j + 1) & (SectionSlots.size() - 1);
        SectionSlots[j] = TSlot{h, id};
      }
    } else {
      std::size_t j = hash & (SectionSlots.size() - 1);
      while (SectionSlots[j].Id != 0) j = (j + 1) & (SectionSlots.size() - 1);
      SectionSlots[j] = TSlot{hash, static_cast<std::uint32_t>(Sections.size())};
    }
  }
  Built = true;
  BuiltData = Lines.data();
  BuiltCount = Lines.size();
}

void TLineIndex::BuildKeys(const std::vector<std::string>& Lines, TSection& Section) const {
  auto rangeEnd = [&](std::uint32_t header) {
    return header + 1 < HeaderLines.size() ? HeaderLines[header + 1] : static_cast<std::uint32_t>(Lines.size());
  };
  std::size_t span = 0;
  for (auto h = Section.FirstHeader; h != NoHeader; h = NextHeader[h]) span += rangeEnd(h) - HeaderLines[h] - 1;
  Section.Keys.assign(TableSizeFor(span), TSlot{0, 0});
  const std::size_t mask = Section.Keys.size() - 1;
  // Headers of one name in file order, and the lines after each in file order: the
  // first line of a key to reach the table is the one the walk would stop at.
  for (auto h = Section.FirstHeader; h != NoHeader; h = NextHeader[h]) {
    for (std::uint32_t i = HeaderLines[h] + 1, end = rangeEnd(h); i < end; ++i) {
      const auto t = Strip(Lines[i]);
      if (t.empty()) continue;
      const auto key = KeyOf(t);
      const std::uint32_t hash = FoldedHash(key);
      for (std::size_t j = hash & mask;; j = (j + 1) & mask) {
        TSlot& slot = Section.Keys[j];
        if (slot.Id == 0) {
          slot = TSlot{hash, i + 1};
          break;
        }
        if (slot.Hash == hash && EqualFolded(KeyOf(Strip(Lines[slot.Id - 1])), key)) break;  // seen earlier
      }
    }
  }
  Section.KeysBuilt = true;
}

std::optional<std::size_t> TLineIndex::Find(const std::vector<std::string>& Lines, std::string_view Section,
                                            std::string_view Ident) const {
  // The readers' lines do not change after loading; should a caller touch the field
  // anyway, a changed count or buffer makes the index start over.
  if (!Built || BuiltData != Lines.data() || BuiltCount != Lines.size()) Build(Lines);
  const std::uint32_t id = FindSection(Lines, Section, FoldedHash(Section));
  if (id == 0) return std::nullopt;
  TSection& s = Sections[id - 1];
  if (!s.KeysBuilt) BuildKeys(Lines, s);
  const std::uint32_t hash = FoldedHash(Ident);
  const std::size_t mask = s.Keys.size() - 1;
  for (std::size_t j = hash & mask;; j = (j + 1) & mask) {
    const TSlot& slot = s.Keys[j];
    if (slot.Id == 0) return std::nullopt;
    if (slot.Hash == hash && EqualFolded(KeyOf(Strip(Lines[slot.Id - 1])), Ident)) return slot.Id - 1;
  }
}

std::optional<std::size_t> FindByWalk(const std::vector<std::string>& Lines, std::string_view Section,
                                      std::string_view Ident) noexcept {
  bool inSection = false;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const auto t = Strip(Lines[i]);
    if (t.empty()) continue;
    if (IsHeader(t)) {
      inSection = EqualFolded(HeaderName(t), Section);
      continue;
    }
    if (inSection && EqualFolded(KeyOf(t), Ident)) return i;
  }
  return std::nullopt;
}

}  // namespace store
