#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Movers/ObstacleMoveDirection.h"
#include "game/Obstacles/Movers/ObstacleType.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/ShowTrapsListener.h"

namespace Scarrow {

// A straight mover: once triggered (and after its delay) it slides `_distance` along its
// direction, in its own axes, at `_speed` units per second each physics step. One way it
// stops exactly on its target; out and back it stops exactly where it began; looping it turns
// at the end of every leg for ever. Growing saws and the invisible walls build on it.
class ObstacleMove : public Obstacle {
 public:
  static void DescribeFields(engine::FieldList<ObstacleMove>& fields);

  // Asks for the move; it starts on a later physics step, after the delay.
  void HandlePlayerTriggerPoint() override;
  // Takes the direction vector, the leg's start and the target from where the object is.
  virtual void InitObstacle();
  // One physics step of the move.
  virtual void HandleObstacleMove();
  // Applies the debug menu's show-traps switch to the sprite.
  virtual void OnShowTraps();

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 protected:
  ObstacleType _type = ObstacleType::None;
  ObstacleMoveDirection _direction = ObstacleMoveDirection::None;
  float _speed = 0.0f;
  float _distance = 0.0f;
  float _timeDelayMove = 0.0f;
  bool _isMoveBack = false;
  bool _isLoopMove = false;
  engine::Vector2 _vectorMove;
  engine::Vector2 _positionInit;
  int32_t _originalSortingOrder = 0;
  float _timeCount = 0.0f;
  bool _isTriggerMove = false;
  engine::Vector2 _targetPos;

 private:
  engine::Vector2 CurrentPosition() const;
  // `v`, given in the object's own axes, in world axes.
  engine::Vector2 InOwnAxes(engine::Vector2 v) const;
  // Moves by `step` given in the object's own axes.
  void TranslateInOwnAxes(engine::Vector2 step);

  ShowTrapsListener _showTraps;
};

}  // namespace Scarrow
