/*
 * Creates the rivals and ages them by a day, drawing from the gameplay random source. Death counts
 * are held as negative numbers, so more deaths means a lower value, as LeaderboardOrder expects.
 * Neither method sorts the list or sets Rank. The draws follow list order, so changing their order
 * or number changes what a given seed produces.
 */
#include "game/Leaderboard/LeaderboardRivals.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log/Log.h"
#include "game/Common/RandomExtension.h"
#include "game/GameConfigs/GameConfigs.h"

namespace Scarrow {
namespace {

// Stored rows may hold any int32, so the sums are taken wide and kept inside int32.
int Saturated(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Draw(int32_t min, int32_t max) { return RandomExtension::RandomRangeIncludeMax(min, max); }

}  // namespace

std::vector<LeaderboardItemData> LeaderboardRivals::Generate(std::vector<std::string> names,
                                                             const LeaderboardPresetSO& preset) {
  constexpr int kRivals = GameConfigs::AMOUNT_LEADERBOARD_SLOT;
  constexpr int kLastLevel = GameConfigs::AMOUNT_OF_LEVELS;
  if (names.size() < static_cast<std::size_t>(kRivals)) {
    engine::Log::Warning("[LeaderboardManager] \"RandomBotNames\" holds " + std::to_string(names.size()) +
                         " names, fewer than " + std::to_string(kRivals) + "; the other rivals are numbered");
  }
  // Keeps the lower bound within 1 to 41, so a preset value outside the levels cannot yield a
  // rival outside them.
  const int lowestLevel = std::clamp(preset.BotInitLevelMin(), 1, kLastLevel);
  std::vector<LeaderboardItemData> rivals;
  rivals.reserve(kRivals);
  for (int i = 0; i < kRivals; ++i) {
    LeaderboardItemData rival;
    if (!names.empty()) {
      // Both ends are included, hence the size less one as the last index.
      const auto picked = static_cast<std::size_t>(Draw(0, static_cast<int32_t>(names.size()) - 1));
      rival.Name = std::move(names[picked]);
      // Removing the entry keeps it from being drawn again; `names` is the method's own copy, so
      // the caller's list is untouched.
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(picked));
    } else {
      rival.Name = "Rival " + std::to_string(i + 1);
    }
    rival.CurrentLevel = Draw(lowestLevel, kLastLevel);
    // Level 30 at 4 deaths per level gives -120.
    rival.NumberOfDeaths =
        Saturated(-static_cast<int64_t>(rival.CurrentLevel) * Draw(preset.BotInitDeathMin(), preset.BotInitDeathMax()));
    rivals.push_back(std::move(rival));
  }
  return rivals;
}

void LeaderboardRivals::AdvanceDay(std::vector<LeaderboardItemData>& rivals, const LeaderboardPresetSO& preset) {
  for (LeaderboardItemData& rival : rivals) {
    const int64_t level =
        static_cast<int64_t>(rival.CurrentLevel) + Draw(preset.BotPassDayLevelMin(), preset.BotPassDayLevelMax());
    // Level 40 gaining 2 would be 42 and is held at 41.
    rival.CurrentLevel = Saturated(std::min<int64_t>(level, GameConfigs::AMOUNT_OF_LEVELS));
    // Uses the level just updated: at level 41 with 1 death per level, a count of -120 becomes
    // -161.
    const int64_t added =
        static_cast<int64_t>(rival.CurrentLevel) * Draw(preset.BotPassDayDeathMin(), preset.BotPassDayDeathMax());
    rival.NumberOfDeaths = Saturated(static_cast<int64_t>(rival.NumberOfDeaths) - added);
  }
}

}  // namespace Scarrow
