/*
 * Installs the built game into a temporary prefix and checks the result: the files and icons are
 * in place, the desktop files validate, and the installed program runs from "/", keeps its logs
 * and names its version. The install happens once for the whole suite and its result is shared, so
 * each test first checks that it succeeded. A last test, outside that fixture, runs the build's
 * own executable with the ALSA driver chosen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;
namespace fs = std::filesystem;

constexpr const char* kAppId = "com.plenth.Grindleby";

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  // A PNG has an 8-byte signature, then the length and type of its first chunk, so the width
  // starts at byte 16 and the height at 20, both big-endian: 00 00 01 00 is 256. The zeroed buffer
  // makes a missing file come out as 0 by 0.
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto be32 = [&](int at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           uint32_t{header[at + 3]};
  };
  return {be32(16), be32(20)};
}

size_t CountOf(const std::string& text, const std::string& fragment) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// What a packager does: install into a fresh prefix, then run the installed game from "/".
class InstalledGame : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so the prefix and the install's result
  // live in static pointers, made here once and deleted after the suite's last test.
  static void SetUpTestSuite() {
    prefix_ = new TemporaryFolder();
    install_ = new ProcessResult(RunProgramUnder("", GRINDLEBY_CMAKE_COMMAND,
                                                 {"--install", GRINDLEBY_BINARY_DIR, "--prefix", prefix_->path().string()}));
  }
  static void TearDownTestSuite() {
    delete install_;
    delete prefix_;
  }
  // A fatal failure here keeps the test body from running, so a failed install shows its own
  // output and not a string of missing files.
  void SetUp() override { ASSERT_EQ(install_->exitCode, 0) << install_->output; }

  static fs::path Installed(const std::string& relative) { return prefix_->path() / relative; }
  static ProcessResult RunInstalledFromRoot(const std::vector<std::string>& arguments) {
    // The prefix is shell text, so it can change folder first. From "/" the game cannot find its
    // assets by a path relative to the build or source folder.
    return RunProgramUnder("cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", Installed("bin/grindleby"),
                           arguments);
  }

  static TemporaryFolder* prefix_;
  static ProcessResult* install_;
};

TemporaryFolder* InstalledGame::prefix_ = nullptr;
ProcessResult* InstalledGame::install_ = nullptr;

TEST_F(InstalledGame, PutsEachFileWhereADesktopLooksForIt) {
  for (const std::string& file :
       {std::string("bin/grindleby"), std::string("share/grindleby/Scenes/Main.json"),
        std::string("share/grindleby/Levels/Level_41.json"), std::string("share/doc/grindleby/README.md"),
        std::string("share/doc/grindleby/levels.md"), "share/applications/" + std::string(kAppId) + ".desktop",
        "share/metainfo/" + std::string(kAppId) + ".metainfo.xml"}) {
    EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
  }
  for (uint32_t size : {16u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = Installed("share/icons/hicolor/" + name + "/apps/" + kAppId + ".png");
    ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
    // The folder name alone proves nothing about the picture, so its header must give the same
    // size on both sides.
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
}

TEST_F(InstalledGame, TheDesktopEntryAndTheMetainfoValidate) {
  // Checked first, so that a machine without the validators gets a hint on how to install them and
  // not a puzzling validation failure.
  ASSERT_TRUE(CommandExists("desktop-file-validate")) << "scripts/install-deps installs desktop-file-utils";
  ASSERT_TRUE(CommandExists("appstreamcli")) << "scripts/install-deps installs appstream";
  ProcessResult entry = RunProgramUnder("", "desktop-file-validate",
                                        {Installed("share/applications/" + std::string(kAppId) + ".desktop").string()});
  EXPECT_EQ(entry.exitCode, 0) << entry.output;
  // The output must be empty as well, so a remark that leaves the exit code at 0 still fails the
  // test.
  EXPECT_EQ(entry.output, "");
  ProcessResult metainfo = RunProgramUnder(
      "", "appstreamcli", {"validate", "--no-net", Installed("share/metainfo/" + std::string(kAppId) + ".metainfo.xml").string()});
  EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
  EXPECT_EQ(metainfo.output.find("E:"), std::string::npos) << metainfo.output;
  EXPECT_EQ(metainfo.output.find("W:"), std::string::npos) << metainfo.output;
}

// Three runs share one data folder. The second must move the first one's log to grindleby.log.1,
// and the third must replace that copy without starting a grindleby.log.2.
TEST_F(InstalledGame, RunsFromTheRootFolderAndKeepsTheLastRunsLog) {
  TemporaryFolder data;
  const std::vector<std::string> arguments = {"--headless", "--frames", "5", "--data-dir", data.path().string()};
  ProcessResult first = RunInstalledFromRoot(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.output.find("ERROR"), std::string::npos) << first.output;
  // Read before the second run, which starts a new log under this name; the copy is compared with
  // it later.
  const std::string firstLog = ReadFile(data / "grindleby.log");
  const std::string firstLine = firstLog.substr(0, firstLog.find('\n'));
  for (const std::string& part : {std::string(" INFO [Grindleby] grindleby "), std::string("(commit "),
                                  "data folder " + data.path().string(), std::string("video off-screen"),
                                  std::string("audio dummy")}) {
    EXPECT_NE(firstLine.find(part), std::string::npos) << part << " in " << firstLine;
  }

  ProcessResult second = RunInstalledFromRoot(arguments);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(ReadFile(data / "grindleby.log.1"), firstLog);
  ProcessResult third = RunInstalledFromRoot(arguments);
  ASSERT_EQ(third.exitCode, 0) << third.output;
  EXPECT_FALSE(fs::exists(data / "grindleby.log.2"));
  // A log unlike the first run's shows that the older copy was replaced and not merely left alone.
  EXPECT_NE(ReadFile(data / "grindleby.log.1"), firstLog);
}

TEST_F(InstalledGame, VersionNamesTheCommit) {
  ProcessResult run = RunInstalledFromRoot({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(run.output.rfind("grindleby " GRINDLEBY_VERSION " (commit ", 0), 0u) << run.output;
}

// Without a sound card the sound drivers complain at length; the game says it once.
TEST(DriverNoise, NoSoundCardGivesOneLineAndNoDriverChatter) {
  TemporaryFolder data;
  // The sound library keeps its configuration until exit, which LeakSanitizer would report as ours.
  ProcessResult run = RunGrindlebyUnder("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ASAN_OPTIONS=detect_leaks=0",
                                        {"--headless", "--frames", "3", "--data-dir", data.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
  // At most one line and not exactly one, so a run in which the game has nothing to say about
  // audio passes too.
  EXPECT_LE(CountOf(run.output, "[Audio]"), 1u) << run.output;
}

}  // namespace
