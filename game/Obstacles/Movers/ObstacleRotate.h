#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Movers/ObstacleRotateDirection.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/ShowTrapsListener.h"

namespace Scarrow {

// A rotator: when triggered it turns `_objectRotate` by `_angle` degrees from this object's own
// angle, the short way round, and reports done when the turn ends.
class ObstacleRotate : public Obstacle {
 public:
  static void DescribeFields(engine::FieldList<ObstacleRotate>& fields);

  void HandlePlayerTriggerPoint() override;
  // Applies the debug menu's show-traps switch to the sprite.
  void OnShowTraps();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Transform> _objectRotate;
  ObstacleRotateDirection _directionRotate = ObstacleRotateDirection::None;
  int32_t _angle = 0;
  float _timeRotate = 0.5f;
  int32_t _originalSortingOrder = 0;

  ShowTrapsListener _showTraps;
};

}  // namespace Scarrow
