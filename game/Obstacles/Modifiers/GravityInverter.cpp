/*
 * Passes a fixed gravity setting to a character that enters the trigger and ignores other objects.
 */
#include "game/Obstacles/Modifiers/GravityInverter.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Obstacles/Modifiers/TouchingCharacter.h"

namespace Scarrow {

void GravityInverter::DescribeFields(engine::FieldList<GravityInverter>& f) {
  f.Field("_isInvertGravity", &GravityInverter::_isInvertGravity);
}

void GravityInverter::OnTriggerEnter2D(engine::Collider2D* other) {
  // Nothing is flipped here: entering twice asks for the same gravity twice.
  if (Character* character = TouchingCharacter(other->gameObject())) character->SetInvertGravityStatus(_isInvertGravity);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::GravityInverter)
