// The skin text writer: where a put lands, the value forms of the Write operations,
// and when the file is stored.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "store/Inifiles1.h"
#include "store/MyIniFile.h"

namespace {

using Lines = std::vector<std::string>;

// The last line gets its line end too, and an empty list gives empty text.
std::string Crlf(const Lines& L) {
  std::string s;
  for (const auto& l : L) s += l + "\r\n";
  return s;
}

// One put and its effect: the file starts with Before, Put runs on a writer opened on it, and both
// the writer's Lines and the file must then equal After.
struct PutCase {
  const char* Name;
  Lines Before;
  std::function<void(TIniFile1&)> Put;
  Lines After;
};

class WriterTest : public storetest::TempDirTest {};

TEST_F(WriterTest, PutsLandWhereTheWalkSays) {
  // Together the cases fix the walk: section and key names match without regard to case, and the
  // first matching key is replaced. A key not found goes before the next header of another name,
  // and a section not found is added at the end.
  const std::vector<PutCase> cases = {
      {"new file",
       {},
       [](TIniFile1& w) { w.WritePair("dlg_main", "size_m", 633, 217); },
       {"[dlg_main]", "size_m=633,217"}},
      {"replace keeps the key's spelling",
       {"[Btn_Play]", "  SIZE = 5,5", "size=9,9", "[other]", "size=1,1"},
       [](TIniFile1& w) { w.WritePair("btn_play", "size", 24, 18); },
       {"[Btn_Play]", "SIZE=24,18", "size=9,9", "[other]", "size=1,1"}},
      {"new key before the next header, behind empty lines",
       {"[a]", "x=1", "", "[b]", "y=0"},
       [](TIniFile1& w) { w.WriteString("a", "y", "2"); },
       {"[a]", "x=1", "", "y=2", "[b]", "y=0"}},
      {"new key at the end of the last section",
       {"[a]", "x=1", "", "  "},
       [](TIniFile1& w) { w.WriteString("A", "y", "2"); },
       {"[a]", "x=1", "", "  ", "y=2"}},
      {"new section at the end, also behind a line outside every section",
       {"PP_ZRK = Velkar Skin", "[a]", "x=1", "stray"},
       [](TIniFile1& w) { w.WriteString("b", "k", "v"); },
       {"PP_ZRK = Velkar Skin", "[a]", "x=1", "stray", "[b]", "k=v"}},
      {"new section into a file of only a header line",
       {"PP_ZRK = Velkar Skin"},
       [](TIniFile1& w) { w.WriteString("b", "k", "v"); },
       {"PP_ZRK = Velkar Skin", "[b]", "k=v"}},
      {"a header without ] is another section",
       {"[a]", "x=1", "[a", "y=0"},
       [](TIniFile1& w) { w.WriteString("a", "y", "2"); },
       {"[a]", "x=1", "y=2", "[a", "y=0"}},
      {"a second header of the same name goes on",
       {"[a]", "x=1", "[A]", "z=1", "[b]"},
       [](TIniFile1& w) {
         // The key z is found only under the second header, so the search must run past [A]. x is
         // replaced under the first, and n, found under neither, lands at the end of the joined
         // section, before [b].
         w.WriteString("a", "z", "2");
         w.WriteString("a", "x", "5");
         w.WriteString("a", "n", "new");
       },
       {"[a]", "x=5", "[A]", "z=2", "n=new", "[b]"}},
      {"a line without = is no key",
       {"[a]", "k", "[b]"},
       [](TIniFile1& w) { w.WriteString("a", "k", "1"); },
       {"[a]", "k", "k=1", "[b]"}},
      {"lines of other sections and before the first header stay",
       {"k=0", "[b]", "k=0", "[a]", " k = old = value ", "[c]", "k=0"},
       [](TIniFile1& w) { w.WriteString("a", "K", "new"); },
       {"k=0", "[b]", "k=0", "[a]", "k=new", "[c]", "k=0"}},
      {"a new section's header is stripped",
       {},
       [](TIniFile1& w) { w.WriteString(" \tsec ", "k", "v"); },
       {"[sec]", "k=v"}},
      {"value forms",
       {},
       [](TIniFile1& w) {
         w.WriteInteger("s", "int", -5);
         w.WritePair("s", "pair", 0, 0);
         // The padded form adds a fixed ", 0, 0" behind the two numbers.
         w.WritePaddedPair("s", "position", 12, 40);
         // The smallest int is written as a difference because 2147483648 does not fit an int
         // before the minus is applied.
         w.WritePair("s", "neg", -2147483647 - 1, 2147483647);
         w.WriteString("s", "text", "a = b, c");
         // An empty value still leaves a line, "empty=", rather than removing the key.
         w.WriteString("s", "empty", "");
       },
       {"[s]", "int=-5", "pair=0,0", "position=12,40, 0, 0", "neg=-2147483648,2147483647", "text=a = b, c", "empty="}},
      {"Set operations put the same lines",
       {"[s]", "pair=1,1"},
       [](TIniFile1& w) {
         w.SetPair("s", "pair", "3", "4");
         w.SetPaddedPair("s", "position", "5", "6");
         w.SetValue("s", "v", "x");
         // Set operations change only Lines. Without this store the check inside the block below
         // would still find the old text in the file.
         w.UpdateFile();
       },
       {"[s]", "pair=3,4", "position=5,6, 0, 0", "v=x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto file = Path("w.zrk");
    std::filesystem::remove(file);
    // An empty Before means no file at all, not an empty one, so the writer also has to start from
    // a missing file.
    if (!c.Before.empty()) Write("w.zrk", Crlf(c.Before));
    {
      TIniFile1 w(file);
      c.Put(w);
      // Both checks run while w is alive, so its destructor cannot have done the storing. The
      // check after the block shows that the destructor then leaves the text as it is.
      EXPECT_EQ(w.Lines, c.After);
      EXPECT_EQ(Read(file), Crlf(c.After));  // stored by the Write operation
    }
    EXPECT_EQ(Read(file), Crlf(c.After));
  }
}

TEST_F(WriterTest, ValuesReadBackThroughTheReader) {
  const auto file = Path("w.zrk");
  {
    TIniFile1 w(file);
    w.Lines.push_back("PP_ZRK = Velkar Skin");  // a line put in directly goes out with the next store
    w.WriteString("dlg_main", "region0", "1=2=3");
    w.WriteInteger("player_view", "height", -5);
  }
  EXPECT_EQ(Read(file), "PP_ZRK = Velkar Skin\r\n[dlg_main]\r\nregion0=1=2=3\r\n[player_view]\r\nheight=-5\r\n");
  TIniFile r(file);
  // The first = ends the key and the rest belong to the value. The defaults, "" and 0, differ from
  // the expected values, so a key that is not found fails the test.
  EXPECT_EQ(r.GetValue("dlg_main", "region0", ""), "1=2=3");
  EXPECT_EQ(r.ReadInteger("player_view", "height", 0), -5);
}

TEST_F(WriterTest, SetAloneDoesNotStoreButTheDestructorDoes) {
  const auto file = Write("w.zrk", "[a]\nx=1\n");
  {
    TIniFile1 w(file);
    w.SetValue("a", "x", "2");
    // The file still has its LF line ends here; the CR LF after the block shows that the
    // destructor rewrote it.
    EXPECT_EQ(Read(file), "[a]\nx=1\n");
  }
  EXPECT_EQ(Read(file), "[a]\r\nx=2\r\n");
}

// A store puts a new file in place by renaming, and old and new exist side by side until then, so
// a changed inode number reveals a store even when the text is the same. A missing file gives 0.
ino_t InodeOf(const std::string& P) {
  struct stat st {};
  return ::stat(P.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(WriterTest, DestructorStoresOnlyWhatChangedSinceTheLastStore) {
  // Unchanged since loading: the file keeps its LF line ends.
  const auto file = Write("w.zrk", "[a]\nx=1\n");
  const auto inode = InodeOf(file);
  { TIniFile1 w(file); }
  EXPECT_EQ(Read(file), "[a]\nx=1\n");
  EXPECT_EQ(InodeOf(file), inode);

  // Nothing put into a new writer: no file appears.
  { TIniFile1 w(Path("new.zrk")); }
  EXPECT_FALSE(std::filesystem::exists(Path("new.zrk")));

  // Stored by the last Write: the destructor has nothing to add.
  ino_t stored = 0;
  {
    TIniFile1 w(file);
    w.WriteString("a", "x", "2");
    // Taken after the Write, so a needless second store by the destructor would show as another
    // number.
    stored = InodeOf(file);
  }
  EXPECT_EQ(InodeOf(file), stored);

  // A direct change of Lines after the last Write reaches the file.
  {
    TIniFile1 w(file);
    w.WriteString("a", "x", "3");
    // No Write or Set operation sees this change, so the destructor has to notice it from Lines
    // itself.
    w.Lines.push_back("tail");
  }
  EXPECT_EQ(Read(file), "[a]\r\nx=3\r\ntail\r\n");
}

TEST_F(WriterTest, FailedStoresAreSilentAndTheDestructorDoesNotTryAgain) {
  // A caller told that the store failed must not find the file written later.
  const auto file = Path("later/w.zrk");
  {
    TIniFile1 w(file);
    w.WriteString("a", "x", "1");
    w.WritePair("a", "p", 1, 2);
    EXPECT_FALSE(w.UpdateFile());
    // The puts stay in memory although both stores failed.
    EXPECT_EQ(w.Lines, (Lines{"[a]", "x=1", "p=1,2"}));
    EXPECT_FALSE(std::filesystem::exists(file));
    // With the folder in place a second try would succeed, so the missing file afterwards proves
    // that the destructor made none.
    std::filesystem::create_directory(Path("later"));
  }
  EXPECT_FALSE(std::filesystem::exists(file));

  // Lines changed after the failed store still reach the file.
  {
    TIniFile1 w(file);
    w.WriteString("a", "x", "1");
    EXPECT_TRUE(std::filesystem::exists(file));
    // Takes the file away with its folder, so the next store fails although the lines were stored
    // once before.
    std::filesystem::remove_all(Path("later"));
    EXPECT_FALSE(w.UpdateFile());
    std::filesystem::create_directory(Path("later"));
    // Now Lines differ from those of the failed store, x=2 instead of x=1, and the destructor has
    // something new to store.
    w.SetValue("a", "x", "2");
  }
  EXPECT_EQ(Read(file), "[a]\r\nx=2\r\n");
}

TEST_F(WriterTest, ReadOnlyTargetIsOverwritten) {
  const auto file = Write("w.zrk", "[a]\r\nx=1\r\n");
  // An ordinary user could not open this file for writing; the store succeeds by replacing it.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  {
    TIniFile1 w(file);
    w.WriteString("a", "x", "2");
  }
  EXPECT_EQ(Read(file), "[a]\r\nx=2\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);  // read-only gone, nothing else changed
}

}  // namespace
