/*
 * Checks that two curtains start apart at x = -50 and 50, meet at 0 sixty frames after Close and
 * are back apart sixty frames after Open. The fixture finds both curtains by name under the
 * instantiated object and runs one step, after which they must already stand open.
 */
#include "game/Managers/TransitionManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"
#include "tests/game/Support/AssetSandbox.h"

namespace {

using Scarrow::TransitionManager;

class TransitionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    engine::GameObject* curtains = engine::Instantiate(engine::Template::LoadResource("Scenes/Curtains"));
    ASSERT_NE(curtains, nullptr);
    left_ = curtains->transform()->Find("LeftCurtain");
    right_ = curtains->transform()->Find("RightCurtain");
    ASSERT_TRUE(left_ && right_);
    // Set before the first step: x = -7 must give way to -50, while the height of 1.5 and the
    // depth of 2 must survive.
    left_->SetPosition({-7.0f, 1.5f, 2.0f});
    scene_.Step();
  }

  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
  engine::Transform* left_ = nullptr;
  engine::Transform* right_ = nullptr;
};

TEST_F(TransitionManagerTest, StartsOpenKeepingHeightAndDepth) {
  EXPECT_EQ(left_->position().x, -50.0f);
  EXPECT_EQ(left_->position().y, 1.5f);
  EXPECT_EQ(left_->position().z, 2.0f);
  EXPECT_EQ(right_->position().x, 50.0f);
}

TEST_F(TransitionManagerTest, ClosingMeetsAtTheCentreInExactlySixtyFramesAndOpeningParts) {
  TransitionManager::Instance()->Close();
  scene_.Step(59);
  EXPECT_LT(left_->position().x, 0.0f);
  EXPECT_GT(left_->position().x, -5.0f);  // eased out: almost there
  scene_.Step(1);
  EXPECT_EQ(left_->position().x, 0.0f);
  EXPECT_EQ(right_->position().x, 0.0f);

  TransitionManager::Instance()->Open();
  scene_.Step(30);
  // At an even speed the curtain would be at exactly -25 after 30 of 60 frames, so a place nearer
  // 0 shows the slow start.
  EXPECT_GT(left_->position().x, -25.0f);  // eased in: slow start
  scene_.Step(30);
  EXPECT_EQ(left_->position().x, -50.0f);
  EXPECT_EQ(right_->position().x, 50.0f);
}

}  // namespace
