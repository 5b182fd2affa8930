/*
 * Checks that the leaderboard's rivals outlive a run of the game, and that a stored record which
 * cannot be used gives way to twenty new ones. Both tests work through the preferences: text is
 * left there by an earlier board or written by hand, Boot starts the game on it, and PrepareBoard
 * shows what came of it. The scene is replaced before each further boot, so that the next run has
 * to start from the stored text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "tests/modules/Leaderboard/LeaderboardFixture.h"

namespace {

using grindleby::testing::LeaderboardFixture;
using Scarrow::LeaderboardItemData;

constexpr std::string_view kKey = "Scarrow_LeaderboardBotData";

using LeaderboardRecordTest = LeaderboardFixture;

int LinesAbout(const engine::LogCapture& log, std::string_view fragment) { return log.Count(fragment); }

TEST_F(LeaderboardRecordTest, TheRivalsComeBackTheSameInTheNextRun) {
  Boot();
  const Ossel::LeaderboardManager::Board first = Manager()->PrepareBoard();
  const std::string stored = engine::PlayerPrefs::GetString(kKey);
  EXPECT_EQ(stored.find("Name"), std::string::npos) << "the record is stored encrypted";

  // A new run of the game on the same data folder, the same day.
  game_.ReplaceScene();
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Open(game_.DataFolder());
  // The first run leaves the seed at its default. With another seed here, newly rolled rivals
  // would hardly match the first board, so equal rows point to the stored ones.
  Boot(/*seed=*/99);
  const Ossel::LeaderboardManager::Board next = Manager()->PrepareBoard();
  EXPECT_EQ(Describe(next.rows), Describe(first.rows));
  EXPECT_EQ(next.player.Rank, first.player.Rank);
}

TEST_F(LeaderboardRecordTest, StoredRivalsThatCannotBeUsedAreReplacedWithOneLogLine) {
  struct Case {
    const char* what;
    bool encrypted;  // stored through the save helper, else as raw text
    std::string text;
    std::string line;  // the one line that explains it
  };
  const std::vector<Case> cases = {
      {"not Base64", false, "%%% not a record %%%", "\"Scarrow_LeaderboardBotData\""},
      {"not a list", true, R"({"Rank":1})", "\"Scarrow_LeaderboardBotData\" is not a list"},
      {"too few rows", true, R"([{"Rank":0,"Name":"Ada","NumberOfDeaths":-3,"CurrentLevel":4}])",
       "The stored rivals number 1, not 20; new rivals are made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_.ReplaceScene();
    engine::PlayerPrefs::DeleteAll();
    if (c.encrypted) {
      ASSERT_TRUE(Plenth::Common::SaveDataHelper::Set(kKey, std::string_view(c.text)));
    } else {
      engine::PlayerPrefs::SetString(kKey, c.text);
    }
    engine::PlayerPrefs::Save();
    // Capturing starts before the boot, so lines logged during it count as well as those from
    // PrepareBoard.
    engine::LogCapture log;
    Boot();
    const Ossel::LeaderboardManager::Board board = Manager()->PrepareBoard();
    EXPECT_EQ(board.rows.size(), 20u);
    EXPECT_EQ(StoredRivals().size(), 20u) << "new rivals are stored in its place";
    EXPECT_EQ(LinesAbout(log, c.line), 1);
    int rivalLines = 0;
    for (const std::string& line : log.Lines()) {
      // This net is wider than the exact line above: a second message about the same record in
      // other words also counts.
      if (line.find("Scarrow_LeaderboardBotData") != std::string::npos || line.find("rivals") != std::string::npos) {
        ++rivalLines;
      }
    }
    EXPECT_EQ(rivalLines, 1) << "one line, not one per attempt";
    // The short list does parse, so its text is not expected aside. The condition compares the
    // case's label, so renaming "not a list" in the table changes what is checked.
    if (!c.encrypted || std::string(c.what) == "not a list") {
      EXPECT_TRUE(engine::PlayerPrefs::HasKey(std::string(kKey) + ".unreadable-1")) << "the old text is kept aside";
    }
  }
}

}  // namespace
