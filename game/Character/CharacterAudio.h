#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// The character's walking, jump and death sounds, played through the audio module when one is registered.
class CharacterAudio : public engine::Component {
 public:
  static constexpr std::string_view JUMP_SFX_KEY = "CharacterJump";
  static constexpr std::string_view DEATH_SFX_KEY = "CharacterDie";
  static constexpr float JUMP_SFX_VOLUME = 0.05f;
  static constexpr float DEATH_SFX_VOLUME = 0.25f;

  // Walking sound on while there is input and ground underfoot, off otherwise.
  void PlayWalkingSound(float directionX, bool isOnGround);
  void StopWalkingSound();
  void PLayerJumpSound();
  void PlayDeathSound();

  static void DescribeFields(engine::FieldList<CharacterAudio>&) {}
};

}  // namespace Scarrow
