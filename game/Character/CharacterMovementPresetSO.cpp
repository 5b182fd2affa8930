/*
 * Binds the names of the seven movement settings to the members that hold them and registers the
 * class as a data asset; the values get no range check here, and the getters hand them out as they
 * stand.
 */
#include "game/Character/CharacterMovementPresetSO.h"

namespace Scarrow {

void CharacterMovementPresetSO::DescribeFields(engine::FieldList<CharacterMovementPresetSO>& f) {
  f.Field("_maxSpeed", &CharacterMovementPresetSO::_maxSpeed)
      .Field("_useAcceleration", &CharacterMovementPresetSO::_useAcceleration)
      .Field("_maxAcceleration", &CharacterMovementPresetSO::_maxAcceleration)
      .Field("_maxDeceleration", &CharacterMovementPresetSO::_maxDeceleration)
      .Field("_maxTurnSpeed", &CharacterMovementPresetSO::_maxTurnSpeed)
      .Field("_jumpHeight", &CharacterMovementPresetSO::_jumpHeight)
      .Field("_gravity", &CharacterMovementPresetSO::_gravity);
}

}  // namespace Scarrow

GRINDLEBY_DATA_ASSET(Scarrow::CharacterMovementPresetSO)
