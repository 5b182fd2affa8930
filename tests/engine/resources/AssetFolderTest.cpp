/*
 * Checks the search for the asset folder in two stages: Candidates turns a program's folder into
 * an ordered list of places by path alone, and Locate settles on a place that holds
 * Scenes/Main.json on disk. The last test runs both against the real build tree.
 */
#include "engine/resources/internal/AssetFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AssetFolder, AnInstalledGameLooksBelowItsPrefixFirstThenUpTheBuildTree) {
  // The start folder itself gives no candidate: from /opt/game/bin the list begins at its parent
  // and climbs to the root. A missing trailing slash or a "./" must not add or shift an entry.
  const std::vector<fs::path> expected = {"/opt/game/share/grindleby", "/opt/share/grindleby", "/share/grindleby"};
  EXPECT_EQ(AssetFolder::Candidates("/opt/game/bin/"), expected);
  EXPECT_EQ(AssetFolder::Candidates("/opt/game/bin"), expected);
  EXPECT_EQ(AssetFolder::Candidates("/opt/game/./bin/"), expected);
  EXPECT_TRUE(AssetFolder::Candidates("").empty());
}

TEST(AssetFolder, FindsTheFolderThatHoldsTheMainScene) {
  test::TestFolder root;
  const fs::path prefix = root / "prefix";
  fs::create_directories(prefix / "bin");
  // A share/grindleby without the game's scene does not count.
  fs::create_directories(prefix / "share/grindleby");
  EXPECT_EQ(AssetFolder::Locate(prefix / "bin"), fs::path());
  fs::create_directories(prefix / "share/grindleby/Scenes");
  std::ofstream(prefix / "share/grindleby/Scenes/Main.json") << "{}";
  EXPECT_EQ(AssetFolder::Locate(prefix / "bin"), prefix / "share/grindleby");
  // A program deeper in a build tree finds the same folder.
  fs::create_directories(prefix / "tests/engine");
  // Here prefix/tests/share/grindleby comes first and does not exist, so the search has to climb
  // one level more.
  EXPECT_EQ(AssetFolder::Locate(prefix / "tests/engine"), prefix / "share/grindleby");
}

TEST(AssetFolder, TheTestProgramsFindTheBuildTreesAssets) {
  const fs::path found = AssetFolder::Locate(AssetFolder::ExecutableFolder());
  ASSERT_FALSE(found.empty());
  // Compares the folders on disk, so two spellings of one folder still match.
  EXPECT_TRUE(fs::equivalent(found, GRINDLEBY_TEST_ASSET_DIR));
}

}  // namespace
}  // namespace engine
