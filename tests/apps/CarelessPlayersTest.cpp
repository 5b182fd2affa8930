#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/ShippedLevels.h"
#include "tests/apps/ToolProcess.h"

// levelcheck --careless: careless players play the levels headless; from level 4 on each
// level must catch every one of them on its first life.

namespace {

using namespace grindleby::testing;
using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kLevelDir = fs::path(GRINDLEBY_TEST_ASSET_DIR) / "Levels";
const std::string kOpenLevel = GRINDLEBY_TEST_FIXTURE_DIR "/levels/careless/Open.json";
const std::string kGuardedLevel = GRINDLEBY_TEST_FIXTURE_DIR "/levels/careless/Guarded.json";
constexpr int kFirstBetrayingLevel = 4;

std::vector<int> BetrayingLevels() { return grindleby::testing::LevelNumbersIn(kLevelDir, kFirstBetrayingLevel); }

// The lines of the output that start with `prefix`.
std::string LinesStartingWith(const std::string& output, const std::string& prefix) {
  std::string lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) lines += line + "\n";
  }
  return lines;
}

const json* FindLevel(const json& report, const std::string& name) {
  for (const json& level : report["levels"]) {
    if (level["name"] == name) return &level;
  }
  return nullptr;
}

class CarelessFirstLife : public ::testing::TestWithParam<int> {};

// Every careless player dies at least once before it reaches the goal. Each stops at its
// first death, so this costs a few seconds of play per level.
TEST_P(CarelessFirstLife, EveryCarelessPlayerDiesBeforeTheGoal) {
  const std::string level = std::to_string(GetParam());
  ProcessResult run = RunTool(GRINDLEBY_LEVELCHECK_EXE, {"--careless", "--first-life", "--levels", level});
  const std::string winners = LinesStartingWith(run.output, "Level_" + level + ": won on the first life");
  EXPECT_TRUE(winners.empty()) << "Level " << level << " is won by a careless player without dying:\n" << winners;
  EXPECT_EQ(run.exitCode, winners.empty() ? 0 : 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Levels, CarelessFirstLife, ::testing::ValuesIn(BetrayingLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level_" + std::to_string(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CarelessFirstLife);

// An open room is won on the first life by the player who holds right; a room walled in by
// spikes under a low roof kills every player, and each death names the spike and its place.
TEST(CarelessPlayers, AnOpenLevelIsWonOnTheFirstLifeAndASpikedOneIsNot) {
  TemporaryFolder out;
  const std::string report = (out / "careless.json").string();
  ProcessResult run = RunTool(GRINDLEBY_LEVELCHECK_EXE,
                              {"--careless", "--first-life", "--json", report, kOpenLevel, kGuardedLevel});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Open: won on the first life by right ("), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Guarded: no careless player wins on the first life"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("won on the first life: Open\n"), std::string::npos) << run.output;

  const json careless = json::parse(ReadFile(report), nullptr, false);
  ASSERT_TRUE(careless.is_object()) << ReadFile(report);
  const json* open = FindLevel(careless, "Open");
  const json* guarded = FindLevel(careless, "Guarded");
  ASSERT_TRUE(open && guarded) << careless.dump(1);
  EXPECT_NE(std::find((*open)["first_life_winners"].begin(), (*open)["first_life_winners"].end(), "right"),
            (*open)["first_life_winners"].end());
  EXPECT_TRUE((*guarded)["first_life_winners"].empty());
  ASSERT_EQ((*guarded)["runs"].size(), careless["players"].size());
  for (const json& run : (*guarded)["runs"]) {
    // Stopped at the first death: one each, against a spike beside the start at x 0.
    ASSERT_EQ(run["deaths"].size(), 1u) << run.dump();
    const json& death = run["deaths"][0];
    EXPECT_EQ(death["trap"], "Spike") << run.dump();
    EXPECT_EQ(death["life"], 1) << run.dump();
    EXPECT_LT(std::abs(death["x"].get<double>()), 1.0) << run.dump();
    EXPECT_NEAR(death["y"].get<double>(), -5.5, 0.6) << run.dump();
    EXPECT_TRUE(run["win_frame"].is_null()) << run.dump();
  }
}

// With retries, a player that dies keeps playing the level again until its budget is spent.
TEST(CarelessPlayers, WithRetriesAPlayerDiesAgainAndAgainInItsBudget) {
  TemporaryFolder out;
  const std::string report = (out / "careless.json").string();
  ProcessResult run = RunTool(GRINDLEBY_LEVELCHECK_EXE, {"--careless", "--seconds", "4", "--json", report, kGuardedLevel});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Guarded: with retries, 0 of 20 won within 4.00 s"), std::string::npos) << run.output;
  const json careless = json::parse(ReadFile(report), nullptr, false);
  ASSERT_TRUE(careless.is_object());
  const json* guarded = FindLevel(careless, "Guarded");
  ASSERT_NE(guarded, nullptr);
  for (const json& run : (*guarded)["runs"]) {
    if (run["player"] != "right") continue;
    // Half a second to the spike, half a second to the restart: about four lives in 4 s.
    ASSERT_GE(run["deaths"].size(), 3u) << run.dump();
    int life = 0;
    for (const json& death : run["deaths"]) EXPECT_EQ(death["life"], ++life) << run.dump();
    EXPECT_EQ(run["frames"], 240);
  }
}

// The same level plays the same way every time, whether it is played alone or after another
// level in the same process.
TEST(CarelessPlayers, ALevelPlaysTheSameAloneAsAfterAnother) {
  TemporaryFolder out;
  const std::string alone = (out / "alone.json").string(), after = (out / "after.json").string();
  ProcessResult first = RunTool(GRINDLEBY_LEVELCHECK_EXE, {"--careless", "--seconds", "5", "--levels", "6", "--json", alone});
  ProcessResult second =
      RunTool(GRINDLEBY_LEVELCHECK_EXE, {"--careless", "--seconds", "5", "--levels", "5-6", "--json", after});
  const json a = json::parse(ReadFile(alone), nullptr, false), b = json::parse(ReadFile(after), nullptr, false);
  ASSERT_TRUE(a.is_object() && b.is_object()) << first.output << second.output;
  const json* levelAlone = FindLevel(a, "Level_6");
  const json* levelAfter = FindLevel(b, "Level_6");
  ASSERT_TRUE(levelAlone && levelAfter);
  EXPECT_EQ(*levelAlone, *levelAfter);
  int deaths = 0;
  for (const json& run : (*levelAlone)["runs"]) deaths += static_cast<int>(run["deaths"].size());
  EXPECT_GT(deaths, 0) << "level 6 should catch someone in 5 s";
}

// A document with a begin marker and no end is left alone: replacing from the stray marker to
// the end of a new section would lose everything between them.
TEST(CarelessPlayers, AMarkdownSectionWithoutItsEndMarkerIsLeftAlone) {
  TemporaryFolder out;
  const fs::path document = out / "levels.md";
  const std::string text = "# Levels\n<!-- careless players: begin (generated by levelcheck --careless --markdown) -->\n"
                           "A line someone wrote.\n";
  std::ofstream(document) << text;
  ProcessResult run =
      RunTool(GRINDLEBY_LEVELCHECK_EXE, {"--careless", "--seconds", "1", "--levels", "1", "--markdown", document.string()});
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("one marker without the other; the file is left as it was"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(document), text);
}

TEST(CarelessPlayers, BadArgumentsGetOneLineAndExitTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--careless", "--levels", "four"}, "--levels takes numbers and ranges such as 4-41"},
      {{"--careless", "--levels", "9-3"}, "--levels takes numbers and ranges"},
      {{"--careless", "--seconds", "0"}, "--seconds takes a whole number from 1 to 600"},
      {{"--careless", "--seconds", "25s"}, "--seconds takes a whole number from 1 to 600"},
      {{"--first-life"}, "--first-life needs --careless"},
      {{"--careless", "--levels", "999"}, "There is no level 999"},
      {{"--careless", "/nonexistent/Level.json"}, "Cannot read the level file /nonexistent/Level.json"},
  };
  for (const Case& c : cases) {
    ProcessResult run = RunTool(GRINDLEBY_LEVELCHECK_EXE, c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments.back() << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments.back() << "\n" << run.output;
  }
}

// --markdown puts the section between its markers, replacing what was there and keeping the
// rest of the document; a second run leaves one section.
TEST(CarelessPlayers, TheMarkdownSectionReplacesItselfAndKeepsTheRest) {
  TemporaryFolder out;
  const fs::path document = out / "levels.md";
  std::ofstream(document) << "# Levels\n\nBefore.\n\n"
                          << "<!-- careless players: begin (generated by levelcheck --careless --markdown) -->\n"
                          << "stale table\n<!-- careless players: end -->\n\nAfter.\n";
  for (int pass = 0; pass < 2; ++pass) {
    ProcessResult run = RunTool(GRINDLEBY_LEVELCHECK_EXE,
                                {"--careless", "--seconds", "2", "--levels", "1", "--markdown", document.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  const std::string text = ReadFile(document);
  EXPECT_EQ(text.find("stale table"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("# Levels\n\nBefore.\n\n<!-- careless players: begin", 0), 0u) << text;
  EXPECT_TRUE(text.ends_with("<!-- careless players: end -->\n\nAfter.\n")) << text;
  size_t sections = 0;
  for (size_t at = text.find("careless players: begin"); at != std::string::npos; at = text.find("careless players: begin", at + 1)) ++sections;
  EXPECT_EQ(sections, 1u) << text;
  // Level 1's row: its solution's length in frames and seconds.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n\| 1 \| frame \d+ \(\d+\.\d\d s\) \|)"))) << text;
}

}  // namespace
