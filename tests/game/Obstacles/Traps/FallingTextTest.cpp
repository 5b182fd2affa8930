/*
 * Puts a character under and beside a FallingText title and checks what touching it does. The
 * title hangs as a static body until its trigger makes it dynamic. Landing on the head is a full
 * death, while walking into its side plays the death's effects and leaves the character in play.
 */
#include "game/Obstacles/Traps/FallingText.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "tests/game/Obstacles/Traps/TrapWorld.h"

namespace {

using namespace TrapTesting;

class FallingTextTest : public MainSceneWorld {
 protected:
  Scarrow::FallingText* Text(const char* name) const {
    engine::GameObject* object = FindInLevel(CurrentLevel(), name);
    return object ? object->GetComponent<Scarrow::FallingText>() : nullptr;
  }
};

TEST_F(FallingTextTest, ItHangsStillHidingTheHudTitleUntilTriggered) {
  TrapHud hud;
  // Starts as shown, so finding it false later proves that the title hid it.
  hud.levelTextShown = true;
  BuildLevel("FallingText");
  scene_.Step(30);
  Scarrow::FallingText* title = Text("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(hud.levelTextShown);
  EXPECT_EQ(title->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Static);
  EXPECT_EQ(title->transform()->position().y, -3.0f);

  title->HandlePlayerTriggerPoint();
  // No step lies between the trigger and this check: the body type changes within the call.
  EXPECT_EQ(title->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(FallingTextTest, LandingOnTheHeadKills) {
  BuildLevel("FallingText");
  scene_.Step(30);  // the character settles under the title
  Text("Title")->HandlePlayerTriggerPoint();
  EXPECT_GT(StepUntilCharacterHidden(120), 0);
  EXPECT_EQ(Character()->CurState(), Scarrow::Character::State::CannotControl);
  EXPECT_EQ(Record().NumberOfDeaths, 4);
}

TEST_F(FallingTextTest, WalkingIntoItsSideOnlyShowsTheDeath) {
  BuildLevel("FallingText");
  Move(+1);
  bool shaken = false;
  // The camera shake is the first sign of the touch, because this contact does not hide the
  // character.
  for (int frame = 0; frame < 120 && !shaken; ++frame) {
    game_.Step();
    shaken = Scarrow::CameraManager::Instance()->ShakeTimer() > 0.0f;
  }
  ASSERT_TRUE(shaken) << "the character never touched the text";
  EXPECT_EQ(DeathEffectsInScene(), 1);
  EXPECT_TRUE(IsCharacterShown());
  EXPECT_EQ(Character()->CurState(), Scarrow::Character::State::CanControl);
  EXPECT_EQ(Record().NumberOfDeaths, 5);
  // 2.5 seconds, longer than the two a real death takes to remove the level, so a delayed teardown
  // would show here.
  game_.Step(150);
  EXPECT_NE(CurrentLevel(), nullptr);
  EXPECT_TRUE(IsCharacterShown());
}

}  // namespace
