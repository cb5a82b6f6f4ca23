#include "store/TextLines.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace store {

namespace {

// Reads a whole regular file; folders, devices and pipes count as unreadable.
bool ReadWholeFile(const std::string& FileName, std::string& Out) {
  if (FileName.empty()) return false;
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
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
      ::close(fd);
      Out.clear();
      return false;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  Out.resize(used);
  return true;
}

bool WriteAll(int fd, std::string_view Text) {
  const char* p = Text.data();
  std::size_t left = Text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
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

// The file that a store replaces: the end of a chain of symbolic links, so that the
// link itself stays a link. A dangling link names the file that the store creates.
bool ResolveTarget(const std::string& FileName, std::string& Target) {
  Target = FileName;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(Target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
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
    if (link.empty()) return false;
    Target = link.front() == '/' ? link : DirOf(Target) + "/" + link;
  }
  return false;  // a loop of links
}

std::string TempNameIn(const std::string& Dir, const std::string& Target, unsigned Attempt) {
  static std::atomic<unsigned> counter{0};
  const auto slash = Target.find_last_of('/');
  const std::string base = slash == std::string::npos ? Target : Target.substr(slash + 1);
  const auto ticks = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  return Dir + "/." + base + ".tmp" + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1) + Attempt) + "-" + std::to_string(ticks % 1000000007ULL);
}

// Removes the temporary files that saves of this target in processes that no
// longer run left behind (a save killed between naming its file and the rename).
void RemoveStaleTempFiles(const std::string& Dir, const std::string& Target) {
  const auto slash = Target.find_last_of('/');
  const std::string prefix = "." + (slash == std::string::npos ? Target : Target.substr(slash + 1)) + ".tmp";
  DIR* folder = ::opendir(Dir.c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name(entry->d_name);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos) continue;
    long pid = 0;
    bool digits = true;
    for (char c : rest.substr(0, dash)) {
      if (c < '0' || c > '9' || pid > 100000000) { digits = false; break; }
      pid = pid * 10 + (c - '0');
    }
    if (!digits || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      (void)::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
  ::closedir(folder);
}

// Fills a new file in the target's folder with the text, flushed to disk, and
// gives it a temporary name there, ready to be renamed over the target. The
// file is written unnamed (O_TMPFILE) and only linked under its name once it is
// complete, so a save killed while writing leaves nothing behind in the folder;
// where the file system cannot do that, a named temporary file is written.
// On failure errno tells why and no temporary file remains.
bool WriteTempFile(const std::string& Dir, const std::string& Target, std::string_view Text,
                   const struct stat* Old, std::string& Temp) {
  const auto fill = [&](int fd) {
    bool ok = true;
    if (Old) {
      // The new file takes the old one's place, so it takes its permissions and,
      // where allowed, its owner as well.
      if (::fchmod(fd, Old->st_mode & 07777) != 0) ok = false;
      if (ok && (Old->st_uid != ::geteuid() || Old->st_gid != ::getegid()))
        (void)::fchown(fd, Old->st_uid, Old->st_gid);
    }
    return ok && WriteAll(fd, Text) && ::fsync(fd) == 0;
  };
  const auto closeKeepingErrno = [](int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
  };

  int fd = ::open(Dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    if (!fill(fd)) {
      closeKeepingErrno(fd);
      return false;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      Temp = TempNameIn(Dir, Target, attempt);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, Temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        if (::close(fd) == 0) return true;
        const int error = errno;
        ::unlink(Temp.c_str());
        errno = error;
        return false;
      }
      if (errno != EEXIST) break;
    }
    // Without /proc the unnamed file cannot be named; write a named one instead.
    ::close(fd);
  }

  fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    Temp = TempNameIn(Dir, Target, attempt);
    fd = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = fill(fd);
  if (!ok) closeKeepingErrno(fd);
  else ok = ::close(fd) == 0;
  if (!ok) {
    const int error = errno;
    ::unlink(Temp.c_str());
    errno = error;
  }
  return ok;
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

std::vector<std::string> LoadLines(const std::string& FileName) noexcept {
  try {
    std::string text;
    if (!ReadWholeFile(FileName, text)) return {};
    return SplitLines(text);
  } catch (...) {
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

bool StoreText(const std::string& FileName, std::string_view Text, bool ResetAttributes) noexcept {
  try {
    if (FileName.empty()) return false;
    std::string target;
    if (!ResolveTarget(FileName, target)) return false;

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && ResetAttributes && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
      // The Linux side of clearing read-only: the owner may write again.
      if (::chmod(target.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0) st.st_mode |= S_IWUSR;
    }

    const std::string dir = DirOf(target);
    std::string temp;
    const int savedErrno = errno;
    RemoveStaleTempFiles(dir, target);
    errno = savedErrno;
    if (!WriteTempFile(dir, target, Text, exists ? &st : nullptr, temp)) return false;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      errno = error;
      return false;
    }
    // The rename itself reaches the disk with the folder; the store has happened
    // either way, so a failure here changes nothing for the caller.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      (void)::fsync(dfd);
      ::close(dfd);
    }
    return true;
  } catch (...) {
    return false;
  }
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
