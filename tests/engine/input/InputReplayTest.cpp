/*
 * Checks how replay text becomes a list of timed input steps, and how bad text or bad files are
 * turned away. Parse works on a string and Load on a path; both give an empty optional on failure
 * and log the reason. Accepted replays must log nothing and refused ones exactly one line, so
 * nearly every check pairs the result with a LogCapture. The file tests build their own temporary
 * folder and remove it at the end.
 */
#include "engine/input/InputReplay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(InputReplayTest, ReadsPressesTapsAndTouchesInFrameOrder) {
  LogCapture log;
  // Four written lines give five steps, because the tap on frame 6 becomes a press on 6 and a
  // release on 7. Comments and the blank line yield no step.
  auto replay = InputReplay::Parse("# run right\n1 press D\n6 tap Space  # hop\n\n150 release D\n200 touch 270 900 down\n",
                                   "run.replay");
  ASSERT_TRUE(replay.has_value());
  ASSERT_EQ(replay->steps().size(), 5u);
  EXPECT_EQ(replay->steps()[2].frame, 7);  // the tap's release
  EXPECT_EQ(replay->steps()[2].action, InputReplay::Action::Release);
  EXPECT_EQ(replay->steps()[4].position.x, 270.0f);
  EXPECT_EQ(replay->LastFrame(), 200);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(InputReplayTest, AClickNamesTheRestOfItsLineAsTheButton) {
  LogCapture log;
  auto replay = InputReplay::Parse("120 click RetryButton\n130 click Main/UI Root/Close  # a path\n", "run.replay");
  ASSERT_TRUE(replay.has_value());
  ASSERT_EQ(replay->steps().size(), 2u);
  EXPECT_EQ(replay->steps()[0].action, InputReplay::Action::Click);
  EXPECT_EQ(replay->steps()[0].target, "RetryButton");
  // The target keeps the space inside the path but loses the comment and the blanks before it.
  EXPECT_EQ(replay->steps()[1].target, "Main/UI Root/Close");
  EXPECT_EQ(replay->steps()[1].frame, 130);
  EXPECT_TRUE(log.Lines().empty());
}

// Each bad replay is refused with one line naming the file, the line and the reason.
TEST(InputReplayTest, ABadLineIsRefusedWithOneLineNamingFileLineAndReason) {
  // The largest 64-bit frame number: it still parses as a number, so the range check has to refuse
  // it before one is added for the tap's release.
  const std::string top = std::to_string(std::numeric_limits<int64_t>::max());
  struct Case {
    std::string text;
    const char* says;
  };
  // The frame rows sit around two limits: 1000000001 is one past the last allowed frame, while the
  // twenty nines do not fit 64 bits and so are no number at all. "nan" and "1e30" do read as
  // floats, so it takes the range check to stop them.
  const Case cases[] = {
      // A tap at the top of the range once overflowed into its release frame.
      {"1 press D\n" + top + " tap Space\n", "run.replay:2: frame \"9223372036854775807\" is past the last frame"},
      {"1000000001 press D\n", "run.replay:1: frame \"1000000001\" is past the last frame a replay may name (1000000000)"},
      {"99999999999999999999 press D\n", "run.replay:1: \"99999999999999999999\" is not a frame number"},
      {"-3 press D\n", "run.replay:1: \"-3\" is not a frame number"},
      {"5 press D\n4 release D\n", "run.replay:2: frames must not go back in time"},
      {"5 press Shift\n", "run.replay:1: unknown key \"Shift\""},
      {"5 hold D\n", "run.replay:1: unknown action \"hold\""},
      {"5 touch nan 3 down\n", "run.replay:1: touch \"nan\" \"3\" is far outside the game area"},
      {"5 touch 1e30 3 down\n", "run.replay:1: touch \"1e30\" \"3\" is far outside the game area"},
      {"5 press\n", "run.replay:1: expected \"<frame> press <key>\""},
      {"5 click   \n", "run.replay:1: expected \"<frame> click <name or path>\""},
      {"5 click " + std::string(InputReplay::kMaxClickTarget + 1, 'B') + "\n", "run.replay:1: click \"BBB"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case, so the count of one line is not spoiled by the case before.
    LogCapture log;
    EXPECT_FALSE(InputReplay::Parse(c.text, "run.replay").has_value()) << c.text;
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    // Looks for a part of the line, which leaves the log's prefix and any further wording free.
    EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
  }
}

TEST(InputReplayTest, AHugeWordIsQuotedAsAShortExcerptNotWhole) {
  // Ten million bytes, so a message that quoted the word whole would be plain to see.
  const std::string word(10'000'000, 'K');
  LogCapture log;
  EXPECT_FALSE(InputReplay::Parse("5 press " + word + "\n", "run.replay").has_value());
  ASSERT_EQ(log.Lines().size(), 1u);
  // The limit covers the entire line, with file name, excerpt and byte count together.
  EXPECT_LT(log.Lines()[0].size(), 200u);
  EXPECT_NE(log.Lines()[0].find("unknown key \"KKKK"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("(10000000 bytes)"), std::string::npos) << log.Lines()[0];
}

TEST(InputReplayTest, AFileThatIsNotARegularReplayFileIsRefused) {
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("grindleby-replay-" + std::to_string(::getpid()));
  // Clears what an interrupted run with the same id may have left; mkfifo fails if the name
  // already exists.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "a-folder");
  // Opening a pipe for reading normally blocks until someone writes, so a loader that just opened
  // it would hang the test here.
  ASSERT_EQ(::mkfifo((folder / "a-pipe").c_str(), 0600), 0);
  std::ofstream(folder / "huge.replay").close();
  // 5 << 20 is 5242880 bytes, above the 4194304 allowed. Resizing sets the length without writing
  // the content.
  std::filesystem::resize_file(folder / "huge.replay", 5u << 20);
  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {
      {"a-folder", "a-folder: it is a directory"},
      {"a-pipe", "a-pipe: it is a named pipe, not a file"},
      {"huge.replay", "huge.replay: it is larger than the 4194304 bytes a content file may have (5242880 bytes)"},
      {"missing.replay", "missing.replay: it does not exist"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(InputReplay::Load(folder / c.name).has_value()) << c.name;
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    // All four share this opening and differ in the reason, so the kind of file is what decides
    // the rest of the line.
    EXPECT_NE(log.Lines()[0].find(std::string("ERROR [Replay] Cannot read ")), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
