#pragma once

namespace engine {

// Feedback the player feels: gamepad rumble where a gamepad is connected, otherwise nothing.
class Haptics {
 public:
  static constexpr unsigned kHeavyImpulseMilliseconds = 60;

  // One strong, short impulse on every connected gamepad; true when one rumbled. Silent (no log) without one.
  static bool HeavyImpulse();
};

}  // namespace engine
