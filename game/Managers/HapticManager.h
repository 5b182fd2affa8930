#pragma once

#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// One heavy haptic impulse on a death, when the player's vibration switch is on.
class HapticManager : public CustomUtils::SingletonMono<HapticManager> {
 public:
  bool CanVibrate() const { return _canVibrate; }
  // Mirrors the vibration switch; set at start and whenever the setting changes.
  void SetVibrationStatus(bool canVibrate) { _canVibrate = canVibrate; }
  // True when an impulse was given (a switch on and a gamepad that rumbled).
  bool Vibrate();

  static void DescribeFields(engine::FieldList<HapticManager>& fields);

 private:
  bool _canVibrate = true;
};

}  // namespace Scarrow
