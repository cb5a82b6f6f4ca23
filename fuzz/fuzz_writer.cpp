// The skin text writer's puts on arbitrary files. After each put: every line
// outside the target section (the lines before the first header and every other
// section) is as it was, the target changed by exactly one line (replaced, or
// inserted at the end of the section, or a new section at the end), and the walk
// of the lines finds the value put. Now and then the lines are stored and the
// file is read back with both readers.
//
// Input: two bytes (little endian) give the length of the file part, which
// follows; then the operations, each a control byte and its fields, every field
// ended by LF:
//   bits 0-1  0 SetValue, 1 SetPair, 2 SetPaddedPair, 3 WriteInteger
//   bit 2     store (UpdateFile) after the put
//   bit 3     the section is an existing header's name, chosen by the field
//   bit 4     the key is an existing key of that section, chosen by the field
//   bit 5     flip the case of the chosen names

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Reference.h"
#include "store/Inifiles1.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace {

const std::string& WorkDir() {
  static const std::string dir = [] {
    for (const char* base : {"/dev/shm", "/tmp"}) {
      std::string templ = std::string(base) + "/velkar-fuzz-writer-XXXXXX";
      if (::mkdtemp(templ.data())) return templ;
    }
    std::abort();
  }();
  // A run that ends normally leaves no folder behind; a finding keeps it.
  static const bool cleanup = [] {
    std::atexit([] {
      ::unlink((WorkDir() + "/skin.zrk").c_str());
      ::rmdir(WorkDir().c_str());
    });
    return true;
  }();
  (void)cleanup;
  return dir;
}

void WriteFileBytes(const std::string& Path, std::string_view Bytes) {
  const int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = ::write(fd, Bytes.data() + done, Bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

std::string ReadFileBytes(const std::string& Path) {
  std::string out;
  const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<missing>";
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

struct TReader {
  std::string_view Rest;
  bool Empty() const { return Rest.empty(); }
  unsigned char Byte() {
    const auto b = static_cast<unsigned char>(Rest.front());
    Rest.remove_prefix(1);
    return b;
  }
  std::string Field() {
    const auto lf = Rest.find('\n');
    std::string f(Rest.substr(0, lf));
    Rest.remove_prefix(lf == std::string_view::npos ? Rest.size() : lf + 1);
    return f;
  }
};

// Names as the editor passes them: no line breaks, no NUL, no blanks or control
// characters at either end.
std::string Clean(std::string S) {
  std::string out;
  for (char c : S)
    if (c != '\r' && c != '\n' && c != '\0') out.push_back(c);
  return ref::Trim(out);
}

// A section name that a header line "[name]" gives back: no "]" in it.
std::string CleanSection(std::string S) {
  std::string out;
  for (char c : Clean(std::move(S)))
    if (c != ']') out.push_back(c);
  return ref::Trim(out);
}

// A key that the walk can find on the line key "=" value: no "=" in it, and not
// beginning with "[", which would make the line a header.
std::string CleanKey(std::string S) {
  std::string out;
  for (char c : Clean(std::move(S)))
    if (c != '=') out.push_back(c);
  out = ref::Trim(out);
  while (!out.empty() && out[0] == '[') out = ref::Trim(out.substr(1));
  return out;
}

std::string Flip(std::string S) {
  for (char& c : S)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c = static_cast<char>(c ^ 0x20);
  return S;
}

std::uint32_t Pick(const std::string& Field) {
  std::uint32_t h = 0;
  for (char c : Field) h = h * 31 + static_cast<unsigned char>(c);
  return h;
}

// The lines before the first header, then each section with its header line, as
// blocks; a block's name is its header's name.
struct TBlock {
  bool Preamble;
  std::string Name;
  std::vector<std::string> Lines;
  bool operator==(const TBlock&) const = default;
};

std::vector<TBlock> Blocks(const std::vector<std::string>& Lines) {
  std::vector<TBlock> blocks{TBlock{true, {}, {}}};
  for (const auto& line : Lines) {
    const std::string t = ref::Trim(line);
    if (!t.empty() && t[0] == '[') blocks.push_back(TBlock{false, ref::HeaderNameOf(t), {}});
    blocks.back().Lines.push_back(line);
  }
  return blocks;
}

std::vector<TBlock> OtherBlocks(const std::vector<std::string>& Lines, const std::string& Section) {
  std::vector<TBlock> out;
  for (auto& b : Blocks(Lines))
    if (b.Preamble || !ref::SameName(b.Name, Section)) out.push_back(std::move(b));
  return out;
}

[[noreturn]] void Fail(const char* What, const std::string& S, const std::string& K, const std::string& Detail) {
  ref::Mismatch(What, S, K, Detail, "");
}

struct TExpected {
  std::string Section, Key;  // as put
  std::string Value;         // the text after "=", before stripping
  bool Pair = false;         // SetPair or SetPaddedPair
  bool Padded = false;
  std::string First, Second;
  bool Integer = false;
  std::int32_t Number = 0;
};

// What both readers give for an entry on the file that holds Lines.
void CheckReaders(const std::vector<std::string>& Lines, const std::string& Path,
                  const std::map<std::pair<std::string, std::string>, TExpected>& Put) {
  const TIniFile ini(Path);
  const TIniFile4 coords(Path);
  if (ini.Lines != Lines || coords.Lines != Lines) Fail("reload", "", "", "lines differ after the store");
  for (const auto& [folded, e] : Put) {
    const std::string& s = e.Section;
    const std::string& k = e.Key;
    const std::string want = ref::Trim(e.Value);
    if (const auto g = ini.GetValue(s, k, "<none>"); g != want) ref::Mismatch("stored GetValue", s, k, g, want);
    if (e.Integer && ini.ReadInteger(s, k, 7) != e.Number) Fail("stored ReadInteger", s, k, std::to_string(e.Number));
    if (e.Pair && e.First.find(',') == std::string::npos && k.find(',') == std::string::npos) {
      const std::string first = ref::Trim(e.First);
      if (const auto g = coords.GetFirst(s, k, "<none>"); g != first) ref::Mismatch("stored GetFirst", s, k, g, first);
      const std::string second = ref::Trim(e.Padded ? e.Second + ", 0, 0" : e.Second);
      if (const auto g = coords.GetSecondOfPair(s, k, "<none>"); g != second)
        ref::Mismatch("stored GetSecondOfPair", s, k, g, second);
      // The padded cut ends at the first ", 0, 0"; the number is whole when that
      // is the suffix the put added.
      if (e.Padded && ("," + e.Second + ", 0, 0").find(", 0, 0") == e.Second.size() + 1) {
        const std::string padded = ref::Trim(e.Second);
        if (const auto g = coords.GetSecondOfPadded(s, k, "<none>"); g != padded)
          ref::Mismatch("stored GetSecondOfPadded", s, k, g, padded);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2 || Size > 1 << 16) return -1;
  const std::string_view all(reinterpret_cast<const char*>(Data), Size);
  const std::size_t fileLen = std::min<std::size_t>(Data[0] | (Data[1] << 8), Size - 2);
  const std::string_view fileBytes = all.substr(2, fileLen);
  TReader in{all.substr(2 + fileLen)};

  const std::string path = WorkDir() + "/skin.zrk";
  WriteFileBytes(path, fileBytes);

  std::map<std::pair<std::string, std::string>, TExpected> put;
  std::vector<std::string> loaded, last;
  bool stored = false;
  // A file with a NUL byte is read only up to it, so the writer never replaces
  // it: every store fails and the file keeps its bytes.
  const bool cutShort = fileBytes.find('\0') != std::string_view::npos;
  {
    TIniFile1 writer(path);
    loaded = writer.Lines;
    if (writer.Lines != ref::Split(fileBytes)) Fail("TIniFile1.Lines", "", "", "loaded lines differ");

    for (int op = 0; op < 48 && !in.Empty(); ++op) {
      const unsigned char ctl = in.Byte();
      const int kind = ctl & 3;
      const std::vector<std::string> before = writer.Lines;

      // Section: given, or an existing header's name.
      std::string sField = in.Field();
      std::string section = CleanSection(sField);
      if (ctl & 8) {
        std::vector<std::string> names;
        for (const auto& b : Blocks(before))
          if (!b.Preamble) names.push_back(b.Name);
        if (!names.empty()) section = CleanSection(names[Pick(sField) % names.size()]);
      }
      std::string kField = in.Field();
      std::string key = CleanKey(kField);
      if (ctl & 16) {
        std::vector<std::string> known;
        for (const auto& b : Blocks(before))
          if (!b.Preamble && ref::SameName(b.Name, section))
            for (std::size_t i = 1; i < b.Lines.size(); ++i) known.push_back(ref::KeyNameOf(ref::Trim(b.Lines[i])));
        if (!known.empty()) key = CleanKey(known[Pick(kField) % known.size()]);
      }
      if (ctl & 32) {
        section = Flip(section);
        key = Flip(key);
      }

      TExpected e;
      e.Section = section;
      e.Key = key;
      const std::string a = Clean(in.Field());  // values keep inner blanks; the ends go with the strip
      switch (kind) {
        case 0:
          e.Value = a;
          writer.SetValue(section, key, a);
          break;
        case 1:
        case 2: {
          const std::string b = Clean(in.Field());
          e.Pair = true;
          e.Padded = kind == 2;
          e.First = a;
          e.Second = b;
          e.Value = a + "," + b + (e.Padded ? ", 0, 0" : "");
          if (e.Padded)
            writer.SetPaddedPair(section, key, a, b);
          else
            writer.SetPair(section, key, a, b);
          break;
        }
        case 3:
          e.Integer = true;
          e.Number = static_cast<std::int32_t>(Pick(a));
          e.Value = std::to_string(e.Number);
          writer.WriteInteger(section, key, e.Number);
          break;
      }

      // Outside the target section nothing changed.
      if (OtherBlocks(before, section) != OtherBlocks(writer.Lines, section))
        Fail("other sections changed", section, key, "");

      // Inside it, exactly one line: replaced in place, inserted before the next
      // header or at the end, or a new section of two lines at the end.
      const auto& after = writer.Lines;
      std::size_t p = 0;
      while (p < before.size() && p < after.size() && before[p] == after[p]) ++p;
      std::size_t q = 0;
      while (q < before.size() - p && q < after.size() - p &&
             before[before.size() - 1 - q] == after[after.size() - 1 - q])
        ++q;
      const std::size_t removed = before.size() - p - q;
      const std::size_t added = after.size() - p - q;
      std::size_t newLine = 0;
      if (removed == 0 && added == 0) {
        // The same line put again: it must be found unchanged below.
        const auto f = ref::Find(after, section, key);
        if (!f) Fail("put changed nothing and finds nothing", section, key, "");
        newLine = *f;
      } else if (removed == 1 && added == 1) {
        newLine = p;
      } else if (removed == 0 && added == 1) {
        newLine = p;
        if (p + 1 != after.size() && !ref::IsHeaderLine(after[p + 1]))
          Fail("new key not at the end of its section", section, key, after[p + 1]);
      } else if (removed == 0 && added == 2 && q == 0) {
        if (after[p] != "[" + section + "]") Fail("new section header", section, key, after[p]);
        newLine = p + 1;
      } else {
        Fail("put changed more than one line", section, key,
             std::to_string(removed) + " removed, " + std::to_string(added) + " added");
      }

      // The changed line is key "=" value, the key as the file spells it, and the
      // walk now stops at it.
      const std::string& line = after[newLine];
      const std::string spelled = line.substr(0, line.find('='));
      if (line.find('=') == std::string::npos || !ref::SameName(spelled, key) ||
          line.substr(spelled.size() + 1) != e.Value)
        Fail("put line", section, key, line);
      if (removed == 0 && added > 0 && spelled != key) Fail("new key spelling", section, key, line);
      const auto found = ref::Find(after, section, key);
      if (!found || *found != newLine) Fail("walk does not stop at the put line", section, key, line);
      if (const auto v = ref::GetValue(after, section, key, "<none>"); v != ref::Trim(e.Value))
        ref::Mismatch("walk value", section, key, v, ref::Trim(e.Value));

      put[{ref::Upper(section), ref::Upper(key)}] = e;

      if (((ctl & 4) || kind == 3) && cutShort) {
        if (kind != 3 && writer.UpdateFile()) Fail("UpdateFile", section, key, "replaced a file cut short by a NUL");
        if (ReadFileBytes(path) != fileBytes) Fail("file cut short by a NUL", section, key, "changed");
      } else if ((ctl & 4) || kind == 3) {
        if (kind != 3 && !writer.UpdateFile()) Fail("UpdateFile", section, key, "failed");
        stored = true;
        const std::string stored = ReadFileBytes(path);
        if (stored != ref::Join(writer.Lines)) Fail("stored bytes", section, key, "differ from the lines");
        CheckReaders(writer.Lines, path, put);
      }
    }
    last = writer.Lines;
  }
  // The writer stores once more on its way out when its lines differ from what it
  // loaded or last tried to store; otherwise (and always for a file cut short by
  // a NUL) the file keeps its bytes.
  const std::string want = (cutShort || (!stored && last == loaded)) ? std::string(fileBytes) : ref::Join(last);
  if (ReadFileBytes(path) != want) Fail("file after the writer", "", "", "differs");
  return 0;
}
