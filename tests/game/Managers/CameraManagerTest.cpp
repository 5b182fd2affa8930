/*
 * Checks that a camera shake holds its gains for its duration and that stopping it clears them.
 * The fixture builds the camera rig in its own scene; the tests drive the manager and read the
 * outcome from the noise component of that same rig.
 */
#include "game/Managers/CameraManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "tests/game/Support/AssetSandbox.h"

namespace {

using Scarrow::CameraManager;

class CameraManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    rig_ = engine::Instantiate(engine::Template::LoadResource("Scenes/CameraRig"));
    ASSERT_NE(rig_, nullptr);
    noise_ = rig_->GetComponent<engine::CameraNoise>();
    manager_ = CameraManager::Instance();
    ASSERT_NE(manager_, nullptr);
    scene_.Step();
  }

  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
  engine::GameObject* rig_ = nullptr;
  engine::CameraNoise* noise_ = nullptr;
  CameraManager* manager_ = nullptr;
};

TEST_F(CameraManagerTest, StartsStillAndAShakeHoldsItsGainsForItsDurationOnly) {
  EXPECT_EQ(noise_->amplitudeGain(), 0.0f);
  EXPECT_EQ(noise_->frequencyGain(), 0.0f);

  manager_->BeginShake(5.0f, 2.0f, 0.21f);  // 12.6 frames
  // At 60 frames a second 0.21 s ends between frames 12 and 13, so the gains are whole after 12
  // steps and zero after one more.
  scene_.Step(12);
  EXPECT_EQ(noise_->amplitudeGain(), 5.0f);
  EXPECT_EQ(noise_->frequencyGain(), 2.0f);
  scene_.Step(1);
  EXPECT_EQ(noise_->amplitudeGain(), 0.0f);
  EXPECT_EQ(noise_->frequencyGain(), 0.0f);
}

TEST_F(CameraManagerTest, StopShakeStillsTheCameraAtOnce) {
  manager_->BeginShake(5.0f, 2.0f, 10.0f);
  scene_.Step(3);
  manager_->StopShake();
  // No step follows the stop, so the gains must drop within the call itself.
  EXPECT_EQ(noise_->amplitudeGain(), 0.0f);
  EXPECT_EQ(noise_->frequencyGain(), 0.0f);
}

}  // namespace
