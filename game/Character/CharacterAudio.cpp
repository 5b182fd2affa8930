/*
 * Forwards the character's sounds to the audio module, looking it up on each call instead of
 * keeping a pointer, so every method does nothing while no module is registered.
 */
#include "game/Character/CharacterAudio.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/ModuleLinks/GameplayAudio.h"
#include "game/ModuleLinks/ModuleLinks.h"

namespace Scarrow {

void CharacterAudio::PlayWalkingSound(float directionX, bool isOnGround) {
  GameplayAudio* audio = ModuleLinks::Find<GameplayAudio>();
  if (audio == nullptr) return;
  // Movement calls this every frame while in control, so releasing the key or leaving the ground
  // stops the sound on the next update.
  if (directionX != 0.0f && isOnGround) {
    audio->PlayWalkingSound();
  } else {
    audio->StopWalkingSound();
  }
}

void CharacterAudio::StopWalkingSound() {
  if (GameplayAudio* audio = ModuleLinks::Find<GameplayAudio>()) audio->StopWalkingSound();
}

void CharacterAudio::PLayerJumpSound() {
  if (GameplayAudio* audio = ModuleLinks::Find<GameplayAudio>()) audio->PlaySound(JUMP_SFX_KEY, JUMP_SFX_VOLUME, 0);
}

void CharacterAudio::PlayDeathSound() {
  if (GameplayAudio* audio = ModuleLinks::Find<GameplayAudio>()) audio->PlaySound(DEATH_SFX_KEY, DEATH_SFX_VOLUME, 0);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CharacterAudio)
