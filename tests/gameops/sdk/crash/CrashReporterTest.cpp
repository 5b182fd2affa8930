/*
 * Starts a separate child program that crashes on a given signal, then checks the report left in
 * the data folder. A child is needed because the fatal signal must end a real process without
 * taking the test runner along. RunCrashChild spawns it with chosen sanitizer options, waits and
 * returns how it ended; the tests then read the report, and the signal cases call
 * TellPreviousReport, as a next start would, to see the report announced once and moved aside.
 */
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "gameops/sdk/crash/CrashReporter.h"
#include "tests/gameops/Support/TestAppService.h"
#include "tests/support/FileText.h"

extern char** environ;

namespace gameops_test {
namespace {

using Plenth::GameOps::Sdk::CrashReporter;

using grindleby::test::ReadText;

// The defaults describe a child that never started: not signalled, exit code -1. A child killed by
// a signal keeps exit code -1 as well, so signalled tells the two apart.
struct ChildEnd {
  bool signalled = false;
  int signal = 0;
  int exitCode = -1;
};

// Runs the crash child on `folder` with `how` ("abort" or a signal number) and the sanitizer
// options `asanOptions`; returns how it ended.
ChildEnd RunCrashChild(const std::filesystem::path& folder, const std::string& how, const std::string& asanOptions) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // rfind with position 0 matches only at the start. The inherited ASAN_OPTIONS entry is left
    // out so that the one added below is the sole setting.
    if (std::string(*entry).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*entry);
  }
  environment.push_back("ASAN_OPTIONS=" + asanOptions);
  std::vector<char*> envp;
  // These pointers refer into the strings of environment, so that vector must not change until the
  // spawn; the list has to end with a null pointer.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // posix_spawn takes non-const argument pointers, hence the local copies.
  std::string program = GRINDLEBY_CRASH_REPORTER_CHILD;
  std::string folderArgument = folder.string();
  std::string howArgument = how;
  char* argv[] = {program.data(), folderArgument.data(), howArgument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The sanitizer's report of a chained signal would only clutter the test's output.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "child-stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ChildEnd end;
  // posix_spawn returns the error number itself. ADD_FAILURE marks the test failed without
  // stopping it, so the caller still gets a ChildEnd.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return end;
  }
  int status = 0;
  // Blocks until the child has ended, so its files are complete when the caller reads them.
  waitpid(pid, &status, 0);
  end.signalled = WIFSIGNALED(status);
  end.signal = end.signalled ? WTERMSIG(status) : 0;
  end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return end;
}

// The sanitizers leave these signals alone in the child, so the default action follows the report.
constexpr const char* kSanitizerStandsAside =
    "detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";

// name is looked for in the report and also becomes the test's suffix, so it must be unique and
// valid in a test name.
struct CrashCase {
  std::string how;
  int signal;
  std::string name;
};

class CrashReportTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashReportTest, AFatalSignalLeavesAReportAndStillEndsTheProcess) {
  TestDataFolder folder;
  const ChildEnd end = RunCrashChild(folder.Path(), GetParam().how, kSanitizerStandsAside);
  EXPECT_TRUE(end.signalled) << "exit code " << end.exitCode;
  EXPECT_EQ(end.signal, GetParam().signal);

  const std::string report = ReadText(folder.Path() / CrashReporter::kReportFileName);
  EXPECT_NE(report.find("signal " + std::to_string(GetParam().signal) + " (" + GetParam().name + ")"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("version " GRINDLEBY_VERSION), std::string::npos) << report;
  const std::size_t stack = report.find("stack:\n");
  ASSERT_NE(stack, std::string::npos) << report;
  // Skips the seven characters of the marker, newline included, so counting starts at the first
  // frame.
  std::istringstream frames(report.substr(stack + 7));
  int frameLines = 0;
  for (std::string line; std::getline(frames, line);) {
    if (line.find("[0x") != std::string::npos) ++frameLines;
  }
  // The handler, the signal delivery, Die, CrashAfterInstalling, main at least.
  EXPECT_GE(frameLines, 4) << report;

  // The next start tells of it once and moves it aside.
  engine::LogCapture log;
  EXPECT_EQ(CrashReporter::TellPreviousReport(folder.Path()), folder.Path() / CrashReporter::kToldFileName);
  EXPECT_EQ(log.Count("[Crash] The last run ended with a crash (signal " + std::to_string(GetParam().signal)), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / CrashReporter::kReportFileName));
  EXPECT_EQ(ReadText(folder.Path() / CrashReporter::kToldFileName), report);
  // With the report moved, a second call returns an empty path and logs nothing, so the count
  // stays at 1.
  EXPECT_TRUE(CrashReporter::TellPreviousReport(folder.Path()).empty());
  EXPECT_EQ(log.Count("[Crash]"), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportTest,
                         ::testing::Values(CrashCase{"abort", SIGABRT, "SIGABRT"},
                                           CrashCase{std::to_string(SIGSEGV), SIGSEGV, "SIGSEGV"},
                                           CrashCase{std::to_string(SIGFPE), SIGFPE, "SIGFPE"},
                                           CrashCase{std::to_string(SIGILL), SIGILL, "SIGILL"},
                                           CrashCase{std::to_string(SIGBUS), SIGBUS, "SIGBUS"}),
                         [](const auto& info) { return info.param.name; });

#if defined(__SANITIZE_ADDRESS__)
// With the sanitizer's own SIGSEGV handler in place, the report is written first and the
// sanitizer still gets the signal and reports it.
TEST(CrashReporter, HandsTheSignalOnToTheSanitizersOwnHandler) {
  TestDataFolder folder;
  const ChildEnd end = RunCrashChild(folder.Path(), std::to_string(SIGSEGV), "detect_leaks=0:handle_segv=1:abort_on_error=1");
  // abort_on_error makes the sanitizer finish with an abort; a non-zero exit is accepted as well.
  EXPECT_TRUE(end.signalled || end.exitCode != 0);
  EXPECT_NE(ReadText(folder.Path() / CrashReporter::kReportFileName).find("signal 11 (SIGSEGV)"), std::string::npos);
  EXPECT_NE(ReadText(folder.Path() / "child-stderr.txt").find("AddressSanitizer"), std::string::npos);
}
#endif

TEST(CrashReporter, AStartWithoutAReportTellsNothing) {
  TestDataFolder folder;
  engine::LogCapture log;
  EXPECT_TRUE(CrashReporter::TellPreviousReport(folder.Path()).empty());
  EXPECT_EQ(log.Count("[Crash]"), 0);
}

}  // namespace
}  // namespace gameops_test
