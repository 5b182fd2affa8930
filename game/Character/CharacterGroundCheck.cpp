/*
 * Casts the ground rays once per frame and stores the result, so movement and jump read one shared
 * flag instead of casting for themselves.
 */
#include "game/Character/CharacterGroundCheck.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void CharacterGroundCheck::DescribeFields(engine::FieldList<CharacterGroundCheck>& f) {
  f.Field("_groundLength", &CharacterGroundCheck::_groundLength)
      .Field("_colliderOffset", &CharacterGroundCheck::_colliderOffset)
      .Field("_groundLayer", &CharacterGroundCheck::_groundLayer);
}

// Must run before any resize: this saved offset is what later scales multiply, so sizes 2 then 3
// give 3 times the original, not 6.
void CharacterGroundCheck::Init() { _originalColliderOffset = _colliderOffset; }

void CharacterGroundCheck::Update() {
  const engine::Vector2 position = transform()->position();
  const engine::Vector2 offset{_colliderOffset.x, _colliderOffset.y};
  const engine::Vector2 direction = _isInvertGravity ? engine::Vector2::Up() : engine::Vector2::Down();
  const float length = CastLength();
  // One hit is enough, so a character half over an edge still counts as grounded.
  _isOnGround = static_cast<bool>(engine::Physics2D::Raycast(position + offset, direction, length, _groundLayer)) ||
                static_cast<bool>(engine::Physics2D::Raycast(position - offset, direction, length, _groundLayer));
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CharacterGroundCheck)
