/*
 * Checks that spikes and saws change their sorting order with the ShowTraps switch, both when the
 * event fires and when a level starts with the switch already on. ShowTraps sets the switch before
 * it fires the event, since the event carries no value.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/Obstacles/Traps/LethalTrap.h"
#include "tests/game/Obstacles/Traps/TrapWorld.h"

namespace {

using namespace TrapTesting;

class TrapHighlightTest : public TestSceneWorld {
 protected:
  // The piece must exist in the level and have a SpriteRenderer; neither lookup is checked for
  // null.
  int Order(const char* name) const {
    return FindInLevel(CurrentLevel(), name)->GetComponent<engine::SpriteRenderer>()->sortingOrder();
  }
  static void ShowTraps(bool shown) {
    Scarrow::CheatSwitches::IsShowTraps = shown;
    Scarrow::EventManager::Instance()->ShowTraps.Invoke();
  }
};

TEST_F(TrapHighlightTest, ShowTrapsDrawsSpikesAndSawsAboveTheLevelAndBack) {
  LoadTestScene("SpikesAndSaw");
  scene_.Step();
  EXPECT_EQ(Order("Spike"), 3);
  EXPECT_EQ(Order("Saw"), 4);
  ShowTraps(true);
  EXPECT_EQ(Order("Spike"), Scarrow::LethalTrap::SHOW_TRAPS_SORTING_ORDER);
  EXPECT_EQ(Order("Saw"), Scarrow::LethalTrap::SHOW_TRAPS_SORTING_ORDER);
  ShowTraps(false);
  EXPECT_EQ(Order("Spike"), 3);
  EXPECT_EQ(Order("Saw"), 4);
}

TEST_F(TrapHighlightTest, ASwitchAlreadyOnIsAppliedAtStartAndARebuiltLevelLeavesTheHub) {
  // Set before the level loads and with no event fired, so the traps must read the switch
  // themselves as they start.
  Scarrow::CheatSwitches::IsShowTraps = true;
  LoadTestScene("SpikesAndSaw");
  scene_.Step();
  EXPECT_EQ(Order("Spike"), 150);
  const int handlers = Scarrow::EventManager::Instance()->ShowTraps.Count();
  EXPECT_EQ(handlers, 2);
  Scarrow::Bootstrap::Instance()->RestartLevel();
  scene_.Step(2);
  // The same count after the restart means the old spike and saw removed their handlers and the
  // new pair added theirs; leftovers would make it four.
  EXPECT_EQ(Scarrow::EventManager::Instance()->ShowTraps.Count(), handlers);
  EXPECT_EQ(Order("Spike"), 150);
}

}  // namespace
