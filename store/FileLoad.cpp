#include "store/FileLoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "store/LineModel.h"

namespace store {

namespace {

// Reads what is left of an opened regular file of `size` bytes, holding it to
// `limit`; closes the file.
TFileStatus ReadOpened(int fd, std::uint64_t size, std::uint64_t limit, std::string& Out) {
  if (size > limit) {
    ::close(fd);
    return {TFileStatus::TooLarge, 0};
  }
  Out.clear();
  // One byte more than the size, so that the loop sees the end with its first read.
  Out.resize(static_cast<std::size_t>(size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == Out.size()) Out.resize(Out.size() * 2 + 4096);
    const ssize_t n = ::read(fd, Out.data() + used, Out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      Out.clear();
      return {TFileStatus::Unreadable, error};
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
    // A file that grows while it is read is held to the limit all the same.
    if (used > limit) {
      ::close(fd);
      Out.clear();
      return {TFileStatus::TooLarge, 0};
    }
  }
  ::close(fd);
  Out.resize(used);
  return {};
}

TFileStatus Failed(int error) {
  return error == ENOENT || error == ENOTDIR ? TFileStatus{TFileStatus::Missing, error}
                                             : TFileStatus{TFileStatus::Unreadable, error};
}

TFileStatus KindOf(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? TFileStatus{TFileStatus::Folder} : TFileStatus{TFileStatus::NotRegular};
}

// Reads a whole regular file of at most `limit` bytes. The file is looked at
// before it is opened, so that a device is never opened at all, and opened
// without waiting, so that a pipe that takes its place meanwhile cannot block;
// the kind and size that count are the open file's. Unless `followLinks`, a link
// is neither looked through nor opened.
TFileStatus ReadRegular(const std::string& FileName, std::string& Out, std::uint64_t limit, bool followLinks) {
  if (FileName.empty()) return {TFileStatus::Missing, ENOENT};
  struct stat st {};
  if ((followLinks ? ::stat(FileName.c_str(), &st) : ::lstat(FileName.c_str(), &st)) != 0) return Failed(errno);
  if (!S_ISREG(st.st_mode)) return KindOf(st);
  const int fd =
      ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) return errno == ELOOP && !followLinks ? TFileStatus{TFileStatus::NotRegular, ELOOP} : Failed(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return KindOf(st);
  }
  return ReadOpened(fd, static_cast<std::uint64_t>(st.st_size), limit, Out);
}

TFileStatus ReadWholeFile(const std::string& FileName, std::string& Out) {
  return ReadRegular(FileName, Out, MaxSkinFileBytes, true);
}

// Reads the whole file and cuts it into lines with `cut`; both kinds of loaded
// file come out of this one routine, so they tell the same faults.
template <typename TLoaded, typename TCut>
TLoaded Load(const std::string& FileName, TCut cut) noexcept {
  TLoaded loaded;
  try {
    std::string text;
    loaded.Status = ReadWholeFile(FileName, text);
    if (!loaded.Status.Ok()) return loaded;
    if (text.find('\0') != std::string::npos) loaded.Status = {TFileStatus::HoldsNul};
    loaded.Lines = cut(std::move(text));
  } catch (...) {
    loaded.Lines = {};
    loaded.Status = {TFileStatus::Unreadable, ENOMEM};
  }
  return loaded;
}

}  // namespace

TLoadedFile LoadFile(const std::string& FileName) noexcept {
  return Load<TLoadedFile>(FileName, [](std::string text) { return SplitLines(text); });
}

TLoadedText LoadText(const std::string& FileName) noexcept {
  return Load<TLoadedText>(FileName, [](std::string text) { return TTextLines::FromText(std::move(text)); });
}

std::vector<std::string> LoadLines(const std::string& FileName) noexcept { return LoadFile(FileName).Lines; }

TFileStatus ReadPlainFile(const std::string& FileName, std::string& Out, std::uint64_t Limit) noexcept {
  try {
    return ReadRegular(FileName, Out, Limit, false);
  } catch (...) {
    Out.clear();
    return {TFileStatus::Unreadable, ENOMEM};
  }
}

}  // namespace store
