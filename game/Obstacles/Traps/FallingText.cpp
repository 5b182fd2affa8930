/*
 * Holds a physics body static until the trigger makes it dynamic, then handles its contacts. A
 * contact that TrapDeath accepts shows the death effects, but the death sequence also needs the
 * character below the text.
 */
#include "game/Obstacles/Traps/FallingText.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "game/Obstacles/Traps/Collision2DExtension.h"
#include "game/Obstacles/Traps/TrapDeath.h"

namespace Scarrow {

void FallingText::DescribeFields(engine::FieldList<FallingText>& fields) {
  fields.Inherit<Obstacle>().Field("_body", &FallingText::_body);
}

void FallingText::Start() {
  if (GameplayHud* hud = ModuleLinks::Find<GameplayHud>()) hud->ToggleLevelText(false);
  if (engine::Rigidbody2D* body = _body.Get()) body->SetBodyType(engine::RigidbodyType2D::Static);
}

void FallingText::HandlePlayerTriggerPoint() {
  if (engine::Rigidbody2D* body = _body.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void FallingText::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!TrapDeath::IsLethalContact(collision.gameObject, /*checksGodMode=*/true)) return;
  TrapDeath::PresentDeath(0.0f);
  // The side is seen from the text, so below means the character is under it. The match is near
  // exact: a normal tilted by 1 degree does not start the sequence.
  if (Collision2DExtension::IsCollidedWithSomethingBelow(collision)) {
    TrapDeath::StartDeathSequence(*this, TrapDeath::HideOrder::HideThenState);
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::FallingText)
