#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/InputReplay.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/SceneState.h"

namespace {

using grindleby::testing::GameHarness;
using grindleby::testing::StateTrace;

// Level 37 has a bit of everything that moves: movers on trigger points, a multi-action
// obstacle, a growing saw, spikes and an invisible wall.
constexpr int kLevel = 37;
// Frames played past the solution's last line, for the goal's finishing scene.
constexpr int kFramesAfterTheReplay = 120;

std::string SolutionText(int level) {
  std::ifstream in(std::string(GRINDLEBY_TEST_ASSET_DIR) + "/Levels/Solutions/Level_" + std::to_string(level) + ".replay");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SolutionRun {
  StateTrace trace;
  int goalsReached = 0;
};

// Plays the level's solution from the scene's first frame, as `grindleby --test-level` does,
// recording the state after every frame; `meddle` may change the world after a frame.
SolutionRun PlaySolution(int level, const std::function<void(GameHarness&)>& meddle = {}) {
  const std::string solution = SolutionText(level);
  const auto replay = engine::InputReplay::Parse(solution, "solution");
  EXPECT_TRUE(replay.has_value());
  SolutionRun run;
  GameHarness game;
  if (!game.LoadTestLevel(level) || !replay) return run;
  const int frames = static_cast<int>(replay->LastFrame()) + kFramesAfterTheReplay;
  game.Play(solution, frames, [&] {
    run.trace.Record(game.Frame(), game.scene());
    if (meddle) meddle(game);
  });
  run.goalsReached = static_cast<int>(game.Events("goal_reached").size());
  return run;
}

TEST(ReplayDeterminism, ASolutionPlayedTwiceGivesTheSameStateFrameForFrame) {
  const SolutionRun first = PlaySolution(kLevel);
  const SolutionRun second = PlaySolution(kLevel);
  ASSERT_GT(first.trace.size(), 0u);
  // The run must get somewhere for the comparison to mean anything.
  EXPECT_EQ(first.goalsReached, 1);
  const auto difference = StateTrace::FirstDifference(first.trace, second.trace);
  EXPECT_FALSE(difference.has_value()) << *difference;
}

TEST(ReplayDeterminism, WhereTwoRunsPartTheFirstDifferingFrameAndObjectAreNamed) {
  const SolutionRun plain = PlaySolution(kLevel);
  // The state of frame 30 is recorded before the nudge, so frame 31 is the first to differ.
  std::string nudgedName;
  const SolutionRun nudged = PlaySolution(kLevel, [&](GameHarness& game) {
    Scarrow::Character* character = GameHarness::Character();
    if (game.Frame() != 30 || character == nullptr) return;
    nudgedName = character->gameObject()->name();
    const engine::Vector3 at = character->transform()->position();
    character->SetPosition({at.x, at.y + 0.001f});
  });
  ASSERT_FALSE(nudgedName.empty()) << "no character at frame 30";
  const auto difference = StateTrace::FirstDifference(plain.trace, nudged.trace);
  ASSERT_TRUE(difference.has_value());
  EXPECT_EQ(difference->rfind("frame 31: ", 0), 0u) << *difference;
  EXPECT_NE(difference->find(nudgedName), std::string::npos) << *difference;
}

}  // namespace
