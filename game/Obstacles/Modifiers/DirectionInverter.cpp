/*
 * Passes a fixed control setting to a character that enters the trigger, with a short camera
 * shake, and then destroys its own object.
 */
#include "game/Obstacles/Modifiers/DirectionInverter.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/CameraManager.h"
#include "game/Obstacles/Modifiers/TouchingCharacter.h"

namespace Scarrow {

void DirectionInverter::DescribeFields(engine::FieldList<DirectionInverter>& f) {
  f.Field("_isInvertedControl", &DirectionInverter::_isInvertedControl);
}

void DirectionInverter::OnTriggerEnter2D(engine::Collider2D* other) {
  Character* character = TouchingCharacter(other->gameObject());
  if (character == nullptr) return;
  if (CameraManager* camera = CameraManager::Instance()) camera->BeginShake(SHAKE_INTENSITY, SHAKE_FREQUENCY, SHAKE_DURATION);
  // The setting is passed as a value, not flipped here, so two inverters with the same field ask
  // for the same controls.
  character->ChangeInvertControlDirectionStatus(_isInvertedControl);
  engine::Destroy(gameObject());
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::DirectionInverter)
