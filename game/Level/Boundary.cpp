/*
 * Kills the character on touching the area at the screen's edge, or holds it up while god mode is
 * on. Start positions the object, takes over the current god mode and then listens for changes;
 * OnDestroy ends the listening. The collider's trigger flag carries the mode, so the contact
 * handler does not ask for it.
 */
#include "game/Level/Boundary.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/EventManager.h"
#include "game/Obstacles/Traps/TrapDeath.h"

namespace Scarrow {

void Boundary::DescribeFields(engine::FieldList<Boundary>& fields) { fields.Field("_collider", &Boundary::_collider); }

void Boundary::Start() {
  PlaceBelowScreen();
  const CharacterManager* characters = CharacterManager::Instance();
  // Toggles are heard only from the subscription on, so the mode already in force has to be
  // applied by hand.
  OnToggleGodMode(characters != nullptr && characters->IsGodMode());
  if (EventManager* events = EventManager::Instance()) {
    events->ToggleGodMode.Add(this, &Boundary::OnToggleGodMode);
    _isSubscribed = true;
  }
}

void Boundary::OnDestroy() {
  // Without an event manager at Start nothing was added, so there is nothing to remove.
  if (!_isSubscribed) return;
  if (EventManager* events = EventManager::Instance()) events->ToggleGodMode.Remove(this, &Boundary::OnToggleGodMode);
  _isSubscribed = false;
}

void Boundary::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other == nullptr || !TrapDeath::IsLethalContact(other->gameObject(), /*checksGodMode=*/false)) return;
  TrapDeath::PresentDeath(TrapDeath::BOUNDARY_DEATH_VFX_Y_OFFSET);
  TrapDeath::StartDeathSequence(*this, TrapDeath::HideOrder::StateThenHide);
}

void Boundary::OnToggleGodMode(bool isGodMode) {
  if (engine::Collider2D* collider = _collider.Get()) collider->SetIsTrigger(!isGodMode);
}

void Boundary::PlaceBelowScreen() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    engine::Log::Warning("[Boundary] No camera to place " + gameObject()->name() + " by; it stays where it is");
    return;
  }
  const engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr || renderer->sprite() == nullptr) {
    engine::Log::Warning("[Boundary] " + gameObject()->name() + " has no sprite to measure; placed by its centre");
  }
  // Screen points start at the top left, so the top edge is at pixel row 0.
  const float top = camera->ScreenToWorldPoint({camera->pixelSize().x, 0.0f}).y;
  const float halfHeight = renderer != nullptr ? renderer->bounds().height * 0.5f : 0.0f;
  engine::Vector3 position = transform()->position();
  // With the top edge at y 5 and a sprite 2 high, the sum is 5 + 1 = 6. A boundary at y -3 lies
  // below 6 and goes to -6, covering -7 to -5; one at 6 or higher goes to +6.
  position.y = position.y < top + halfHeight ? -(top + halfHeight) : top + halfHeight;
  transform()->SetPosition(position);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Boundary)
