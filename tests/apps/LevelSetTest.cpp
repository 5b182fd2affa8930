/*
 * Reads the level files straight from the asset folder, without starting the game, and checks them
 * together. The levels are loaded once for the suite, sorted by number, and shared by the tests,
 * which only read them. Two helpers look into a document: one gathers the component types of the
 * whole object tree, the other reads a flag of the root's Level component.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// What the game's levels must offer as a set: every level there, every trap and modifier
// met more than once or twice, and a surprise in every level after the first.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Raise this when a level is added: the numbers found must be exactly 1 up to this one.
constexpr int kLevelCount = 41;

struct LevelFile {
  int number = 0;
  json document;
};

std::vector<LevelFile> LoadLevels() {
  std::vector<LevelFile> levels;
  const std::regex name(R"(Level_(\d+)\.json)");
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(GRINDLEBY_TEST_ASSET_DIR) / "Levels")) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    // The whole name must match, so other entries in the folder, such as the Solutions folder, are
    // passed over.
    if (!std::regex_match(file, match, name)) continue;
    std::ifstream in(entry.path());
    // A file that does not parse is kept as a discarded value, so the test of the numbers can name
    // it.
    levels.push_back({std::stoi(match[1]), json::parse(in, nullptr, false)});
  }
  // A directory is listed in no fixed order, and by name Level_10 would come before Level_2, so
  // the sort goes by number.
  std::sort(levels.begin(), levels.end(), [](const LevelFile& a, const LevelFile& b) { return a.number < b.number; });
  return levels;
}

void CollectComponentTypes(const json& object, std::set<std::string>& types) {
  // Ends the walk at anything that is not an object; a discarded document therefore adds no types.
  if (!object.is_object()) return;
  for (const json& component : object.value("components", json::array())) types.insert(component.value("type", ""));
  for (const json& child : object.value("children", json::array())) CollectComponentTypes(child, types);
}

bool LevelFlag(const json& level, const char* flag) {
  for (const json& component : level.value("components", json::array())) {
    // The first Level component of the root decides; a flag it does not set counts as false.
    if (component.value("type", "") == "Level") return component.value("fields", json::object()).value(flag, false);
  }
  return false;
}

class LevelSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { levels_ = new std::vector<LevelFile>(LoadLevels()); }
  static void TearDownTestSuite() {
    delete levels_;
    levels_ = nullptr;
  }
  static std::set<std::string> TypesOf(const LevelFile& level) {
    std::set<std::string> types;
    CollectComponentTypes(level.document, types);
    return types;
  }
  static std::vector<LevelFile>* levels_;
};

std::vector<LevelFile>* LevelSet::levels_ = nullptr;

TEST_F(LevelSet, LevelsOneToFortyOneAreAllThereAndNoOthers) {
  std::vector<int> numbers;
  for (const LevelFile& level : *levels_) {
    numbers.push_back(level.number);
    EXPECT_TRUE(level.document.is_object()) << "Level_" << level.number << ".json is not JSON";
  }
  std::vector<int> expected(kLevelCount);
  for (int n = 1; n <= kLevelCount; ++n) expected[n - 1] = n;
  // Comparing the whole sorted list catches a gap, an extra level and a number used twice:
  // Level_1.json beside Level_01.json would give 1, 1, 2 and so on.
  EXPECT_EQ(numbers, expected);
}

TEST_F(LevelSet, EveryTrapMoverAndModifierAppearsInAtLeastThreeLevels) {
  const char* const kinds[] = {
      "Spike", "Saw", "SawScale", "FallingText", "ObstacleMove", "ObstacleRotate", "ObstacleMultiAction",
      "WallMultiAction", "WallMove", "JumpPad", "Teleport", "SpeedRegulator", "SlipperyPlatform", "GravityInverter",
      "DirectionInverter", "CharacterScaler", "DarkLayer", "InvisibleWall", "InvisibleWallTriggerPoint",
      "InvisibleWallWithDirection"};
  std::map<std::string, std::vector<int>> levelsWith;
  for (const LevelFile& level : *levels_) {
    // The types come as a set, so a level counts once for a kind however many it holds: five
    // Spikes in one level are still one level.
    for (const std::string& type : TypesOf(level)) levelsWith[type].push_back(level.number);
  }
  for (const char* kind : kinds) {
    // Looking up a kind that no level uses adds an empty list, so it fails with "0 level(s)" and
    // not with an error.
    EXPECT_GE(levelsWith[kind].size(), 3u) << kind << " appears in " << levelsWith[kind].size() << " level(s)";
  }
}

TEST_F(LevelSet, EveryLevelAfterTheFirstHasASurpriseFiredByATriggerPoint) {
  for (const LevelFile& level : *levels_) {
    if (level.number < 2) continue;
    EXPECT_TRUE(TypesOf(level).count("TriggerPoint")) << "Level_" << level.number << " has no trigger point";
  }
}

TEST_F(LevelSet, AFewLevelsExchangeLooksAndAFewAllowMultipleJumps) {
  int exchanges = 0, multipleJumps = 0;
  for (const LevelFile& level : *levels_) {
    // A true flag adds 1 and a false one 0.
    exchanges += LevelFlag(level.document, "_isInvertCharacterAndGoal");
    multipleJumps += LevelFlag(level.document, "_canCharacterJumpMultiple");
  }
  EXPECT_GE(exchanges, 2);
  EXPECT_GE(multipleJumps, 2);
}

}  // namespace
