#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

using ModifierTesting::ModifierLevel;

std::string SpriteOf(engine::GameObject* object) {
  auto* renderer = object->GetComponent<engine::SpriteRenderer>();
  return renderer && renderer->sprite() ? renderer->sprite()->ResourcePath() : std::string();
}

// In a look-exchange level the duck wears the goal's picture and keeps it while it runs and
// jumps (its animator must not paint the duck back over it); a level without the exchange
// gives the duck its own, animated look again.
TEST_F(ModifierLevel, TheLookExchangeHoldsWhileTheCharacterRunsAndJumps) {
  nlohmann::json level = ReadFixture("JumpPad");
  const std::string goalLook = "Sprites/Level/Goal#waiting";
  level["components"][0]["fields"]["_isInvertCharacterAndGoal"] = true;
  LoadDocument(level);
  ASSERT_EQ(SpriteOf(InLevel("Goal")).rfind("Sprites/Characters/Duck", 0), 0u) << SpriteOf(InLevel("Goal"));

  Play("1 press D\n10 tap Space\n40 release D", 60,
       [&](int frame) { ASSERT_EQ(SpriteOf(Duck()->gameObject()), goalLook) << "frame " << frame; });

  level["components"][0]["fields"]["_isInvertCharacterAndGoal"] = false;
  LoadDocument(level);
  Play("1 press D", 20);
  const std::string animated = SpriteOf(Duck()->gameObject());
  EXPECT_EQ(animated.rfind("Sprites/Characters/Duck#", 0), 0u) << animated;
  EXPECT_NE(animated, "Sprites/Characters/Duck#idle_0") << "running, the duck's own frames play again";
}

}  // namespace
