#include "store/FileStore.h"
#include "store/Folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

#include "store/CarryOver.h"
#include "store/TempFiles.h"

namespace store {

namespace {

// A status of a refusal by the system, with its error number.
TFileStatus Refused(TFileStatus::TFault Fault, int Error) noexcept { return TFileStatus{Fault, Error}; }

// Writes all of Text from the offset At on. The error number of a failed write,
// or 0.
int WriteAll(int fd, std::string_view Text, off_t At) {
  const char* p = Text.data();
  std::size_t left = Text.size();
  while (left > 0) {
    const ssize_t n = ::pwrite(fd, p, left, At);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    At += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

std::string BaseOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The file that a store replaces: the end of a chain of symbolic links, so that the
// link itself stays a link. A dangling link names the file that the store creates.
// Returns 0, or the error number that tells why not (ELOOP for links that never end).
int ResolveTarget(const std::string& FileName, std::string& Target) {
  Target = FileName;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(Target.c_str(), &st) != 0) {
      const int error = errno;
      return error == ENOENT || error == ENOTDIR || error == EACCES ? 0 : error;
    }
    if (!S_ISLNK(st.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(Target.c_str(), link.data(), link.size());
      if (n < 0) return errno;
      if (static_cast<std::size_t>(n) < link.size()) {
        link.resize(static_cast<std::size_t>(n));
        break;
      }
      link.resize(link.size() * 2);
    }
    if (link.empty()) return ENOENT;
    Target = link.front() == '/' ? link : FolderOf(Target) + "/" + link;
  }
  return ELOOP;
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
    int error = WriteAll(fd, Text, 0);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error != 0) return fail(fd, error, Dir, Named);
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
  rlimit limit{};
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
  int error = WriteAll(fd, Text, 0);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(Text.size())) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) {
    if (canRestore && WriteAll(fd, old, 0) == 0 && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0)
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

TFileStatus StoreText(const std::string& FileName, std::string_view Text, bool ResetAttributes,
                      bool FlushTheFolder) noexcept {
  try {
    if (FileName.empty()) return Refused(TFileStatus::FileRefused, ENOENT);
    std::string target;
    if (const int error = ResolveTarget(FileName, target)) return Refused(TFileStatus::FileRefused, error);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
      return Refused(errno == ENAMETOOLONG || errno == ELOOP ? TFileStatus::FileRefused : TFileStatus::FolderRefused,
                     errno);
    if (exists && S_ISDIR(st.st_mode)) return {TFileStatus::Folder};
    if (exists && !S_ISREG(st.st_mode)) return {TFileStatus::NotRegular};
    // The Linux side of clearing read-only: the owner may write again. It is
    // part of the store: a store that fails gives the file its mode back.
    const mode_t oldMode = st.st_mode & 07777;
    bool madeWritable = false;
    if (exists && ResetAttributes && (st.st_mode & S_IWUSR) == 0) {
      madeWritable = ::chmod(target.c_str(), oldMode | S_IWUSR) == 0;
      if (madeWritable) st.st_mode |= S_IWUSR;
    }
    const auto failed = [&](TFileStatus status) {
      if (madeWritable) (void)::chmod(target.c_str(), oldMode);
      return status;
    };

    const std::string dir = FolderOf(target);
    const std::string base = BaseOf(target);
    if (base.size() > NAME_MAX) return failed(Refused(TFileStatus::FileRefused, ENAMETOOLONG));
    const int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return failed(Refused(TFileStatus::FolderRefused, errno));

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
    if (!status.Ok()) return failed(status);
    // The rename itself reaches the disk with the folder.
    if (FlushTheFolder) FlushFolder(dir);
    return {};
  } catch (...) {
    return Refused(TFileStatus::FileRefused, ENOMEM);
  }
}

}  // namespace store
