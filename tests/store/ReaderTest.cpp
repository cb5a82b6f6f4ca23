// The section text reader: loading and line splitting, lookups by section and key,
// and that a reader never writes its file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "store/Inifiles1.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace {

using Lines = std::vector<std::string>;

class ReaderTest : public storetest::TempDirTest {};

struct SplitCase {
  std::string Bytes;
  Lines Expected;
};

TEST_F(ReaderTest, LoadingCutsLinesAtEveryKindOfBreak) {
  using namespace std::string_literals;
  const std::vector<SplitCase> cases = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two breaks
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb\n\n", {"a", "", "b", ""}},
      {"", {}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"  a = b \t\r\n", {"  a = b \t"}},  // blanks stay in Lines
      {"\xE4\xF6=\xFC\x80\r\n", {"\xE4\xF6=\xFC\x80"}},
      {"a\0b\nc"s, {"a"}},
      {"a\nb\0\nc"s, {"a", "b"}},
      {"\0abc"s, {}},
      {"[s]\r\nk=1\0[s]\r\nk=2"s, {"[s]", "k=1"}},
  };
  for (const auto& c : cases) {
    const auto file = Write("split.zrk", c.Bytes);
    EXPECT_EQ(TIniFile(file).Lines.ToVector(), c.Expected) << "bytes '" << c.Bytes << "'";
    // The three classes load alike.
    EXPECT_EQ(TIniFile4(file).Lines.ToVector(), c.Expected);
    EXPECT_EQ(TIniFile1(file).Lines, c.Expected);
  }
}

TEST_F(ReaderTest, UnreadableFileGivesAnEmptyReader) {
  std::filesystem::create_directory(Path("folder.zrk"));
  for (const auto& name : {Path("missing.zrk"), Path("folder.zrk"), Path("no/such/dir.zrk"), std::string()}) {
    TIniFile ini(name);
    EXPECT_TRUE(ini.Lines.empty()) << name;
    EXPECT_EQ(ini.FileName, name);
    EXPECT_TRUE(ini.ResetAttributes);
    EXPECT_EQ(ini.GetValue("dlg_main", "bitmap0", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("dlg_main", "height", 17), 17);
  }
}

// Windows-1252: C4 D6 is "ÄÖ", E4 F6 is "äö"; only a to z fold.
const char* const LookupSkin =
    "PP_ZRK = Velkar Skin\r\n"
    "orphan=1\r\n"
    "  [ DLG_MAIN ]  \r\n"
    "Bitmap0 = back.bmp \r\n"
    "bitmap0=second.bmp\r\n"
    "region0=\r\n"
    "bitmap1\r\n"
    ";comment=semi\r\n"
    "formula = a = b\r\n"
    "\t\r\n"
    "[btn_play] trailing text\r\n"
    "position=312,40, 0, 0\r\n"
    "size=1,1\r\n"
    "[dlg_main\r\n"
    "hidden=1\r\n"
    "[btn_play]\r\n"
    "size=2,2\r\n"
    "extra=only_second\r\n"
    "[]\r\n"
    "empty_sec=yes\r\n"
    "[\xC4\xD6]\r\n"
    "key=upper\r\n"
    "[\xE4\xF6]\r\n"
    "key=lower\r\n"
    "\xC4key=umlaut key\r\n"
    "[dlg_main]\r\n"
    "late=found\r\n"
    "bitmap1=late.bmp\r\n";

struct LookupCase {
  std::string Section, Ident, Expected;
};

TEST_F(ReaderTest, LookupFollowsHeadersKeysAndFirstMatch) {
  const std::vector<LookupCase> cases = {
      {"dlg_main", "bitmap0", "back.bmp"},
      {"DLG_MAIN", "BITMAP0", "back.bmp"},
      {"Dlg_Main", "bitmap0", "back.bmp"},
      {"dlg_main", "region0", ""},          // present but empty: not the default
      {"dlg_main", "bitmap1", "late.bmp"},  // a line without "=" is no key
      {"dlg_main", ";comment", "semi"},     // no comment syntax
      {"dlg_main", "formula", "a = b"},     // only the first "=" separates
      {"dlg_main", "late", "found"},        // a later section of the same name is searched too
      {"btn_play", "position", "312,40, 0, 0"},
      {"btn_play", "size", "1,1"},  // the first in file order wins
      {"btn_play", "extra", "only_second"},
      {"dlg_main", "hidden", "DEF"},  // "[dlg_main" without "]" names no section
      {"", "hidden", "1"},            // ... its name is empty
      {"", "empty_sec", "yes"},
      {"", "orphan", "DEF"},  // before the first header: no section at all
      {"dlg_main", "orphan", "DEF"},
      {"PP_ZRK", "", "DEF"},
      {"dlg_main", "PP_ZRK", "DEF"},
      {"\xC4\xD6", "key", "upper"},  // letters above 127 compare exactly
      {"\xE4\xF6", "key", "lower"},
      {"\xE4\xF6", "\xC4KEY", "umlaut key"},
      {"\xE4\xF6", "\xE4KEY", "DEF"},
      {" dlg_main", "bitmap0", "DEF"},  // the arguments are not stripped
      {"dlg_main", "bitmap0 ", "DEF"},
      {"no_such", "bitmap0", "DEF"},
  };
  TIniFile ini(Write("skin.zrk", LookupSkin));
  for (const auto& c : cases) {
    EXPECT_EQ(ini.GetValue(c.Section, c.Ident, "DEF"), c.Expected) << c.Section << "/" << c.Ident;
    EXPECT_EQ(ini.ReadString(c.Section, c.Ident, "DEF"), c.Expected) << c.Section << "/" << c.Ident;
  }
}

TEST_F(ReaderTest, LineEndsDoNotChangeWhatIsRead) {
  std::string crlf = LookupSkin;
  std::string lf, cr;
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf.compare(i, 2, "\r\n") == 0) {
      lf += '\n';
      cr += '\r';
      ++i;
    } else {
      lf += crlf[i];
      cr += crlf[i];
    }
  }
  TIniFile a(Write("crlf.zrk", crlf));
  TIniFile b(Write("lf.zrk", lf.substr(0, lf.size() - 1)));  // no break after the last line
  TIniFile c(Write("cr.zrk", cr));
  EXPECT_EQ(a.Lines.ToVector(), b.Lines.ToVector());
  EXPECT_EQ(a.Lines.ToVector(), c.Lines.ToVector());
  EXPECT_EQ(b.GetValue("dlg_main", "bitmap1", ""), "late.bmp");
  EXPECT_EQ(c.GetValue("btn_play", "extra", ""), "only_second");
}

TEST_F(ReaderTest, IndexFollowsLinesPutInByTheCaller) {
  TIniFile ini(Write("skin.zrk", "[a]\r\nk=1\r\n"));
  EXPECT_EQ(ini.GetValue("b", "k", "DEF"), "DEF");
  // The same number of lines as before, so that only their identity tells.
  ini.Lines = store::TTextLines(std::vector<std::string>{"[a]", "k=1"});
  EXPECT_EQ(ini.GetValue("a", "k", "DEF"), "1");
  ini.Lines = store::TTextLines(std::vector<std::string>{"[b]", "k=2"});
  EXPECT_EQ(ini.GetValue("b", "k", "DEF"), "2");
  EXPECT_EQ(ini.GetValue("a", "k", "DEF"), "DEF");
  ini.Lines = store::TTextLines(std::vector<std::string>{"[a]", "k=1", "[b]", "k=2"});
  EXPECT_EQ(ini.GetValue("a", "k", "DEF"), "1");
}

// kjc0x and kv2ta, and kjc0z and kv2tc, fall on the same hash of the lookup index;
// the names must still be told apart.
TEST_F(ReaderTest, NamesSharingAHashStayApart) {
  TIniFile ini(
      Write("skin.zrk", "[kjc0x]\r\nkjc0z=1\r\nkv2tc=4\r\n[kv2ta]\r\nkv2tc=2\r\n[KJC0X]\r\nkjc0z=5\r\nkv2tc=6\r\n"));
  EXPECT_EQ(ini.GetValue("kjc0x", "kjc0z", "DEF"), "1");
  EXPECT_EQ(ini.GetValue("kjc0x", "KV2TC", "DEF"), "4");
  EXPECT_EQ(ini.GetValue("kv2ta", "kv2tc", "DEF"), "2");
  EXPECT_EQ(ini.GetValue("kv2ta", "kjc0z", "DEF"), "DEF");
  EXPECT_EQ(ini.GetValue("kv2tc", "kjc0z", "DEF"), "DEF");
}

// The readers only read: dropping them, after any lookups, leaves the file byte for
// byte and inode for inode as it was, odd line ends and a NUL included.
TEST_F(ReaderTest, DroppingAReaderLeavesItsFileUntouched) {
  using namespace std::string_literals;
  const std::string bytes = "[dlg_main]\nbitmap0 = a.bmp  \rregion0=\r\n\r\n[x\0tail"s;
  const auto file = Write("opened.zrk", bytes);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  {
    auto ini = std::make_unique<TIniFile>(file);
    auto coords = std::make_unique<TIniFile4>(file);
    EXPECT_EQ(ini->GetValue("dlg_main", "bitmap0", ""), "a.bmp");
    EXPECT_EQ(coords->ReadFirst("dlg_main", "bitmap0", 3), 3);
  }
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(Read(file), bytes);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

}  // namespace
