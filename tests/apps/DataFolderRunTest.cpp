#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/apps/GrindlebyProcess.h"

extern char** environ;

namespace {

using namespace grindleby::testing;

// A game started in the background, its event stream on a named pipe so the test knows when
// it is past its start without waiting on the clock.
class BackgroundGame {
 public:
  BackgroundGame(const std::filesystem::path& dataDir, const std::filesystem::path& eventsPipe) {
    if (::mkfifo(eventsPipe.c_str(), 0600) != 0) {
      ADD_FAILURE() << "mkfifo failed";
      return;
    }
    // Read and write: opening never blocks, and the game never meets a closed pipe.
    events_ = ::open(eventsPipe.c_str(), O_RDWR | O_CLOEXEC);
    std::vector<std::string> args = {GRINDLEBY_EXE, "--headless", "--data-dir", dataDir.string(), "--frames",
                                     "100000000", "--events", eventsPipe.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, GRINDLEBY_EXE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BackgroundGame() {
    Kill();
    if (events_ >= 0) ::close(events_);
  }
  BackgroundGame(const BackgroundGame&) = delete;
  BackgroundGame& operator=(const BackgroundGame&) = delete;

  pid_t Pid() const { return pid_; }

  // True once the game has written its first event: it then holds the data folder.
  bool WaitUntilStarted() {
    for (int round = 0; round < 600; ++round) {
      pollfd ready{events_, POLLIN, 0};
      if (::poll(&ready, 1, 200) == 1) return true;
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
    }
    return false;
  }

  // Ends the game as a crash would; true if it was still running.
  bool Kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int events_ = -1;
};

TEST(DataFolderRun, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
  TemporaryFolder data;
  TemporaryFolder pipes;
  BackgroundGame first(data.path(), pipes / "events");
  ASSERT_GT(first.Pid(), 0);
  ASSERT_TRUE(first.WaitUntilStarted());

  ProcessResult second = RunGrindleby({"--headless", "--data-dir", data.path().string(), "--frames", "5"});
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_NE(second.output.find("already running on " + data.path().string()), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("process " + std::to_string(first.Pid())), std::string::npos) << second.output;
  EXPECT_EQ(ReadFile(data / "grindleby.log").find("already running"), std::string::npos)
      << "the second game wrote into the first one's log";

  // A game that died holds nothing: the next one starts.
  ASSERT_TRUE(first.Kill()) << "the first game ended on its own";
  ProcessResult third = RunGrindleby({"--headless", "--data-dir", data.path().string(), "--frames", "5"});
  EXPECT_EQ(third.exitCode, 0) << third.output;
}

TEST(DataFolderRun, ANamedPipeInPlaceOfThePreferenceFileDoesNotHoldTheStart) {
  TemporaryFolder data;
  ASSERT_EQ(::mkfifo((data / "prefs.json").c_str(), 0644), 0);
  ProcessResult run = RunGrindlebyUnder("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120",
                                        {"--headless", "--data-dir", data.path().string(), "--frames", "5"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find((data / "prefs.json").string() + " does not read back (a named pipe"), std::string::npos)
      << run.output;
}

}  // namespace
