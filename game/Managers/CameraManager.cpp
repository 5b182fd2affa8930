/*
 * Shakes the camera by raising the gains of its noise component and counting a timer down to still
 * it again. The noise is looked up once on waking; without it, SetGains returns early and a shake
 * shows nothing.
 */
#include "game/Managers/CameraManager.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace Scarrow {

void CameraManager::DescribeFields(engine::FieldList<CameraManager>& fields) {
  fields.Field("_virtualCamera", &CameraManager::_virtualCamera);
}

void CameraManager::OnAwake() {
  if (!_virtualCamera) {
    engine::Log::Error("[CameraManager] No camera is set on " + gameObject()->name() + "; shakes do nothing");
    return;
  }
  _noise = _virtualCamera->GetComponent<engine::CameraNoise>();
  if (!_noise) engine::Log::Error("[CameraManager] The camera " + _virtualCamera->name() + " has no CameraNoise");
}

void CameraManager::Start() { SetGains(0.0f, 0.0f); }

// With a duration of 0.05 and frames of 0.02 the timer goes 0.03, 0.01, -0.01, so the third frame
// zeroes the gains and later frames return at once.
void CameraManager::Update() {
  if (_shakeTimer <= 0.0f) return;
  _shakeTimer -= engine::Time::deltaTime();
  if (_shakeTimer <= 0.0f) SetGains(0.0f, 0.0f);
}

void CameraManager::BeginShake(float intensity, float frequency, float duration) {
  SetGains(intensity, frequency);
  _shakeTimer = duration;
}

void CameraManager::StopShake() { SetGains(0.0f, 0.0f); }

void CameraManager::SetGains(float amplitude, float frequency) {
  if (!_noise) return;
  _noise->SetAmplitudeGain(amplitude);
  _noise->SetFrequencyGain(frequency);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CameraManager)
