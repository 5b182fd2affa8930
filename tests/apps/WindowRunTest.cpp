#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;

// The real window on a real X server (Xvfb): it opens, runs its frames, takes a picture and closes cleanly.
TEST(WindowRun, OpensAPortraitWindowUnderXvfbAndClosesCleanly) {
  if (!CommandExists("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TemporaryFolder data;
  const auto shot = data / "window.png";
  // X11, D-Bus and the GL driver keep allocations until exit that LeakSanitizer reports as ours;
  // leak checking of the game's own code is done by the headless runs.
  ProcessResult run = RunGrindlebyUnder(
      "xvfb-run -a -s '-screen 0 1280x1024x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
                                        {"--data-dir", data.path().string(), "--frames", "30", "--screenshot",
                                         shot.string() + "@20"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
  EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
}

// Full screen as the last run left it, unless the command line says otherwise.
TEST(WindowRun, FullScreenIsRememberedAndTheCommandLineChooses) {
  struct Case {
    bool remembered;
    std::vector<std::string> options;
    const char* starts;
  };
  const Case cases[] = {
      {false, {}, "video dummy windowed"},
      {true, {}, "video dummy full screen"},
      {true, {"--windowed"}, "video dummy windowed"},
      {false, {"--fullscreen"}, "video dummy full screen"},
  };
  for (const Case& c : cases) {
    TemporaryFolder data;
    engine::PlayerPrefs::Open(data.path());
    if (c.remembered) engine::PlayerPrefs::SetInt("Grindleby_Fullscreen", 1);
    engine::PlayerPrefs::Close();
    std::vector<std::string> arguments = {"--data-dir", data.path().string(), "--frames", "2"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    ProcessResult run = RunGrindleby(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(data / "grindleby.log");
    EXPECT_NE(log.substr(0, log.find('\n')).find(c.starts), std::string::npos)
        << c.remembered << " " << (c.options.empty() ? "" : c.options[0]) << ": " << log;
  }
}

}  // namespace
