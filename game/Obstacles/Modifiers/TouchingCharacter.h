#pragma once

#include "engine/core/GameObject.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/GameConfigs.h"

namespace Scarrow {

// The character that touched a modifier: `other` on the character's layer, with the
// Character on it or above it; null for anything else, which modifiers ignore.
inline Character* TouchingCharacter(const engine::GameObject* other) {
  if (other == nullptr || other->layer() != Layer::PLAYER) return nullptr;
  return other->GetComponentInParent<Character>();
}

}  // namespace Scarrow
