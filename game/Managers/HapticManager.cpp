/*
 * Passes a vibration request to the engine unless the switch is off, in which case the result is
 * false and no impulse is tried.
 */
#include "game/Managers/HapticManager.h"

#include "engine/haptics/Haptics.h"
#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void HapticManager::DescribeFields(engine::FieldList<HapticManager>& fields) {
  fields.Field("_canVibrate", &HapticManager::_canVibrate);
}

bool HapticManager::Vibrate() {
  if (!_canVibrate) return false;
  return engine::Haptics::HeavyImpulse();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::HapticManager)
