#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// Shakes the scene's camera: a constant shake for a given time, then still again.
class CameraManager : public CustomUtils::SingletonMono<CameraManager> {
 public:
  // Amplitude and frequency gains of the camera's noise for `duration` seconds.
  void BeginShake(float intensity, float frequency, float duration);
  void StopShake();
  float ShakeTimer() const { return _shakeTimer; }

  void Start() override;
  void Update() override;

  static void DescribeFields(engine::FieldList<CameraManager>& fields);

 protected:
  void OnAwake() override;

 private:
  void SetGains(float amplitude, float frequency);

  engine::Ref<engine::Camera> _virtualCamera;
  engine::Ref<engine::CameraNoise> _noise;
  float _shakeTimer = 0.0f;
};

}  // namespace Scarrow
