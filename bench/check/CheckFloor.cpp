// The floor of checking skins: for each skin file named on the command line,
// its text read with one read, and the first 54 bytes (a bitmap's file and
// info headers) of each distinct file that one of its bitmap keys names,
// found beside the skin. Plain POSIX and the standard library: no code of
// the editor's. Prints the number of headers read.
//
//   check_floor [--distinct] SKIN...
//
// With --distinct, a file that skins share (the same device and inode) has
// its header read once for all of them, its status looked at for the others.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

bool ReadWhole(const char* name, std::string& text) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  text.resize(static_cast<std::size_t>(st.st_size));
  const bool whole = ::read(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return whole;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

bool StartsWithBitmap(std::string_view key) {
  constexpr std::string_view prefix = "bitmap";
  if (key.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if ((key[i] | 0x20) != prefix[i]) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long headers = 0;
  std::string text;
  int first = 1;
  const bool distinct = argc > 1 && std::strcmp(argv[1], "--distinct") == 0;
  if (distinct) ++first;
  std::set<std::pair<dev_t, ino_t>> seen;
  for (int i = first; i < argc; ++i) {
    if (!ReadWhole(argv[i], text)) return 2;
    std::string folder = argv[i];
    folder.erase(folder.find_last_of('/') + 1);
    std::set<std::string> named;
    std::string_view rest = text;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      const std::size_t eq = line.find('=');
      if (eq == std::string_view::npos || !StartsWithBitmap(Trimmed(line.substr(0, eq)))) continue;
      std::string value(Trimmed(line.substr(eq + 1)));
      for (char& c : value)
        if (c == '\\') c = '/';
      if (!value.empty()) named.insert(value.front() == '/' ? value : folder + value);
    }
    char head[54];
    for (const std::string& file : named) {
      if (distinct) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0 || !seen.insert({st.st_dev, st.st_ino}).second) continue;
      }
      const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      if (::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head)) ++headers;
      ::close(fd);
    }
  }
  std::printf("%ld\n", headers);
  return 0;
}
