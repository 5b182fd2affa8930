/*
 * Parents the character to the wall on contact and frees it on leaving, with the body's
 * interpolation off in between. The parent change uses the colliding object, while the body comes
 * from CharacterManager.
 */
#include "game/Obstacles/Movers/WallMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/CharacterManager.h"

namespace Scarrow {
namespace {

// A missing manager, character or body skips the change.
void SetCharacterInterpolation(bool interpolate) {
  CharacterManager* characters = CharacterManager::Instance();
  Character* character = characters ? characters->GetCharacter() : nullptr;
  if (engine::Rigidbody2D* body = character ? character->Body() : nullptr) body->SetInterpolation(interpolate);
}

}  // namespace

void WallMove::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (other == nullptr || other->layer() != Layer::PLAYER) return;
  other->transform()->SetParent(transform());
  SetCharacterInterpolation(false);
}

void WallMove::OnCollisionExit2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  // A character hidden by a death stays where it is; whoever rebuilds the level moves it.
  if (other == nullptr || other->layer() != Layer::PLAYER || !other->activeInHierarchy()) return;
  other->transform()->SetParent(nullptr);
  // Done after unparenting, when local angles are world angles; zeroed while still a child, the
  // character would take the wall's tilt.
  other->transform()->SetLocalEulerAngles(engine::Vector3::Zero());
  SetCharacterInterpolation(true);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::WallMove)
