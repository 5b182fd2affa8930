/*
 * Starts a separate writer program again and again in one folder, ends it with SIGKILL at
 * scattered moments, and checks that the files left behind always read back as one whole
 * generation. The writer prints a number on its stdout after a completed save, and CrashWriter
 * collects these over a pipe. The test compares the last number with the generation found on disk.
 * The folder is kept between rounds, so generation numbers keep rising from one writer to the
 * next.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/TestFolder.h"
#include "tests/tools/PrefsCrashPayload.h"

// POSIX leaves it to the program to declare this variable; posix_spawn gets it so that the child
// inherits the environment.
extern char** environ;

namespace engine {
namespace {

using test::TestFolder;

constexpr int kKills = 300;
// A fixed seed repeats the same sequence of waits and spins, though where a kill lands still
// depends on scheduling.
constexpr unsigned kSeed = 20261223u;

// The crash writer running in a child process, its stdout on a pipe.
class CrashWriter {
 public:
  explicit CrashWriter(const std::filesystem::path& folder) {
    int fds[2];
    // Close-on-exec keeps both original descriptors out of the child. The copy that adddup2 puts
    // on stdout does not carry the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe2 failed";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = GRINDLEBY_PREFS_CRASH_WRITER;
    std::string argument = folder.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write end, or the pipe would never reach end of file and the
    // draining loop in Kill would block.
    close(fds[1]);
    reports_ = fds[0];
    // posix_spawn returns its error directly, and the pid is not to be relied on after a failure,
    // so it goes back to -1.
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << program;
      pid_ = -1;
    }
  }
  ~CrashWriter() {
    if (pid_ > 0) Kill();
    if (reports_ >= 0) close(reports_);
  }
  CrashWriter(const CrashWriter&) = delete;
  CrashWriter& operator=(const CrashWriter&) = delete;

  bool Started() const { return pid_ > 0; }

  // Blocks until the child reports one more completed save; false when it ended instead.
  bool WaitForReport() {
    for (;;) {
      // One read may bring several lines or part of one. After "4\n5\n6" the first call returns
      // with 4, the next with 5 without reading, and the 6 waits for its newline, so a number cut
      // short by the kill is never taken for a report.
      std::size_t newline = pending_.find('\n');
      if (newline != std::string::npos) {
        lastReported_ = std::stoi(pending_.substr(0, newline));
        pending_.erase(0, newline + 1);
        return true;
      }
      char buffer[256];
      ssize_t got = read(reports_, buffer, sizeof buffer);
      if (got <= 0) return false;
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // Kills the child and takes in every report it wrote before dying; true if SIGKILL ended it.
  bool Kill() {
    // Needs a running child: with a pid of -1, kill would signal every process the user may
    // signal. That is why the destructor checks pid_ first.
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // Data already in the pipe stays readable after the writer's death, so reports not yet read
    // are still counted here.
    while (WaitForReport()) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  int LastReported() const { return lastReported_; }

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
  std::string pending_;
  int lastReported_ = 0;
};

// Burns a number of iterations, so kills land at scattered points of a save without reading a clock.
void Spin(std::uint32_t iterations) {
  // volatile keeps the compiler from removing a loop whose result nobody uses.
  volatile std::uint32_t counter = 0;
  for (std::uint32_t i = 0; i < iterations; ++i) counter = counter + 1;
}

TEST(PreferenceStoreCrash, KilledWhileSavingAlwaysLeavesAWholeGeneration) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 3);
  std::uniform_int_distribution<std::uint32_t> spin(0, 400000);

  int lastReported = 0;
  int newerThanReported = 0;
  int leftoverTemporaryFiles = 0;
  bool everSaved = false;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    CrashWriter writer(folder.Path());
    ASSERT_TRUE(writer.Started());
    for (int wanted = reportsBeforeKill(random); wanted > 0; --wanted) ASSERT_TRUE(writer.WaitForReport());
    Spin(spin(random));
    ASSERT_TRUE(writer.Kill()) << "the writer ended on its own";
    // Zero means this writer was killed before its first report, so the number from earlier rounds
    // still stands.
    if (writer.LastReported() != 0) lastReported = writer.LastReported();

    for (const std::string& name : folder.Names()) {
      // Counted before the store below is opened, because opening one can remove leftover
      // temporary files.
      if (name.rfind("prefs.json.tmp-", 0) == 0) ++leftoverTemporaryFiles;
    }
    PreferenceStore store(file);
    const int generation = store.GetInt("generation", 0);
    // Nothing has been saved yet, which is allowed only while no save was ever reported or read
    // back.
    if (generation == 0) {
      ASSERT_FALSE(everSaved) << "the store read back empty after a completed save";
      ASSERT_EQ(lastReported, 0);
      ASSERT_EQ(store.Count(), 0u);
      continue;
    }
    everSaved = true;
    ASSERT_EQ(store.LoadedFrom(), DurableSource::Main);
    ASSERT_EQ(store.GetString("payload"), grindleby_test::PrefsCrashPayload(generation));
    ASSERT_EQ(store.GetFloat("half"), static_cast<float>(generation) * 0.5f);
    // The last reported save, or the one after it when the kill came between save and report.
    ASSERT_GE(generation, lastReported);
    ASSERT_LE(generation, lastReported + 1);
    if (generation > lastReported) ++newerThanReported;
    // Moves the mark up to what is on disk. With 41 reported and 42 found, the next writer may get
    // as far as 43 unreported, which the limit above would reject if the mark had stayed at 41.
    lastReported = generation;

    PreferenceStore backup(DurableFile::BackupPath(file));
    if (generation > 1) {
      const int previous = backup.GetInt("generation", 0);
      // Equal numbers occur when the kill falls between the two renames: the backup has already
      // become the current generation, but the new main file is not in place yet.
      ASSERT_TRUE(previous == generation - 1 || previous == generation) << "backup holds " << previous;
      ASSERT_EQ(backup.GetString("payload"), grindleby_test::PrefsCrashPayload(previous));
    }
  }
  // The rounds wait for 1.5 reports on average, so 300 kills should give around 450 generations or
  // more.
  EXPECT_GT(lastReported, kKills) << "too few saves completed to exercise the store";
  // A file with this word in its name would mean that some load had refused a file and set it
  // aside.
  for (const std::string& name : folder.Names()) EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
  std::printf("[ crash    ] %d kills, %d generations saved, %d killed mid-save (temporary file left), "
              "%d saved but not yet reported\n",
              kKills, lastReported, leftoverTemporaryFiles, newerThanReported);
}

}  // namespace
}  // namespace engine
