#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "modules/AudioManager/AudioManager.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

using engine::AudioSource;
using Ossel::AudioManager;

// The duck on a long flat floor in the stand-alone level scene, which plays through the real
// audio module, on the held test output.
class WalkingSoundTest : public ModifierTesting::ModifierLevel {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::AudioDevice::OpenHeld());
    nlohmann::json level = ReadFixture("JumpPad");
    auto& children = level["children"];
    for (auto it = children.begin(); it != children.end();) {
      it = it->value("name", "") == "JumpPad" ? children.erase(it) : it + 1;
    }
    LoadDocument(level);
    ASSERT_NE(AudioManager::Instance(), nullptr);
  }
  void TearDown() override {
    ModifierLevel::TearDown();
    engine::AudioDevice::Close();
  }
  static AudioSource* Layer(int layer) {
    engine::Transform* found = AudioManager::Instance()->transform()->Find("SoundLayer" + std::to_string(layer));
    return found ? found->gameObject()->GetComponent<AudioSource>() : nullptr;
  }
  static bool Walking() { return Layer(1)->isPlaying(); }
  static bool OnGround() { return Duck()->CharacterGroundCheck()->OnGround(); }
};

TEST_F(WalkingSoundTest, TheStandAloneLevelPlaysTheGamesMusic) {
  AudioManager* audio = AudioManager::Instance();
  EXPECT_EQ(audio->CurrentMusicId(), "MainBG");
  engine::Transform* music = audio->transform()->Find("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->gameObject()->GetComponent<AudioSource>()->isPlaying());
}

// A running jump: the walking loop stops on the jump's frame and stays silent until the duck
// is back on the ground with its jump sound over; it never starts again for a frame.
TEST_F(WalkingSoundTest, ARunningJumpSilencesTheStepsUntilTheDuckLands) {
  Play("1 press D\n", 20);
  ASSERT_TRUE(Walking());
  std::vector<int> walkingInTheAir;
  int jumpSoundFrames = 0;
  bool landed = false;
  Play("1 tap Space\n", 90, [&](int frame) {
    if (Layer(0)->isPlaying()) ++jumpSoundFrames;
    if (frame > 3 && OnGround()) landed = true;
    if (!landed && Walking()) walkingInTheAir.push_back(frame);
  });
  EXPECT_GT(jumpSoundFrames, 0);
  EXPECT_TRUE(landed);
  EXPECT_EQ(walkingInTheAir, std::vector<int>{});
  EXPECT_TRUE(Walking());  // D still held: steps again after landing
}

// A sound on layer 0 (a button tap while the duck walks) holds the steps while it lasts.
TEST_F(WalkingSoundTest, TheStepsYieldToASoundOnLayerZero) {
  Play("1 press D\n", 20);
  ASSERT_TRUE(Walking());
  AudioManager::Instance()->PlaySfxTapButton();
  int silentFrames = 0;
  Play("", 30, [&](int) {
    if (Layer(0)->isPlaying()) {
      EXPECT_FALSE(Walking());
      ++silentFrames;
    }
  });
  EXPECT_GE(silentFrames, 3);  // the tap lasts 0.07 s
  EXPECT_TRUE(Walking());
}

}  // namespace
