#include "game/Character/CharacterAudio.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Common/GameplayAudio.h"

namespace Scarrow {

void CharacterAudio::PlayWalkingSound(float directionX, bool isOnGround) {
  GameplayAudio* audio = GameplayAudio::Instance();
  if (audio == nullptr) return;
  if (directionX != 0.0f && isOnGround) {
    audio->PlayWalkingSound();
  } else {
    audio->StopWalkingSound();
  }
}

void CharacterAudio::StopWalkingSound() {
  if (GameplayAudio* audio = GameplayAudio::Instance()) audio->StopWalkingSound();
}

void CharacterAudio::PLayerJumpSound() {
  if (GameplayAudio* audio = GameplayAudio::Instance()) audio->PlaySound(JUMP_SFX_KEY, JUMP_SFX_VOLUME, 0);
}

void CharacterAudio::PlayDeathSound() {
  if (GameplayAudio* audio = GameplayAudio::Instance()) audio->PlaySound(DEATH_SFX_KEY, DEATH_SFX_VOLUME, 0);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CharacterAudio)
