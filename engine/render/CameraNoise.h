#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"

namespace engine {

// Shakes the Camera on its object with smooth, deterministic noise. The offset is
// `positionAmplitude` (and `rotationAmplitude`) times `amplitudeGain`, varying at `frequency`
// times `frequencyGain`; nothing moves while the amplitude gain is 0, so a shake is a tween
// of the gain up and back down.
class CameraNoise : public Component {
 public:
  float amplitudeGain() const { return amplitudeGain_; }
  void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
  float frequencyGain() const { return frequencyGain_; }
  void SetFrequencyGain(float gain) { frequencyGain_ = gain; }
  Vector2 positionAmplitude() const { return positionAmplitude_; }
  void SetPositionAmplitude(Vector2 amplitude) { positionAmplitude_ = amplitude; }
  float rotationAmplitude() const { return rotationAmplitude_; }
  void SetRotationAmplitude(float degrees) { rotationAmplitude_ = degrees; }

  // Smooth noise in -1…1 along `x` for channel `seed`; the same inputs always give the same value.
  static float Noise(float x, uint32_t seed);

  void LateUpdate() override;
  void OnDisable() override;

  static void DescribeFields(FieldList<CameraNoise>& fields);

 private:
  float amplitudeGain_ = 0.0f;
  float frequencyGain_ = 1.0f;
  Vector2 positionAmplitude_{0.25f, 0.25f};  // world units at gain 1
  float rotationAmplitude_ = 0.0f;          // degrees at gain 1
  float frequency_ = 8.0f;                  // noise cycles per second at gain 1
  int seed_ = 0;
  double phase_ = 0.0;
};

}  // namespace engine
