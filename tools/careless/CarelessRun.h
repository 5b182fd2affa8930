#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/careless/CarelessPlayers.h"
#include "tools/levelplay/LevelPlay.h"

namespace grindleby::tools {

constexpr int kFramesPerSecond = 60;
// A careless player gets this much play, retries included, to win a level.
constexpr int64_t kCarelessBudgetFrames = 25 * kFramesPerSecond;

// A budget given in whole seconds ("25") as frames; nullopt unless it is 1 to 600.
std::optional<int64_t> ParseBudgetSeconds(const std::string& text);

struct CarelessLimits {
  int64_t frames = kCarelessBudgetFrames;
  // The first-life check: stop at the first death.
  bool firstLifeOnly = false;
};

// One careless player's play of one level.
struct CarelessRun {
  std::string player;
  std::vector<DeathRecord> deaths;
  std::optional<int64_t> winFrame;
  int winLife = 0;  // the life that reached the goal
  int64_t framesPlayed = 0;

  bool WonFirstLife() const { return winFrame && winLife == 1; }
};

// Every careless player's play of one level.
struct CarelessLevel {
  std::string name;
  int number = 0;
  bool started = true;  // false when the level scene did not build
  std::vector<CarelessRun> runs;
};

// Plays `level` with `player` until the goal, the first death (first-life check) or the budget;
// nullopt when the level scene did not build (the reason is logged).
std::optional<CarelessRun> PlayCareless(const LevelSource& level, CarelessPlayer& player, const CarelessLimits& limits);
// Plays `level` with every careless player, each in a fresh scene.
CarelessLevel PlayCarelessLevel(const LevelSource& level, const CarelessLimits& limits);

}  // namespace grindleby::tools
