#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/GrindlebyProcess.h"

// Every level fixture played on its own for a moment with a key held, then ended mid-action:
// the run (a sanitizer build in CI) must end cleanly, whatever is moving when the scene goes.

namespace {

using namespace grindleby::testing;
namespace fs = std::filesystem;

const fs::path kFixtureLevelDir = fs::path(GRINDLEBY_TEST_FIXTURE_DIR) / "levels";
// Long enough for the traps, movers and teleports of the fixtures to be under way.
constexpr int kFrames = 45;

// The fixture levels' paths relative to the fixture level folder, in order.
std::vector<std::string> FixtureLevels() {
  std::vector<std::string> levels;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kFixtureLevelDir, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      levels.push_back(fs::relative(entry.path(), kFixtureLevelDir).generic_string());
    }
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

std::string TestNameOf(const std::string& level) {
  std::string name;
  for (char c : level) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

class FixtureLevelTeardown : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureLevelTeardown, EndsCleanlyWithTheRightKeyHeld) {
  TemporaryFolder data;
  {
    std::ofstream replay(data / "hold-right.replay");
    replay << "1 press D\n";
  }
  const ProcessResult run =
      RunGrindleby({"--headless", "--level-file", (kFixtureLevelDir / GetParam()).string(), "--frames",
                    std::to_string(kFrames), "--replay", (data / "hold-right.replay").string(), "--data-dir",
                    (data / "data").string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(Contains(run.output, "Sanitizer")) << run.output;
  EXPECT_FALSE(Contains(run.output, "runtime error")) << run.output;
  // A character handed control back while it is being destroyed reports its missing parts.
  EXPECT_FALSE(Contains(run.output, "Something is wrong")) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureLevelTeardown, ::testing::ValuesIn(FixtureLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return TestNameOf(info.param); });

TEST(FixtureLevelTeardownList, FindsTheFixtureLevels) {
  const std::vector<std::string> levels = FixtureLevels();
  EXPECT_GE(levels.size(), 15u);
  EXPECT_NE(std::find(levels.begin(), levels.end(), "modifiers/Teleport.json"), levels.end());
}

}  // namespace
