#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;

// Each "screen_shown" path of a run's event stream, in order.
std::vector<std::string> ScreensShown(const TemporaryFolder& data) {
  std::vector<std::string> paths;
  for (const std::string& line : ReadLines(data / "events.jsonl")) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_discarded() && event.value("event", "") == "screen_shown") paths.push_back(event.value("path", ""));
  }
  return paths;
}

// With no level asked for, the game is the one a player gets: loading, then the main menu,
// and no level until play is pressed; the home composition opens on its menu at once.
TEST(MainGameRun, WithoutALevelTheGameOpensOnLoadingThenTheMenu) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> screens;
    const char* says;
  };
  const Case cases[] = {
      {"no arguments", {"--frames", "600"}, {"Ossel/LoadingUI", "Ossel/MainMenuUI"}, ""},
      {"the home composition", {"--composition", "home", "--frames", "3"}, {"Ossel/MainMenuUI"},
       "home-menu composition (Scenes/Home)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder data;
    std::vector<std::string> arguments = {"--headless", "--data-dir", data.path().string(), "--events",
                                          (data / "events.jsonl").string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult run = RunGrindleby(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ScreensShown(data), c.screens);
    EXPECT_EQ(ReadFile(data / "events.jsonl").find("level_built"), std::string::npos);
    EXPECT_NE(ReadFile(data / "grindleby.log").find(c.says), std::string::npos);
  }
}

}  // namespace
