// The section text reader, the coordinate reader and the skin check's index of
// the text on arbitrary file contents: every lookup through their index must
// give what the plain walk of the lines gives, for names taken from the file
// itself, their case-flipped spellings and a few fixed ones.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Reference.h"
#include "check/SkinText.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace {

// One in-memory file for the whole run; the readers open it by its path.
int MemFile() {
  static const int fd = [] {
    const int f = ::memfd_create("velkar-fuzz-readers.zrk", MFD_CLOEXEC);
    if (f < 0) std::abort();
    return f;
  }();
  return fd;
}

void Fill(const uint8_t* Data, size_t Size) {
  const int fd = MemFile();
  if (::ftruncate(fd, 0) != 0) std::abort();
  size_t done = 0;
  while (done < Size) {
    const ssize_t n = ::pwrite(fd, Data + done, Size - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
}

// ASCII letters change case; umlauts of Windows-1252 change case as well, which
// the readers must not fold.
std::string Flip(std::string_view S) {
  std::string out(S);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
      c = static_cast<char>(u ^ 0x20);
    else if ((u >= 0xC0 && u <= 0xDE && u != 0xD7) || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
      c = static_cast<char>(u ^ 0x20);
  }
  return out;
}

void AddName(std::vector<std::string>& To, std::set<std::string>& Seen, std::string Name, std::size_t Limit) {
  if (To.size() >= Limit) return;
  if (Seen.insert(Name).second) To.push_back(std::move(Name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size > 1 << 16) return -1;
  Fill(Data, Size);
  const std::string path = "/proc/self/fd/" + std::to_string(MemFile());
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  const std::vector<std::string> lines = ref::Split(bytes);

  const TIniFile ini(path);
  const TIniFile4 coords(path);
  if (ini.Lines != lines)
    ref::Mismatch("TIniFile.Lines", "", "", std::to_string(ini.Lines.size()), std::to_string(lines.size()));
  if (coords.Lines != lines)
    ref::Mismatch("TIniFile4.Lines", "", "", std::to_string(coords.Lines.size()), std::to_string(lines.size()));

  // Names as the file spells them, then the same names with flipped case, then
  // fixed ones and names a blank off (which must not match: the arguments are
  // not stripped).
  std::vector<std::string> sections, keys;
  std::set<std::string> seenS, seenK;
  for (const auto& line : lines) {
    const std::string t = ref::Trim(line);
    if (t.empty()) continue;
    if (t[0] == '[')
      AddName(sections, seenS, ref::HeaderNameOf(t), 10);
    else
      AddName(keys, seenK, ref::KeyNameOf(t), 14);
  }
  const std::size_t fileSections = sections.size();
  const std::size_t fileKeys = keys.size();
  for (std::size_t i = 0; i < fileSections; ++i) AddName(sections, seenS, Flip(sections[i]), 20);
  for (std::size_t i = 0; i < fileKeys; ++i) AddName(keys, seenK, Flip(keys[i]), 28);
  for (const char* s : {"dlg_main", "BTN_PLAY", ""}) AddName(sections, seenS, s, 24);
  for (const char* k : {"position", "SIZE", "bitmap0", ""}) AddName(keys, seenK, k, 32);
  if (fileSections > 0) AddName(sections, seenS, " " + sections[0], 26);
  if (fileKeys > 0) AddName(keys, seenK, keys[0] + "\t", 34);

  const ref::TWalk walk(lines);
  const check::TSkinText text(coords.Lines);
  const std::int32_t defaults[] = {0, -1, 4711, INT32_MIN};
  std::size_t round = 0;
  for (const auto& s : sections) {
    for (const auto& k : keys) {
      const std::int32_t def = defaults[round++ % 4];
      const std::string defText = "<none>";

      // One walk per query; everything the readers answer follows from its line.
      const auto found = walk.Find(s, k);
      const std::string defInt = std::to_string(def);
      const auto expect = [&](ref::Cut* cut, const std::string& dflt) {
        if (!found) return dflt;
        return cut ? ref::CutOfLine(lines[*found], *cut) : ref::ValueOfLine(lines[*found]);
      };

      // The check asks only for names (a line without "=" has the empty key).
      if (!s.empty() && !k.empty()) {
        const check::TSectionText* section = text.Find(s);
        const int line = section ? check::TSkinText::KeyLine(*section, k) : 0;
        const int wantLine = found ? static_cast<int>(*found) + 1 : 0;
        if (line != wantLine) ref::Mismatch("TSkinText.KeyLine", s, k, std::to_string(line), std::to_string(wantLine));
      }

      const std::string want = expect(nullptr, defText);
      const std::string got = ini.GetValue(s, k, defText);
      if (got != want) ref::Mismatch("GetValue", s, k, got, want);
      const std::string gotRs = ini.ReadString(s, k, defText);
      if (gotRs != want) ref::Mismatch("ReadString", s, k, gotRs, want);
      const std::int32_t wantInt = ref::IntOf(expect(nullptr, defInt), def);
      const std::int32_t gotInt = ini.ReadInteger(s, k, def);
      if (gotInt != wantInt) ref::Mismatch("ReadInteger", s, k, std::to_string(gotInt), std::to_string(wantInt));

      struct TCase {
        ref::Cut Cut;
        const char* Text;
        std::string (TIniFile4::*Get)(const std::string&, const std::string&, const std::string&) const;
        const char* Int;
        std::int32_t (TIniFile4::*Read)(const std::string&, const std::string&, std::int32_t) const;
      };
      static const TCase cases[] = {
          {ref::Cut::First, "GetFirst", &TIniFile4::GetFirst, "ReadFirst", &TIniFile4::ReadFirst},
          {ref::Cut::SecondOfPair, "GetSecondOfPair", &TIniFile4::GetSecondOfPair, "ReadSecondOfPair",
           &TIniFile4::ReadSecondOfPair},
          {ref::Cut::SecondOfPadded, "GetSecondOfPadded", &TIniFile4::GetSecondOfPadded, "ReadSecondOfPadded",
           &TIniFile4::ReadSecondOfPadded},
      };
      for (const TCase& c : cases) {
        ref::Cut cut = c.Cut;
        const std::string w = expect(&cut, defText);
        const std::string g = (coords.*c.Get)(s, k, defText);
        if (g != w) ref::Mismatch(c.Text, s, k, g, w);
        const std::int32_t wi = ref::IntOf(expect(&cut, defInt), def);
        const std::int32_t gi = (coords.*c.Read)(s, k, def);
        if (gi != wi) ref::Mismatch(c.Int, s, k, std::to_string(gi), std::to_string(wi));
      }
    }
  }
  return 0;
}
