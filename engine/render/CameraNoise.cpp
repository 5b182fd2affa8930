/*
 * Advances a noise phase with frame time, samples three noise channels there and hands the camera
 * a position and rotation offset. Noise blends the slopes of the two lattice points around its
 * input, each slope hashed from point and seed. A zero amplitude gain and disabling both write a
 * zero offset, so the last shake does not stay on the camera.
 */
#include "engine/render/CameraNoise.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

uint32_t Hash(int32_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ (seed * 0x85EBCA77u + 0x27D4EB2Fu);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// A gradient in -1…1 at lattice point i.
float Gradient(int32_t i, uint32_t seed) { return static_cast<float>(Hash(i, seed) & 0xFFFFu) / 32767.5f - 1.0f; }

}  // namespace

float CameraNoise::Noise(float x, uint32_t seed) {
  // floor, unlike a plain cast, keeps f in 0…1 for negative x: -0.25 gives cell -1 and f 0.75.
  const float cell = std::floor(x);
  const auto i = static_cast<int32_t>(cell);
  const float f = x - cell;
  // Halfway (f = 0.5) the fade is 0.5, so slopes 1 and -1 give a = b = 0.5 and a result of 1.
  const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  const float a = Gradient(i, seed) * f;
  const float b = Gradient(i + 1, seed) * (f - 1.0f);
  // Gradient noise in 1D peaks at ±0.5; scale it to ±1.
  return 2.0f * (a + (b - a) * fade);
}

void CameraNoise::LateUpdate() {
  Camera* camera = GetComponent<Camera>();
  if (camera == nullptr) return;
  // Summing steps, instead of scaling total time, avoids a jump in the noise when the frequency
  // gain changes.
  phase_ += static_cast<double>(Time::deltaTime()) * frequency_ * frequencyGain_;
  if (amplitudeGain_ == 0.0f) {
    camera->SetShakeOffset({}, 0.0f);
    return;
  }
  const auto x = static_cast<float>(phase_);
  // Three channels per seed: seed 0 uses 0 to 2, seed 1 uses 3 to 5.
  const auto seed = static_cast<uint32_t>(seed_) * 3u;
  const Vector2 offset{positionAmplitude_.x * amplitudeGain_ * Noise(x, seed),
                       positionAmplitude_.y * amplitudeGain_ * Noise(x, seed + 1u)};
  camera->SetShakeOffset(offset, rotationAmplitude_ * amplitudeGain_ * Noise(x, seed + 2u));
}

void CameraNoise::OnDisable() {
  if (Camera* camera = GetComponent<Camera>()) camera->SetShakeOffset({}, 0.0f);
}

void CameraNoise::DescribeFields(FieldList<CameraNoise>& fields) {
  fields.Field("amplitudeGain", &CameraNoise::amplitudeGain_)
      .Field("frequencyGain", &CameraNoise::frequencyGain_)
      .Field("positionAmplitude", &CameraNoise::positionAmplitude_)
      .Field("rotationAmplitude", &CameraNoise::rotationAmplitude_)
      .Field("frequency", &CameraNoise::frequency_)
      .Field("seed", &CameraNoise::seed_);
}

}  // namespace engine

GRINDLEBY_COMPONENT(engine::CameraNoise)
