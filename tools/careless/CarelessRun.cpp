/*
 * Plays a level frame by frame with careless players and records deaths, a win and the frames
 * used. PlayCarelessLevel makes a new set of players for each level and gives each one its own
 * LevelPlay through PlayCareless.
 */
#include "tools/careless/CarelessRun.h"

#include <regex>

namespace grindleby::tools {
namespace {

constexpr int kMaxBudgetSeconds = 600;

}  // namespace

std::optional<int64_t> ParseBudgetSeconds(const std::string& text) {
  // Three digits at most keep stoi in range; "0" and "601" then fail the range check, and "25"
  // gives 1500 frames.
  if (!std::regex_match(text, std::regex(R"(\d{1,3})"))) return std::nullopt;
  const int seconds = std::stoi(text);
  if (seconds < 1 || seconds > kMaxBudgetSeconds) return std::nullopt;
  return static_cast<int64_t>(seconds) * kFramesPerSecond;
}

std::optional<CarelessRun> PlayCareless(const LevelSource& level, CarelessPlayer& player, const CarelessLimits& limits) {
  LevelPlay play(level);
  if (!play.Started()) return std::nullopt;
  CarelessRun run;
  run.player = player.Name();
  while (play.Frame() < limits.frames) {
    // Read before the step, so a win is credited to the life that played the frame.
    const int life = play.Life();
    play.Step(player.KeysOn(play.Frame() + 1));
    if (play.GoalFrame()) {
      run.winFrame = play.GoalFrame();
      run.winLife = life;
      break;
    }
    if (limits.firstLifeOnly && !play.Deaths().empty()) break;
  }
  run.deaths = play.Deaths();
  run.framesPlayed = play.Frame();
  return run;
}

CarelessLevel PlayCarelessLevel(const LevelSource& level, const CarelessLimits& limits) {
  CarelessLevel result{level.name, level.number, true, {}};
  for (const auto& player : MakeCarelessPlayers()) {
    std::optional<CarelessRun> run = PlayCareless(level, *player, limits);
    // One failed start discards the runs gathered so far, leaving no partial result.
    if (!run) {
      result.started = false;
      result.runs.clear();
      break;
    }
    result.runs.push_back(std::move(*run));
  }
  return result;
}

}  // namespace grindleby::tools
