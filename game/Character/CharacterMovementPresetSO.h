#pragma once

#include "engine/resources/DataAsset.h"

namespace Scarrow {

// Running and jumping constants, authored as a data asset ("Presets/DuckMovementPreset"); read only.
class CharacterMovementPresetSO : public engine::DataAsset {
 public:
  float MaxSpeed() const { return _maxSpeed; }
  bool UseAcceleration() const { return _useAcceleration; }
  float MaxAcceleration() const { return _maxAcceleration; }
  float MaxDeceleration() const { return _maxDeceleration; }
  float MaxTurnSpeed() const { return _maxTurnSpeed; }
  float JumpHeight() const { return _jumpHeight; }
  float Gravity() const { return _gravity; }

  static void DescribeFields(engine::FieldList<CharacterMovementPresetSO>& f);

 private:
  float _maxSpeed = 10.0f;         // units per second
  bool _useAcceleration = false;   // false: on solid ground the speed is set at once
  float _maxAcceleration = 52.0f;  // units/s², ground, input agrees with the motion
  float _maxDeceleration = 52.0f;  // units/s², ground, no input
  float _maxTurnSpeed = 80.0f;     // units/s², ground, input opposes the motion
  float _jumpHeight = 20.0f;       // upward impulse (mass × velocity)
  float _gravity = 10.0f;          // the body's gravity scale
};

}  // namespace Scarrow
