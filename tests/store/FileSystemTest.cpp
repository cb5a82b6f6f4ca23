// The store against the whole file system: targets that are no regular files or
// hold a NUL byte, names at the length limit, hard links, extended attributes,
// foreign owners and read-only folders, a save in another PID namespace, and the
// leftovers of killed saves.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "store/FileLoad.h"
#include "store/FileStore.h"
#include "store/Folders.h"
#include "store/Inifiles1.h"
#include "store/MyIniFile.h"
#include "store/TempFiles.h"
#include "tests/support/SyscallTrace.h"

namespace {

namespace fs = std::filesystem;
using store::TFileStatus;

class FileSystemTest : public storetest::TempDirTest {
 protected:
  // Sorted, because a directory iterator promises no order. Hidden names are listed too, so a
  // temporary file left by a store shows up in the comparisons.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static struct stat StatOf(const std::string& P) {
    // lstat looks at a link itself and not at its target. If it fails, the zeroed struct is
    // returned.
    struct stat st {};
    ::lstat(P.c_str(), &st);
    return st;
  }
};

const std::string NewText = "[a]\r\nx=2\r\n";

TEST_F(FileSystemTest, TargetHoldingANulIsNeverReplaced) {
  // The readers stop at the NUL; storing what they saw would drop [other].
  const std::string bytes("[mine]\r\nnote=keep\0me\r\n[other]\r\nimportant=1\r\n", 44);
  // The length 44 given with the literal keeps the bytes behind the NUL. Without it the string
  // would end after "keep", at 17 bytes.
  const auto file = Write("nul.zrk", bytes);
  const store::TLoadedFile loaded = store::LoadFile(file);
  // The piece before the NUL counts as a line even though no line end follows it.
  EXPECT_EQ(loaded.Lines, (std::vector<std::string>{"[mine]", "note=keep"}));
  EXPECT_EQ(loaded.Status.Fault, TFileStatus::HoldsNul);
  {
    // The writer is gone before the file is read again, so a write from its destructor would be
    // noticed as well.
    TIniFile1 w(file);
    w.WriteString("mine", "x", "1");
    EXPECT_EQ(w.UpdateFile().Fault, TFileStatus::HoldsNul);
  }
  EXPECT_EQ(Read(file), bytes);
  // A refused store must not leave a file of its own behind.
  EXPECT_EQ(Entries(), std::vector<std::string>{"nul.zrk"});
}

TEST_F(FileSystemTest, FilesOverTheSizeLimitAreNotRead) {
  // Sparse files: nothing of their size is written, and nothing is read.
  const struct {
    const char* What;
    std::uint64_t Size;
    TFileStatus::TFault Fault;
  } cases[] = {
      {"at the limit", store::MaxSkinFileBytes, TFileStatus::HoldsNul},  // all NUL bytes: read, no lines
      {"one byte over", store::MaxSkinFileBytes + 1, TFileStatus::TooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const auto file = Write("gross.zrk", "[a]\r\nx=1\r\n");
    // truncate extends the 10 bytes of text with a hole that reads as NUL bytes. At the limit the
    // two lines before the first NUL come back with HoldsNul. One byte more and the file gives no
    // lines at all.
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(c.Size)), 0);
    const store::TLoadedFile loaded = store::LoadFile(file);
    EXPECT_EQ(loaded.Status.Fault, c.Fault);
    const std::vector<std::string> lines =
        c.Fault == TFileStatus::TooLarge ? std::vector<std::string>{} : std::vector<std::string>{"[a]", "x=1"};
    EXPECT_EQ(loaded.Lines, lines);
    // The reader class has to see the same lines as the loader.
    EXPECT_EQ(TIniFile(file).Lines, lines);
    if (c.Fault == TFileStatus::TooLarge) {
      // Nor is it replaced by a writer, which would lose what it did not read.
      TIniFile1 w(file);
      w.WriteString("a", "x", "2");
      EXPECT_EQ(w.UpdateFile().Fault, TFileStatus::TooLarge);
      // The unchanged size is enough here, since a store of the few lines would have made the file
      // much shorter.
      EXPECT_EQ(fs::file_size(file), c.Size);
    }
  }
}

// Makes a file that is no regular file; the name to store to.
struct OddFile {
  const char* Name;
  std::function<std::string(FileSystemTest&, const fs::path&)> Make;
  TFileStatus::TFault Loaded, Stored;
};

// Tries to load the path and then to store to it in two ways, through the writer class and
// directly. Afterwards the file's type, its inode and the folder's entries must be as before. A
// rename over the path would bring a new inode, and a forgotten temporary file a new entry. The
// entries come through a callback because the fixture's listing is protected.
void ExpectNeverReplaced(const std::string& path, TFileStatus::TFault loadedFault, TFileStatus::TFault storedFault,
                         const std::vector<std::string>& entries,
                         const std::function<std::vector<std::string>()>& now) {
  struct stat before {};
  ::lstat(path.c_str(), &before);
  const store::TLoadedFile loaded = store::LoadFile(path);
  EXPECT_TRUE(loaded.Lines.empty());  // returns at once, also for a pipe without writer
  EXPECT_EQ(loaded.Status.Fault, loadedFault);
  {
    TIniFile1 w(path);
    w.WriteString("a", "x", "1");
    // Here any fault will do. The exact one is checked on the direct store below.
    EXPECT_FALSE(w.UpdateFile());
  }
  EXPECT_EQ(store::StoreText(path, NewText, true).Fault, storedFault);
  // Looking at the path itself catches a link that was replaced by a regular file, even if its
  // target is untouched.
  struct stat after {};
  ::lstat(path.c_str(), &after);
  EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(now(), entries);
}

TEST_F(FileSystemTest, OnlyRegularFilesAreReadOrReplaced) {
  ASSERT_EQ(::mkfifo(Path("pipe.zrk").c_str(), 0644), 0);
  fs::create_symlink("pipe.zrk", Dir / "to-pipe.zrk");
  // Two links that point at each other can never be resolved, so the system gives up with ELOOP.
  fs::create_symlink("loop-b", Dir / "loop-a");
  fs::create_symlink("loop-a", Dir / "loop-b");
  // Binding a Unix socket creates its file in the folder. The socket is kept open until the checks
  // are done.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Path("socket.zrk");
  // sun_path is a short fixed array, and the copy below needs room for the closing NUL too, hence
  // strictly less.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Taken once all the odd files exist, as the state to which each case must return.
  const std::vector<std::string> entries = Entries();

  struct Case {
    const char* Name;
    TFileStatus::TFault Loaded, Stored;
  };
  for (const Case& c : {Case{"pipe.zrk", TFileStatus::NotRegular, TFileStatus::NotRegular},
                        Case{"to-pipe.zrk", TFileStatus::NotRegular, TFileStatus::NotRegular},
                        Case{"socket.zrk", TFileStatus::NotRegular, TFileStatus::NotRegular},
                        Case{"loop-a", TFileStatus::Unreadable, TFileStatus::FileRefused}}) {
    SCOPED_TRACE(c.Name);
    ExpectNeverReplaced(Path(c.Name), c.Loaded, c.Stored, entries, [this] { return Entries(); });
  }
  // The two sides name different faults for the loop, but both must pass on the system's own
  // error.
  EXPECT_EQ(store::LoadFile(Path("loop-a")).Status.Error, ELOOP);
  EXPECT_EQ(store::StoreText(Path("loop-a"), NewText, true).Error, ELOOP);
  ::close(sock);
}

TEST_F(FileSystemTest, DeviceNodeIsNeverReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node (mknod) needs root";
  // The same device as /dev/null, in the scratch folder.
  ASSERT_EQ(::mknod(Path("null.zrk").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  // This device accepts writes without an error, so a store that simply opened and wrote would
  // report success and lose the text. The refusal has to come from looking at the file's type.
  ExpectNeverReplaced(Path("null.zrk"), TFileStatus::NotRegular, TFileStatus::NotRegular, Entries(),
                      [this] { return Entries(); });
}

TEST_F(FileSystemTest, EveryLegalNameLengthStores) {
  // Linux file systems commonly allow 255 bytes in a name. A temporary name made of the target's
  // name and a suffix would pass that limit for the longest names here, so the temporary name must
  // not grow with the target's.
  for (std::size_t length : {200u, 236u, 250u, 255u}) {
    SCOPED_TRACE(length);
    // The ending takes 4 of the characters, so length is that of the whole name.
    const std::string name = std::string(length - 4, 'n') + ".zrk";
    EXPECT_TRUE(store::StoreText(Path(name), NewText, true).Ok());              // a new file
    EXPECT_TRUE(store::StoreText(Path(name), NewText + "y=3\r\n", true).Ok());  // over an existing one
    EXPECT_EQ(Read(Path(name)), NewText + "y=3\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
    fs::remove(Path(name));
  }
  // 252 and 4 make 256, one more than is allowed.
  const TFileStatus tooLong = store::StoreText(Path(std::string(252, 'n') + ".zrk"), NewText, true);
  EXPECT_EQ(tooLong.Fault, TFileStatus::FileRefused);
  EXPECT_EQ(tooLong.Error, ENAMETOOLONG);
  // Neither the loop's files nor anything from the refused store may remain.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FileSystemTest, HardLinkedTargetIsWrittenInPlace) {
  const auto file = Write("a.zrk", "old\r\n");
  fs::create_hard_link(file, Dir / "b.zrk");
  // The inode shows which way the store went: a rename would give this name a new file and leave
  // b.zrk with the old text.
  const ino_t inode = StatOf(file).st_ino;
  EXPECT_TRUE(store::StoreText(file, NewText, true).Ok());
  EXPECT_EQ(Read(file), NewText);
  EXPECT_EQ(Read(Path("b.zrk")), NewText);
  EXPECT_EQ(StatOf(file).st_ino, inode);
  EXPECT_EQ(StatOf(file).st_nlink, 2u);
  // A shorter text leaves nothing of the longer one behind.
  EXPECT_TRUE(store::StoreText(Path("b.zrk"), "x\r\n", true).Ok());
  // The store went through b.zrk and is read through a.zrk, so both names still lead to one file.
  EXPECT_EQ(Read(file), "x\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a.zrk", "b.zrk"}));
}

// An access ACL giving user 65534 read access: the xattr form of
// "user::rw-, user:65534:r--, group::r--, mask::r--, other::---".
std::string ReadAclFor65534() {
  std::string acl;
  // The bytes are written low first: 65534 is 0xFFFE and becomes FE FF 00 00 as a 32-bit number.
  const auto u16 = [&](unsigned v) { acl += static_cast<char>(v & 255), acl += static_cast<char>(v >> 8); };
  const auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  u32(2);  // version
  // Each entry is a tag, a permission and an id, 8 bytes in all, so the value has 4 + 5 * 8 = 44
  // bytes. 0xFFFFFFFF fills the id of entries that name no particular user. The entries stand in
  // the order the kernel accepts.
  for (auto [tag, perm, id] : std::initializer_list<std::array<unsigned, 3>>{{0x01, 6, 0xFFFFFFFF},
                                                                             {0x02, 4, 65534},
                                                                             {0x04, 4, 0xFFFFFFFF},
                                                                             {0x10, 4, 0xFFFFFFFF},
                                                                             {0x20, 0, 0xFFFFFFFF}}) {
    u16(tag);
    u16(perm);
    u32(id);
  }
  return acl;
}

std::string XattrOf(const std::string& file, const char* name) {
  std::string value(256, '\0');
  const ssize_t n = ::getxattr(file.c_str(), name, value.data(), value.size());
  return n < 0 ? "<none>" : value.substr(0, static_cast<std::size_t>(n));
}

TEST_F(FileSystemTest, ExtendedAttributesAndAclsAreKept) {
  const auto file = Write("s.zrk", "old\r\n");
  // Setting the first attribute doubles as the test for support. Where it fails, the case is
  // skipped and does not count as a failure.
  if (::setxattr(file.c_str(), "user.velkar", "wert", 4, 0) != 0)
    GTEST_SKIP() << "the scratch folder's file system takes no user xattrs: " << std::strerror(errno);
  const std::string acl = ReadAclFor65534();
  ASSERT_EQ(::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0) << std::strerror(errno);
  // Read after the ACL is set, because an access ACL also determines the mode: its mask appears in
  // the group bits.
  const mode_t mode = StatOf(file).st_mode;

  EXPECT_TRUE(store::StoreText(file, NewText, true).Ok());
  EXPECT_EQ(Read(file), NewText);
  // A file newly created and renamed into place begins without the old one's attributes, so they
  // survive only if the store carries them over or writes in place.
  EXPECT_EQ(XattrOf(file, "user.velkar"), "wert");
  EXPECT_EQ(XattrOf(file, "system.posix_acl_access"), acl);
  EXPECT_EQ(StatOf(file).st_mode, mode);
  EXPECT_EQ(Entries(), std::vector<std::string>{"s.zrk"});
}

TEST_F(FileSystemTest, ForeignOwnerAndReadOnlyFolderAreWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "handing files to another user needs root";
  // User 65534 has to pass through the scratch folder to reach the folders made below, so it is
  // opened to others for reading and entering.
  fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  struct Case {
    const char* Name;
    // Folder and File are the permission bits of each. They decide whether a new file can be made
    // beside the target and whether the target itself can be written.
    mode_t Folder, File;
    TFileStatus::TFault Fault;
    int Error;
  };
  // The user 65534 saves onto root's file.
  const std::vector<Case> cases = {
      {"writable folder, foreign writable file", 0777, 0666, TFileStatus::None, 0},
      {"sticky folder, foreign writable file", 01777, 0666, TFileStatus::None, 0},
      {"read-only folder, writable file", 0555, 0666, TFileStatus::None, 0},
      {"read-only folder, read-only file", 0555, 0644, TFileStatus::FolderRefused, EACCES},
  };
  // A rename by user 65534 would turn root's file into that user's, and a sticky folder forbids it
  // anyway. A read-only folder takes no new file. The first three cases must therefore end with
  // the text in the existing file, and in the last one neither way is open.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.Name);
    const fs::path folder = Dir / std::to_string(i);
    fs::create_directory(folder);
    const std::string file = (folder / "s.zrk").string();
    // The unnamed stream is closed at the end of the statement, so the text is on file before the
    // permissions change.
    std::ofstream(file, std::ios::binary) << "old\r\n";
    // Set with chmod because the process's umask could take bits away from a mode given at
    // creation.
    ASSERT_EQ(::chmod(file.c_str(), c.File), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.Folder), 0);
    const TFileStatus status = AsNobody([&] { return store::StoreText(file, NewText, true); });
    EXPECT_EQ(status.Fault, c.Fault);
    EXPECT_EQ(status.Error, c.Error);
    // A refused store must leave the old text complete.
    EXPECT_EQ(Read(file), c.Fault == TFileStatus::None ? NewText : "old\r\n");
    // Owner and mode unchanged show that the file was written in place and not replaced by one of
    // the saving user.
    EXPECT_EQ(StatOf(file).st_uid, 0u);
    EXPECT_EQ(StatOf(file).st_mode & 07777, c.File);
    // One entry means that the target is alone and no temporary file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}

// The plain rename call does not exist on each architecture, hence the condition. The C library
// may use any of the three, so all of them count.
bool IsRename(long nr) {
#ifdef SYS_rename
  if (nr == SYS_rename) return true;
#endif
  return nr == SYS_renameat || nr == SYS_renameat2;
}

TEST_F(FileSystemTest, ASaveInAnotherPidNamespaceLeavesAPausedSaveAlone) {
  // A save is stopped just before its rename, with its new file named; meanwhile
  // a save of the same target runs in a PID namespace of its own, where the
  // first save's process id means nothing.
  const auto file = Write("t.zrk", "alt\r\n");
  std::vector<std::string> paused;
  bool pausedKept = false;
  // -1 means that the second save has not run yet. The callback also uses it to act on the first
  // rename alone.
  int otherSave = -1;
  const storetest::TTraceOutcome outcome = storetest::TraceChild(
      [&] { return store::StoreText(file, "erste\r\n", true).Ok() ? 0 : 1; },
      [&](long nr, const std::array<std::uint64_t, 6>&) {
        if (!IsRename(nr) || otherSave != -1) return storetest::TTraceStep::Continue;
        // At this stop the target still has its name, so any other entry is the stopped save's new
        // file.
        for (const std::string& name : Entries())
          if (name != "t.zrk") paused.push_back(name);
        // unshare moves only children made afterwards into the new namespace, so it takes two
        // forks: this one keeps the test process out of it, and the inner one is the first process
        // inside.
        const pid_t other = ::fork();
        if (other == 0) {
          // 77 is kept for a system that refuses the namespace, so that the test can be skipped
          // and not failed.
          if (::unshare(CLONE_NEWPID) != 0) ::_exit(77);
          const pid_t inner = ::fork();
          if (inner == 0) {
            const TFileStatus status = store::StoreText(file, "zweite\r\n", true);
            if (!status.Ok())
              std::fprintf(stderr, "save in the namespace: fault %d, %s\n", status.Fault, std::strerror(status.Error));
            ::_exit(status.Ok() ? 0 : 1);
          }
          // The inner exit code is handed on. 2 stands for an end by a signal.
          int status = 0;
          ::waitpid(inner, &status, 0);
          ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
        }
        int status = 0;
        ::waitpid(other, &status, 0);
        otherSave = WIFEXITED(status) ? WEXITSTATUS(status) : 2;
        // Checked while the first save is still stopped, since its own rename would take the name
        // away soon after.
        pausedKept = !paused.empty() && fs::exists(Dir / paused.front());
        return storetest::TTraceStep::Continue;
      });
  // Both skips come before the checks: without tracing the callback never ran, and the lists below
  // would be empty for that reason alone.
  if (!outcome.Traced) GTEST_SKIP() << outcome.Why;
  if (otherSave == 77) GTEST_SKIP() << "this system makes no new PID namespace (unshare(CLONE_NEWPID) refused)";
  ASSERT_EQ(paused.size(), 1u);
  EXPECT_TRUE(pausedKept) << "the other namespace's save removed " << paused.front();
  EXPECT_EQ(otherSave, 0);
  EXPECT_TRUE(WIFEXITED(outcome.Status) && WEXITSTATUS(outcome.Status) == 0) << "the paused save failed";
  EXPECT_EQ(Read(file), "erste\r\n");  // renamed last
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.zrk"});
}

TEST_F(FileSystemTest, KilledSaveLeavesAFileThatTheNextSaveRemoves) {
  const auto file = Write("t.zrk", "alt\r\n");
  const storetest::TTraceOutcome outcome =
      storetest::TraceChild([&] { return store::StoreText(file, "neu\r\n", true).Ok() ? 0 : 1; },
                            [&](long nr, const std::array<std::uint64_t, 6>&) {
                              // At this moment the new file has its name but the target is still
                              // the old one, so the kill leaves both behind.
                              return IsRename(nr) ? storetest::TTraceStep::Kill : storetest::TTraceStep::Continue;
                            });
  if (!outcome.Traced) GTEST_SKIP() << outcome.Why;
  std::vector<std::string> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  // The leftover may sort before or after the target, so it is picked by not being the target.
  const std::string left = entries[0] == "t.zrk" ? entries[1] : entries[0];
  EXPECT_TRUE(store::IsStoreTempName(left)) << left;
  // The bound does not depend on the target's name, which is what lets targets at the length limit
  // be stored.
  EXPECT_LE(left.size(), 26u);
  // A save that dies before its rename must not have touched the old text.
  EXPECT_EQ(Read(file), "alt\r\n");

  EXPECT_TRUE(store::StoreText(file, "neuer\r\n", true).Ok());
  EXPECT_EQ(Read(file), "neuer\r\n");
  // The second save has removed the leftover along with its own temporary file.
  EXPECT_EQ(Entries(), std::vector<std::string>{"t.zrk"});
}

TEST_F(FileSystemTest, StoresNeverListTheFolder) {
  // A folder full of other files stands for a skin's bitmaps. Looking for leftovers by listing it
  // would cost more with each file, and would show as a directory read below.
  for (int i = 0; i < 50; ++i) Write("other" + std::to_string(i) + ".bmp", "x");
  const auto file = Write("t.zrk", "alt\r\n");
  int listings = 0;
  const storetest::TTraceOutcome outcome = storetest::TraceChild(
      [&] {
        int failed = 0;
        // Each failed store adds 1, and the sum becomes the child's exit code, so 0 means that all
        // 20 succeeded.
        for (int i = 0; i < 20; ++i) failed += !store::StoreText(file, "v" + std::to_string(i) + "\r\n", true).Ok();
        return failed;
      },
      [&](long nr, const std::array<std::uint64_t, 6>&) {
#ifdef SYS_getdents
        // The older call is missing on some architectures. Where it exists, it has to be counted
        // as well.
        if (nr == SYS_getdents) ++listings;
#endif
        if (nr == SYS_getdents64) ++listings;
        return storetest::TTraceStep::Continue;
      });
  if (!outcome.Traced) GTEST_SKIP() << outcome.Why;
  EXPECT_TRUE(WIFEXITED(outcome.Status) && WEXITSTATUS(outcome.Status) == 0);
  EXPECT_EQ(listings, 0);
  EXPECT_EQ(Read(file), "v19\r\n");
}

// The reader of files that must never be waited on or followed (the recovery
// copies): only a plain file is read, up to its limit; a link to anything, a
// pipe, a device and a folder are refused at once and left unread.
TEST_F(FileSystemTest, PlainFilesAloneAreRead) {
  Write("plain", "Kopie\n");
  // One byte more than the limit of 100 used in the loop.
  Write("big", std::string(101, 'x'));
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  fs::create_symlink("plain", Dir / "to-plain");
  fs::create_symlink("pipe", Dir / "to-pipe");
  // The device never ends, so a reader that followed this link would go on until its limit and not
  // refuse at once.
  fs::create_symlink("/dev/zero", Dir / "to-zero");
  fs::create_directory(Dir / "folder");
  const struct {
    const char* Name;
    TFileStatus::TFault Fault;
  } cases[] = {
      {"plain", TFileStatus::None},          {"big", TFileStatus::TooLarge},       {"pipe", TFileStatus::NotRegular},
      {"to-plain", TFileStatus::NotRegular}, {"to-pipe", TFileStatus::NotRegular}, {"to-zero", TFileStatus::NotRegular},
      {"folder", TFileStatus::Folder},       {"missing", TFileStatus::Missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The old content shows that a successful read replaces the string and does not append to it.
    // After a refusal the string is not checked.
    std::string bytes = "old";
    EXPECT_EQ(store::ReadPlainFile(Path(c.Name), bytes, 100).Fault, c.Fault);
    if (c.Fault == TFileStatus::None) {
      EXPECT_EQ(bytes, "Kopie\n");
    }
  }
  std::string bytes;
  // The limit is inclusive: the file of 101 bytes that was refused at 100 is read at 101.
  EXPECT_TRUE(store::ReadPlainFile(Path("big"), bytes, 101).Ok());
  EXPECT_EQ(bytes.size(), 101U);
}

// Folders made for a file outlast a crash as the file does: each new folder is
// flushed into its parent, one flush per folder made and none when all are there.
TEST_F(FileSystemTest, MadeFoldersAreFlushed) {
  Write("file", "x");
  // A regular file stands in the middle of the path, so no folder can be made below it.
  EXPECT_EQ(store::MakeFolders(Path("file/sub"), true).Fault, TFileStatus::FolderRefused);
  // Both rounds use the same scratch folder, so their order matters: the first makes a, a/b and
  // a/b/c and must flush three times, the second finds them there and must not flush at all.
  for (const int made : {3, 0}) {
    SCOPED_TRACE(made);
    int flushes = 0;
    const storetest::TTraceOutcome outcome =
        storetest::TraceChild([&] { return store::MakeFolders(Path("a/b/c"), true).Ok() ? 0 : 1; },
                              [&](long nr, const std::array<std::uint64_t, 6>&) {
                                // The flushes are counted as system calls of the traced child. A
                                // flush through another call, such as fdatasync, would not be
                                // counted.
                                if (nr == SYS_fsync) ++flushes;
                                return storetest::TTraceStep::Continue;
                              });
    if (!outcome.Traced) GTEST_SKIP() << outcome.Why;
    EXPECT_TRUE(WIFEXITED(outcome.Status) && WEXITSTATUS(outcome.Status) == 0);
    EXPECT_EQ(flushes, made);
    EXPECT_TRUE(fs::is_directory(Dir / "a/b/c"));
    // A folder made here is open to its owner alone. The mode is also checked after the second
    // round, which must leave an existing folder as it is.
    EXPECT_EQ(StatOf(Path("a")).st_mode & 0777, 0700U);
  }
}

}  // namespace
