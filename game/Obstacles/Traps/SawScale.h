#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Movers/ObstacleMove.h"

// A saw that grows when its trigger point fires: moving as a straight mover while it grows,
// or growing where it is and then snapping back to its own size. Levels name it without
// the gameplay namespace, so it is declared outside it.
class SawScale : public Scarrow::ObstacleMove {
 public:
  static constexpr float DEFAULT_DURATION = 5.0f;  // seconds

  // The straight mover's set-up, then the visual's own size captured.
  void InitObstacle() override;
  void HandlePlayerTriggerPoint() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<SawScale>& fields);

 private:
  bool _isMoveScale = false;
  float _scaleTo = 1.0f;
  float _duration = DEFAULT_DURATION;
  engine::Ref<engine::Transform> _sawVisual;
  engine::Vector2 _scaleInit;
};
