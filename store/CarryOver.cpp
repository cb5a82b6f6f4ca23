/*
 * Copies owner, mode and extended attributes from the old file, read by its path, to the open new
 * one, so it has to run before the rename takes that path over. Most failures are only noted and
 * the work goes on, because a caller may accept a partial result.
 */
#include "store/CarryOver.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

namespace store {

bool CarryOver(int fd, const std::string& OldPath, const struct stat& Old) {
  bool all = true;
  // The owner first: a change of owner clears set-id bits, which the mode then restores.
  if ((Old.st_uid != ::geteuid() || Old.st_gid != ::getegid()) && ::fchown(fd, Old.st_uid, Old.st_gid) != 0)
    all = false;
  if (::fchmod(fd, Old.st_mode & 07777) != 0) all = false;

  // The list is names back to back, each ended by a NUL: "user.a" and "user.b" fill 14 bytes and
  // are cut at 0 and 7.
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
  // A file system without attributes counts as a file with none. After other errors the old names
  // are unknown, and the removal below would have nothing to go by.
  if (oldSize < 0 && errno != ENOTSUP) return false;
  const std::vector<std::string> oldNames = names(oldSize, [&](char* b, size_t n) { return ::listxattr(path, b, n); });
  for (const std::string& name : oldNames) {
    std::string want, have;
    if (!value([&](void* b, size_t n) { return ::getxattr(path, name.c_str(), b, n); }, want)) {
      all = false;
      continue;
    }
    // An equal value is left alone, so an attribute that the new file already has but this process
    // may not set is no failure.
    if (value([&](void* b, size_t n) { return ::fgetxattr(fd, name.c_str(), b, n); }, have) && have == want) continue;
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

}  // namespace store
