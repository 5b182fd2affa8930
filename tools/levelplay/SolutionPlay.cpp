/*
 * Plays a recorded input file on a level and reports how it ended. A result that is readable but
 * has neither frame means the level did not start or time ran out.
 */
#include "tools/levelplay/SolutionPlay.h"

#include "engine/input/InputReplay.h"

namespace grindleby::tools {

SolutionResult PlaySolution(const LevelSource& level, const std::filesystem::path& replayFile) {
  SolutionResult result;
  std::optional<engine::InputReplay> replay = engine::InputReplay::Load(replayFile);
  if (!replay) return result;
  result.readable = true;
  LevelPlay play(level);
  if (!play.Started()) return result;
  // With the last input on frame 120, play stops at frame 420.
  const int64_t lastFrame = replay->LastFrame() + kFramesAfterLastInput;
  while (play.Frame() < lastFrame && !play.GoalFrame() && play.Deaths().empty()) play.Step(*replay);
  if (!play.Deaths().empty()) result.deathFrame = play.Deaths().front().frame;
  // A death and a goal in the same frame count as a death.
  if (play.GoalFrame() && !result.deathFrame) result.goalFrame = play.GoalFrame();
  return result;
}

}  // namespace grindleby::tools
