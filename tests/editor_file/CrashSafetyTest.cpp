// A save that dies at any moment (SIGKILL, nothing runs afterwards) leaves the
// target either as it was or as the new save made it, never cut short: a child
// saves one skin in a loop into one file, alternating between versions that
// differ in an element's place, and is killed at random moments.

#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "SkinFixture.h"
#include "editor/files/SaveSkinFile.h"
#include "store/TempFiles.h"

using namespace testing_support;

namespace {

constexpr int Cycles = 200;
// Kills come at random within this time, or within three saves where a save
// takes longer (as under the sanitizers), so that saves complete between kills.
constexpr int MaxDelayMs = 30;

class CrashSafety : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
    // The versions differ in the place of btn_exit, with numbers of different
    // lengths, so a cut-short file cannot pass for another version by its size.
    const skin::SkinElement& exit = *skin::ElementByIndex(4);
    const std::size_t row = static_cast<std::size_t>(&exit - skin::Elements.data());
    for (QPoint place : {QPoint(3, 4), QPoint(321, 123), QPoint(45, 6789)}) {
      editor::SaveInput input = editor::SaveInputOf(Form->Document());
      input.Now.Lead[row].moveTo(place);
      Inputs.push_back(input);
    }
  }

  // Stores every version once in turn onto `file` (then the first again) and
  // returns the bytes each left; a save of one version must give the same bytes
  // whichever version the file held before.
  std::vector<std::string> Versions(const QString& file) {
    std::vector<std::string> versions;
    const auto began = std::chrono::steady_clock::now();
    for (const editor::SaveInput& input : Inputs) {
      EXPECT_FALSE(editor::SaveSkinFile(file, input));
      versions.push_back(ReadBytes(file));
    }
    EXPECT_FALSE(editor::SaveSkinFile(file, Inputs[0]));
    const auto perSave = (std::chrono::steady_clock::now() - began) / static_cast<int>(Inputs.size() + 1);
    // A child's first save also pays for its fork and for touching the parent's
    // memory anew, which under the sanitizers or on a busy machine can take far
    // longer than a save in the parent: the kills wait for that too.
    const auto forked = std::chrono::steady_clock::now();
    if (const pid_t child = ::fork(); child == 0) {
      ::_exit(editor::SaveSkinFile(file, Inputs[0]) ? 1 : 0);
    } else if (child > 0) {
      int status = 0;
      ::waitpid(child, &status, 0);
    }
    const auto firstInChild = std::chrono::steady_clock::now() - forked;
    const auto slowest = std::max<std::chrono::steady_clock::duration>(perSave, firstInChild);
    MaxDelayUs = std::max<long long>(MaxDelayMs * 1000LL,
                                     3 * std::chrono::duration_cast<std::chrono::microseconds>(slowest).count());
    EXPECT_EQ(ReadBytes(file), versions[0]);
    EXPECT_EQ(std::set<std::string>(versions.begin(), versions.end()).size(), Inputs.size());
    return versions;
  }

  struct Outcome {
    int Cycles = 0;
    std::set<std::size_t> Seen;  // which versions were found after a kill
    int Changes = 0;             // kills after which the file held another version than before
    int Saves = 0;               // saves the children completed in all
    int KillsAfterASave = 0;     // kills that came after at least one completed save
    int KillsLeavingTemp = 0;    // kills after which one more temporary file lay in the folder
    QStringList Leftovers;       // what lies in the folder besides the target at the end
  };

  // Kills a saving child `Cycles` times. The child reports each completed save
  // through a pipe, so after every kill the target must be byte for byte either
  // the version of the last completed save or that of the save that was running
  // (before any completed save: what the file held, or the first save's version).
  Outcome KillWhileSaving(const QString& file, const std::vector<std::string>& versions) {
    Outcome outcome;
    const QDir folder = QFileInfo(file).absoluteDir();
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<long long> delayUs(0, MaxDelayUs);
    std::size_t last = 0;  // the target holds versions[0] when the kills begin
    int temps = 0;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
      int done[2];
      if (::pipe(done) != 0) {
        ADD_FAILURE() << "pipe failed";
        break;
      }
      const std::size_t start = static_cast<std::size_t>(cycle) % Inputs.size();
      const pid_t child = ::fork();
      if (child == 0) {
        // Only the save core runs here; no widget is touched after the fork.
        ::close(done[0]);
        for (std::size_t i = start;; ++i)
          if (!editor::SaveSkinFile(file, Inputs[i % Inputs.size()])) (void)!::write(done[1], "s", 1);
      }
      ::close(done[1]);
      if (child < 0) {
        ::close(done[0]);
        ADD_FAILURE() << "fork failed";
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
      ::kill(child, SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "cycle " << cycle;
      std::size_t saves = 0;
      char buffer[256];
      for (ssize_t n; (n = ::read(done[0], buffer, sizeof buffer)) > 0;) saves += static_cast<std::size_t>(n);
      ::close(done[0]);
      outcome.Saves += static_cast<int>(saves);
      if (saves > 0) ++outcome.KillsAfterASave;

      const std::size_t running = (start + saves) % Inputs.size();
      const std::size_t completed = saves > 0 ? (start + saves - 1) % Inputs.size() : last;
      const std::string bytes = ReadBytes(file);
      const auto found = std::find(versions.begin(), versions.end(), bytes);
      const std::size_t version = static_cast<std::size_t>(found - versions.begin());
      if (found == versions.end() || (version != running && version != completed)) {
        ADD_FAILURE() << "cycle " << cycle << " after " << saves << " saves: the target holds " << bytes.size()
                      << " bytes, "
                      << (found == versions.end() ? std::string("none of the complete versions")
                                                  : "version " + std::to_string(version))
                      << "; expected version " << completed << " or " << running;
        break;
      }
      outcome.Seen.insert(version);
      if (version != last) ++outcome.Changes;
      last = version;
      ++outcome.Cycles;

      const QStringList now = folder.entryList(QDir::Files | QDir::Hidden);
      int tempsNow = 0;
      for (const QString& entry : now) {
        if (before.contains(entry)) continue;
        // Anything new must be one of the store's own temporary files.
        EXPECT_TRUE(store::IsStoreTempName(entry.toStdString())) << entry.toStdString();
        ++tempsNow;
      }
      if (tempsNow > temps) ++outcome.KillsLeavingTemp;
      temps = tempsNow;
    }
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden))
      if (!before.contains(entry)) outcome.Leftovers << entry;
    return outcome;
  }

  static void Report(const char* what, const Outcome& outcome) {
    std::cout << what << ": " << outcome.Cycles << " kills survived, " << outcome.Seen.size() << " versions seen, "
              << outcome.Changes << " changes of version seen, " << outcome.Saves << " saves completed, "
              << outcome.KillsAfterASave << " kills after a completed save, " << outcome.KillsLeavingTemp
              << " kills left a temporary file, " << outcome.Leftovers.size() << " temporary files left in the folder"
              << std::endl;
    ::testing::Test::RecordProperty("kills", outcome.Cycles);
    ::testing::Test::RecordProperty("leftover_temp_files", static_cast<int>(outcome.Leftovers.size()));
    // A save writes its file unnamed and names it only just before the rename,
    // and the next save removes what a killed one left, so at most the last
    // kill's temporary file remains.
    EXPECT_LE(outcome.Leftovers.size(), 1u);
  }

  std::vector<editor::SaveInput> Inputs;
  long long MaxDelayUs = MaxDelayMs * 1000LL;
};

TEST_F(CrashSafety, KilledSaveIntoAnotherFileLeavesACompleteVersion) {
  QDir(Temp.path()).mkpath(QStringLiteral("out"));
  const QString file = Temp.filePath(QStringLiteral("out/ziel.zrk"));
  const std::vector<std::string> versions = Versions(file);
  const Outcome outcome = KillWhileSaving(file, versions);
  Report("save into another file", outcome);
  EXPECT_EQ(outcome.Cycles, Cycles);
  // The children got through whole saves between the kills, not only their starts.
  EXPECT_GT(outcome.KillsAfterASave, 0);
  EXPECT_GT(outcome.Changes, 0);
}

TEST_F(CrashSafety, KilledSaveIntoTheOpenedSkinLeavesACompleteVersion) {
  // The opened skin's own file, beside its bitmaps; its first version is the
  // skin as written by the demo, which a save only rewrites into the saved form.
  const std::vector<std::string> versions = Versions(DemoFile);
  const Outcome outcome = KillWhileSaving(DemoFile, versions);
  Report("save into the opened skin", outcome);
  EXPECT_EQ(outcome.Cycles, Cycles);
  // The children got through whole saves between the kills, not only their starts.
  EXPECT_GT(outcome.KillsAfterASave, 0);
  EXPECT_GT(outcome.Changes, 0);

  // Whatever the kills left, the skin still opens as one of the versions.
  const std::vector<QString> errors = Open(*Form, DemoFile);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].toStdString());
}

}  // namespace
