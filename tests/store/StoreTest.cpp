// UpdateFile replaces the target whole or not at all: through symbolic links, with
// the target's permission bits, and with false and the old file on failure.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "store/Inifiles1.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace {

namespace fs = std::filesystem;

// The three classes store alike; each gets the file's lines and stores them back.
using StoreFn = std::function<bool(const std::string& File, const std::vector<std::string>& Lines)>;

// Opening, replacing all lines and storing look the same for each class, so one template serves
// them. The result is taken before t is destroyed, and t is gone before the caller looks at the
// file, so a change made by its destructor would show too.
template <class T>
bool StoreWith(const std::string& File, const std::vector<std::string>& Lines) {
  T t(File);
  // decltype names the class's own container, which need not be a vector; it is built whole from
  // Lines.
  t.Lines = decltype(t.Lines)(Lines);
  return t.UpdateFile().Ok();
}

struct StoreClass {
  const char* Name;
  StoreFn Store;
};

const std::vector<StoreClass> Classes = {
    {"TIniFile", StoreWith<TIniFile>},
    {"TIniFile4", StoreWith<TIniFile4>},
    {"TIniFile1", StoreWith<TIniFile1>},
};

// The blanks around the last line must come out unchanged, which shows that a store does not trim.
const std::vector<std::string> NewLines = {"[a]", "x=2", "  y = 3 "};
const std::string NewText = "[a]\r\nx=2\r\n  y = 3 \r\n";

class StoreTest : public storetest::TempDirTest {
 protected:
  mode_t ModeOf(const std::string& P) const {
    // stat follows links, so a link reports its target's bits. The mask drops the file type, and
    // the 0 for a missing file matches none of the expected modes.
    struct stat st {};
    return ::stat(P.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }
  // Nothing but the named entries may lie in the folder afterwards: no temp file.
  std::vector<std::string> Entries(const fs::path& Folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folder)) names.push_back(e.path().filename().string());
    // The iterator's order is unspecified, so the names are sorted to compare with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(StoreTest, WritesEveryLineWithCrLfAndKeepsPermissionBits) {
  struct ModeCase {
    mode_t Before, After;
  };
  // The owner always gets write permission; everything else stays.
  const std::vector<ModeCase> modes = {{0600, 0600}, {0640, 0640}, {0755, 0755}, {0444, 0644}, {0404, 0604}};
  for (const auto& cls : Classes) {
    for (const auto& m : modes) {
      SCOPED_TRACE(std::string(cls.Name) + " mode " + std::to_string(m.Before));
      // Write has to come before chmod, since an ordinary user cannot open a 0444 file for
      // writing. The next round can write it again because the store has left it at 0644.
      const auto file = Write("s.zrk", "old\n");
      ASSERT_EQ(::chmod(file.c_str(), m.Before), 0);
      EXPECT_TRUE(cls.Store(file, NewLines));
      EXPECT_EQ(Read(file), NewText);
      // Adding the owner's write bit, 0200, turns 0404 into 0604, while 0755 has it already and
      // stays.
      EXPECT_EQ(ModeOf(file), m.After);
      EXPECT_EQ(Entries(Dir), std::vector<std::string>{"s.zrk"});
    }
  }
}

TEST_F(StoreTest, WithoutResetAttributesTheBitsStayAsTheyWere) {
  const auto file = Write("s.zrk", "old\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  TIniFile1 w(file);
  // With the default setting the same 0444 file would end as 0644, so this must be set before the
  // store.
  w.ResetAttributes = false;
  w.Lines = NewLines;
  EXPECT_TRUE(w.UpdateFile());  // the folder is writable, so the rename still goes through
  EXPECT_EQ(Read(file), NewText);
  EXPECT_EQ(ModeOf(file), 0444u);
}

TEST_F(StoreTest, NewFileGetsTheUsualPermissions) {
  // A fixed mask makes the result independent of the user's own: 0666 without 022 is 0644. The
  // mask belongs to the whole process, so it is put back for later tests.
  const mode_t mask = ::umask(022);
  TIniFile1 w(Path("new.zrk"));
  w.Lines = NewLines;
  EXPECT_TRUE(w.UpdateFile());
  ::umask(mask);
  EXPECT_EQ(ModeOf(Path("new.zrk")), 0644u);
  EXPECT_EQ(Read(Path("new.zrk")), NewText);
}

TEST_F(StoreTest, SymbolicLinksAreFollowedAndStayLinks) {
  for (const auto& cls : Classes) {
    SCOPED_TRACE(cls.Name);
    fs::remove_all(Dir / "real");
    fs::create_directories(Dir / "real");
    const auto real = Write("real/skin.zrk", "old\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // This removes the link itself, not its target, and on the first round, with no link yet, it
    // does nothing.
    fs::remove(Dir / "link.zrk");
    fs::remove(Dir / "link2.zrk");
    fs::create_symlink("real/skin.zrk", Dir / "link.zrk");  // relative to the link's folder
    // An absolute link to a relative one, so the store has to follow two hops to reach
    // real/skin.zrk.
    fs::create_symlink(Dir / "link.zrk", Dir / "link2.zrk");

    EXPECT_TRUE(cls.Store(Path("link2.zrk"), NewLines));
    EXPECT_TRUE(fs::is_symlink(Dir / "link.zrk"));
    EXPECT_TRUE(fs::is_symlink(Dir / "link2.zrk"));
    EXPECT_EQ(Read(real), NewText);
    EXPECT_EQ(ModeOf(real), 0640u);
    EXPECT_EQ(Entries(Dir / "real"), std::vector<std::string>{"skin.zrk"});
  }
}

TEST_F(StoreTest, DanglingLinkCreatesItsTarget) {
  fs::create_symlink("made.zrk", Dir / "link.zrk");
  TIniFile1 w(Path("link.zrk"));
  w.Lines = NewLines;
  EXPECT_TRUE(w.UpdateFile());
  EXPECT_TRUE(fs::is_symlink(Dir / "link.zrk"));
  EXPECT_EQ(Read(Path("made.zrk")), NewText);
}

TEST_F(StoreTest, FailedStoreReturnsFalseAndLeavesTheTarget) {
  fs::create_directory(Dir / "folder.zrk");
  // This entry would be lost if a store replaced or cleared the folder.
  Write("folder.zrk/inside", "keep");
  Write("plain", "a file, not a folder");
  fs::create_symlink("loop2", Dir / "loop1");
  fs::create_symlink("loop1", Dir / "loop2");
  const std::vector<std::string> targets = {
      Path("missing/s.zrk"),  // folder does not exist
      Path("folder.zrk"),     // a folder where the file should be
      Path("plain/s.zrk"),    // a file where the folder should be
      Path("loop1"),          // links that never end
      "",
  };
  for (const auto& cls : Classes) {
    for (const auto& t : targets) {
      SCOPED_TRACE(std::string(cls.Name) + " " + t);
      EXPECT_FALSE(cls.Store(t, NewLines));
      EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"folder.zrk", "loop1", "loop2", "plain"}));
      EXPECT_EQ(Entries(Dir / "folder.zrk"), std::vector<std::string>{"inside"});
      EXPECT_EQ(Read(Path("plain")), "a file, not a folder");
    }
  }
}

// The folder takes no new file and the file may not be written in place: a
// file of another user's, which root makes and hands to the ordinary user's
// stores (an owner may write their own file in place, and root writes
// anywhere).
TEST_F(StoreTest, ReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user's needs root to make";
  fs::create_directory(Dir / "ro");
  const auto file = Write("ro/s.zrk", "old\r\n");
  fs::permissions(Dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  ASSERT_EQ(::chmod((Dir / "ro").c_str(), 0555), 0);
  for (const auto& cls : Classes) {
    SCOPED_TRACE(cls.Name);
    EXPECT_FALSE(AsNobody([&] { return cls.Store(file, NewLines); }));
    EXPECT_EQ(Read(file), "old\r\n");
    EXPECT_EQ(Entries(Dir / "ro"), std::vector<std::string>{"s.zrk"});
  }
  // Fails quietly.
  EXPECT_TRUE(AsNobody([&] {
    TIniFile1 w(file);
    w.WriteString("a", "x", "1");
    return true;
  }));
  EXPECT_EQ(Read(file), "old\r\n");
}

}  // namespace
