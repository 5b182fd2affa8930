/*
 * Sends a full-strength rumble to both motors through Gamepads, skipping the call when none is
 * open.
 */
#include "engine/haptics/Haptics.h"

#include "engine/input/Gamepads.h"

namespace engine {

bool Haptics::HeavyImpulse() {
  if (Gamepads::Count() == 0) return false;
  return Gamepads::Rumble(0xFFFF, 0xFFFF, kHeavyImpulseMilliseconds);
}

}  // namespace engine
