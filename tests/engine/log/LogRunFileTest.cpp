/*
 * Checks the log file kept for each run: its line format, the order of its first lines and what
 * happens to the previous run's file. StartRunFile opens the file but holds lines back;
 * ReleaseFile writes its own line first and then those waiting, and CloseFile writes out whatever
 * is still held. Each test works in a temporary folder and reads the file back after CloseFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty list rather than an error, so callers check the size
// before they index.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LogRunFile, EachLineCarriesTheTimeAndItsLevel) {
  EXPECT_EQ(Log::TimeStamp(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(Log::TimeStamp(1798188609123), "2026-12-25T08:50:09.123Z");
  // A time before 1970 must round down: -1 ms is the last millisecond of the previous day, not a
  // negative fraction of the first second.
  EXPECT_EQ(Log::TimeStamp(-1), "1969-12-31T23:59:59.999Z");

  test::TestFolder folder;
  ASSERT_TRUE(Log::StartRunFile(folder / "game.log"));
  Log::ReleaseFile("[Test] first");
  Log::Warning("[Test] careful");
  Log::Error("[Test] broken");
  Log::CloseFile();
  // Used with regex_match, which has to cover the whole line, so stray text before the time stamp
  // or a missing level fails.
  const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (INFO|WARN|ERROR) \[Test\] .+)");
  const std::vector<std::string> lines = Lines(folder / "game.log");
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
  EXPECT_NE(lines[1].find(" WARN [Test] careful"), std::string::npos);
}

TEST(LogRunFile, TheRunsFirstLineComesBeforeWhatWasLoggedWhileStarting) {
  test::TestFolder folder;
  ASSERT_TRUE(Log::StartRunFile(folder / "game.log"));
  // Logged before the release, so it waits in memory and ends up second in the file, after the
  // line that ReleaseFile writes.
  Log::Warning("[Test] audio is off");
  Log::ReleaseFile("[Test] version, folder, drivers");
  Log::Info("[Test] playing");
  Log::CloseFile();
  const std::vector<std::string> lines = Lines(folder / "game.log");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("INFO [Test] version, folder, drivers"), std::string::npos);
  EXPECT_NE(lines[1].find("WARN [Test] audio is off"), std::string::npos);
  EXPECT_NE(lines[2].find("[Test] playing"), std::string::npos);
}

TEST(LogRunFile, ARunThatNeverWritesItsFirstLineStillKeepsItsLines) {
  test::TestFolder folder;
  ASSERT_TRUE(Log::StartRunFile(folder / "game.log"));
  // ReleaseFile is not called here, as when a run fails early; CloseFile then has to write the
  // held error.
  Log::Error("[Test] failed before starting");
  Log::CloseFile();
  const std::vector<std::string> lines = Lines(folder / "game.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[Test] failed before starting"), std::string::npos);
}

TEST(LogRunFile, TheLastRunIsKeptAsDotOneAndOlderOnesAreDropped) {
  test::TestFolder folder;
  // Run two moves run one to ".1", and run three moves run two over it. The exact folder listing
  // below shows that no third file is left behind.
  for (const char* run : {"run one", "run two", "run three"}) {
    ASSERT_TRUE(Log::StartRunFile(folder / "game.log"));
    Log::ReleaseFile(std::string("[Test] ") + run);
    Log::CloseFile();
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"game.log", "game.log.1"}));
  const auto current = Lines(folder / "game.log");
  const auto previous = Lines(folder / "game.log.1");
  ASSERT_EQ(current.size(), 1u);
  ASSERT_EQ(previous.size(), 1u);
  EXPECT_NE(current[0].find("run three"), std::string::npos);
  EXPECT_NE(previous[0].find("run two"), std::string::npos);
}

TEST(LogRunFile, ALogThatCannotBeSetAsideIsAddedToNotLost) {
  test::TestFolder folder;
  {
    std::ofstream(folder / "game.log") << "the last run\n";
  }
  // A folder in the way of the ".1" name: the rename fails.
  std::filesystem::create_directories(folder / "game.log.1" / "inside");
  // Has to exist before StartRunFile, which is the call that tries the rename and logs the
  // failure.
  LogCapture log;
  ASSERT_TRUE(Log::StartRunFile(folder / "game.log"));
  Log::ReleaseFile("[Test] this run");
  Log::CloseFile();
  EXPECT_EQ(log.Count("[Log] Cannot keep the last log as"), 1);
  const auto lines = Lines(folder / "game.log");
  // The old line comes first and this run's release line second, which leaves one more for the
  // warning that was logged while lines were held.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "the last run");
  EXPECT_NE(lines[1].find("[Test] this run"), std::string::npos);
}

}  // namespace
}  // namespace engine
