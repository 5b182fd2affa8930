/*
 * Tests what opening the leaderboard does to the rivals, to the player's rank and to the saved
 * record. PrepareBoard is the centre: it creates rivals on first use, moves them on a new calendar
 * day, applies a climb and returns the rows with the player's place. The tests change the clock or
 * the user record between openings and compare the next board with the last. A smaller rank is a
 * better one, and place 0 means the player is outside the list of twenty.
 */
#include "modules/Leaderboard/Manager/LeaderboardManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "framework/Common/Utils/CultureDateTime.h"
#include "game/Leaderboard/LeaderboardOrder.h"
#include "game/Level/LevelManager.h"
#include "game/Leaderboard/RivalNames.h"
#include "tests/modules/Leaderboard/LeaderboardFixture.h"

namespace {

using grindleby::testing::LeaderboardFixture;
using Scarrow::LeaderboardItemData;
using namespace std::chrono_literals;

using LeaderboardManagerTest = LeaderboardFixture;

TEST_F(LeaderboardManagerTest, TheFirstOpeningMakesTwentyNamedRivalsAndTheSameDayKeepsThem) {
  Boot();
  // Booting alone creates no rivals; that waits for the first opening.
  EXPECT_TRUE(StoredRivals().empty());
  // The record was started days before the leaderboard is first opened.
  Record().LastOpenedGameDate = "1/1/2026 9:00:00 AM";
  const Ossel::LeaderboardManager::Board first = Manager()->PrepareBoard();

  ASSERT_EQ(first.rows.size(), 20u);
  EXPECT_EQ(first.playerPlace, 0) << "a new player at level 1 starts outside the list";
  EXPECT_TRUE(std::is_sorted(first.rows.begin(), first.rows.end(), &Scarrow::LeaderboardOrder::RanksAbove));
  const std::vector<std::string> names = Scarrow::RivalNames::Load();
  std::set<std::string> distinct;
  for (const LeaderboardItemData& row : first.rows) {
    EXPECT_NE(std::find(names.begin(), names.end(), row.Name), names.end()) << row.Name;
    // 20 is the lowest starting level set in the fixture's preset.
    EXPECT_GE(row.CurrentLevel, 20);
    distinct.insert(row.Name);
  }
  // A set drops repeats, so twenty entries mean that no two rivals share a name.
  EXPECT_EQ(distinct.size(), 20u);
  EXPECT_EQ(StoredRivals().size(), 20u);

  EXPECT_EQ(first.player.Name, "You");
  EXPECT_GE(first.player.Rank, kInitRankMin);
  EXPECT_LE(first.player.Rank, kInitRankMax);
  EXPECT_EQ(game_.SavedRecord()["Rank"], first.player.Rank);

  // Later the same day (the clock starts at noon): nothing moves.
  game_.AdvanceClock(11h);
  const Ossel::LeaderboardManager::Board again = Manager()->PrepareBoard();
  EXPECT_EQ(Describe(again.rows), Describe(first.rows));
  EXPECT_EQ(again.player.Rank, first.player.Rank);
}

TEST_F(LeaderboardManagerTest, ANewCalendarDayMovesTheRivalsOnceAndThePlayerUp) {
  Boot();
  Manager()->PrepareBoard();
  const std::vector<LeaderboardItemData> dayOne = StoredRivals();
  const int rankOne = Record().Rank;

  // Just past midnight is a new day, however few hours have passed.
  game_.AdvanceClock(12h + 1min);
  const Ossel::LeaderboardManager::Board dayTwo = Manager()->PrepareBoard();
  const std::vector<LeaderboardItemData> storedTwo = StoredRivals();
  ASSERT_EQ(storedTwo.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    SCOPED_TRACE(dayOne[i].Name);
    EXPECT_EQ(storedTwo[i].Name, dayOne[i].Name) << "the stored order is kept";
    // A rival gains one or two levels a day and stops at 41. From 30 it reaches 31 or 32, from 40
    // it reaches 41, and one already at 41 stays there, which is why the lower bound uses 40.
    EXPECT_GT(storedTwo[i].CurrentLevel, std::min(dayOne[i].CurrentLevel, 40));
    EXPECT_LE(storedTwo[i].CurrentLevel, std::min(dayOne[i].CurrentLevel + 2, 41));
    // Deaths are held as negative numbers, so a smaller value means more deaths.
    EXPECT_LT(storedTwo[i].NumberOfDeaths, dayOne[i].NumberOfDeaths);
  }
  // The new day by itself improves the rank, though no level was passed.
  EXPECT_GE(rankOne - dayTwo.player.Rank, kGainMin);
  EXPECT_LE(rankOne - dayTwo.player.Rank, kGainMax);
  EXPECT_EQ(Plenth::Common::Utils::CultureDateTime::ParseGeneral(Record().LastOpenedGameDate).has_value(), true);

  // A second opening that day changes nothing.
  game_.AdvanceClock(20h);
  const Ossel::LeaderboardManager::Board sameDay = Manager()->PrepareBoard();
  EXPECT_EQ(Describe(StoredRivals()), Describe(storedTwo));
  EXPECT_EQ(sameDay.player.Rank, dayTwo.player.Rank);
}

TEST_F(LeaderboardManagerTest, CompletedLevelsImproveTheRankOncePerOpening) {
  Boot();
  const int start = Manager()->PrepareBoard().player.Rank;

  // Two levels passed between openings, by the level manager's own skip.
  ASSERT_TRUE(game_.PlayLevel(1));
  // Each skip moves the record on one level, from 1 to 3, and the steps between give the game time
  // to change level.
  for (int i = 0; i < 2; ++i) {
    Scarrow::LevelManager::Instance()->SkipLevel();
    game_.Step(90);
  }
  ASSERT_EQ(Record().CurrentLevel, 3);
  ASSERT_TRUE(Record().HasPassedALevel);
  const int afterTwo = Manager()->PrepareBoard().player.Rank;
  // Two levels still bring a single climb of 10 to 14 places; one climb for each level would give
  // at least 20.
  EXPECT_GE(start - afterTwo, kGainMin);
  EXPECT_LE(start - afterTwo, kGainMax);
  // Opening the board uses up the flag, in memory and in the save, so the next opening has no
  // climb to apply.
  EXPECT_FALSE(Record().HasPassedALevel);
  EXPECT_EQ(game_.SavedRecord()["Rank"], afterTwo);
  EXPECT_EQ(game_.SavedRecord()["HasPassedALevel"], false);

  EXPECT_EQ(Manager()->PrepareBoard().player.Rank, afterTwo) << "no completion, no climb";
}

TEST_F(LeaderboardManagerTest, AClimbPastTheListStopsJustOutsideItAndIsNeverRedrawn) {
  // Equal bounds fix the climb at 40 places, so the results do not depend on the draw.
  WritePreset(40, 40);
  Boot();
  // Without a limit the climbs would end at 20, 0 and -15. Each stops at 21, the first place below
  // the twenty rows, because a place in the list has to be won by level and deaths.
  for (int rank : {60, 40, 25}) {
    SCOPED_TRACE(rank);
    Record().Rank = rank;
    Record().HasPassedALevel = true;
    EXPECT_EQ(Manager()->PrepareBoard().player.Rank, 21);
    // A rank drawn afresh would lie between 300 and 320, so 21 shows the stored one was used.
    EXPECT_EQ(Manager()->CreateLeaderboardUserData().Rank, 21) << "the place is kept, not drawn afresh";
  }
}

TEST_F(LeaderboardManagerTest, BeatingTheWeakestRivalPutsThePlayerInTheListOfTwenty) {
  // Twenty stored rivals, one per level from 40 down to 21, each with ten deaths a level.
  std::vector<LeaderboardItemData> rivals;
  // The fields are rank, name, deaths and level, so the weakest rival has level 21 and -210
  // deaths. The list is stored weakest first, which lets the test tell the sorted board from the
  // untouched stored order.
  for (int level = 21; level <= 40; ++level) rivals.push_back({0, "Rival at " + std::to_string(level), -10 * level, level});
  Plenth::Common::SaveDataHelper::SetJSONData(Scarrow::PlayerPrefsVar::LEADERBOARD_BOT_DATA,
                                              LeaderboardItemData::ListToJson(rivals));
  Boot();

  struct Case {
    const char* what;
    int level, deaths;
    int place;  // 0: pinned outside the list
  };
  // Level decides first, then the deaths value nearer to zero. At level 23 with -5000 the rivals
  // from 40 down to 23 stay above, 18 of them, so the place is 19. A tie at 30 leaves 11 above and
  // gives place 12, while -299 beats that rival and gives 11. A tie with the weakest is enough to
  // take its row, as 19 rivals remain above.
  const std::vector<Case> cases = {
      {"one death more than the weakest", 21, -211, 0},
      {"level with the weakest", 21, -210, 20},
      {"two levels above the weakest with many deaths", 23, -5000, 19},
      {"level with the rival at 30, so just below it", 30, -300, 12},
      {"level 30 with fewer deaths", 30, -299, 11},
      {"at the top", 41, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record is changed in place and the rivals stay the same, so each case is worked out from
    // the same twenty and not from the board before it.
    Record().CurrentLevel = c.level;
    Record().NumberOfDeaths = c.deaths;
    const Ossel::LeaderboardManager::Board board = Manager()->PrepareBoard();
    ASSERT_EQ(board.rows.size(), 20u);
    EXPECT_TRUE(std::is_sorted(board.rows.begin(), board.rows.end(), &Scarrow::LeaderboardOrder::RanksAbove));
    EXPECT_EQ(Describe(StoredRivals()), Describe(rivals)) << "the stored rivals stay as they are";
    EXPECT_EQ(board.playerPlace, c.place);
    if (c.place == 0) {
      // Outside the list the rank is held at 21 or worse, so it cannot claim a place that a
      // rival's row occupies.
      EXPECT_GE(board.player.Rank, 21);
      EXPECT_EQ(board.rows.back().Name, "Rival at 21");
      continue;
    }
    // Places count from 1 and rows from 0.
    const LeaderboardItemData& mine = board.rows[c.place - 1];
    EXPECT_EQ(mine.Name, "You");
    EXPECT_EQ(mine.CurrentLevel, c.level);
    EXPECT_EQ(mine.NumberOfDeaths, c.deaths);
    EXPECT_NE(board.rows.back().Name, "Rival at 21") << "the weakest rival steps aside";
    EXPECT_EQ(game_.SavedRecord()["Rank"], c.place) << "the menu shows the place the list shows";
  }
}

}  // namespace
