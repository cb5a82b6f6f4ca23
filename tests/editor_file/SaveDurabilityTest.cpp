// A save into a folder without the skin's pictures copies them beside it. A
// crash must never leave a stored skin whose pictures are not: every copy is
// flushed, and so is the folder that the copies' renames changed, before the
// skin's own new file is renamed into place. The folder is flushed once for all
// copies, not once per copy (a skin names nearly two hundred pictures).

#include <sys/syscall.h>
#include <sys/wait.h>
#include <QDir>

#include "SkinFixture.h"
#include "editor/files/PictureCopies.h"
#include "editor/files/SaveSkinFile.h"
#include "tests/support/SyscallTrace.h"

using namespace testing_support;

namespace {

class SaveDurability : public SkinTest {};

TEST_F(SaveDurability, CopiesAndTheirFolderReachTheDiskBeforeTheSkin) {
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  const editor::SaveInput input = editor::SaveInputOf(Form->Document());
  const QString target = Temp.filePath(QStringLiteral("neu/neu.zrk"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
  const editor::TSavePlan plan = editor::PlanSave(target, input);
  const int copies = static_cast<int>(plan.Copies.size());
  ASSERT_GT(copies, 100);

  int flushes = 0, renames = 0, flushesBeforeLastRename = 0;
  const storetest::TTraceOutcome outcome =
      storetest::TraceChild([&] { return editor::SaveSkinFile(target, input, plan) ? 1 : 0; },
                            [&](long nr, const std::array<std::uint64_t, 6>&) {
                              if (nr == SYS_fsync || nr == SYS_fdatasync) ++flushes;
                              if (nr == SYS_rename || nr == SYS_renameat || nr == SYS_renameat2) {
                                ++renames;
                                flushesBeforeLastRename = flushes;
                              }
                              return storetest::TTraceStep::Continue;
                            });
  if (!outcome.Traced) GTEST_SKIP() << outcome.Why;
  ASSERT_TRUE(WIFEXITED(outcome.Status) && WEXITSTATUS(outcome.Status) == 0);
  EXPECT_EQ(renames, copies + 1);
  // Before the skin's rename: each copy, their folder once, the skin's new file.
  EXPECT_EQ(flushesBeforeLastRename, copies + 2);
  // After it: the folder once more, for the skin's rename.
  EXPECT_EQ(flushes, copies + 3);
  EXPECT_TRUE(QFileInfo(target).isFile());
}

}  // namespace
