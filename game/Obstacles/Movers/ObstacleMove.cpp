/*
 * Slides an object along a straight line in fixed physics steps once a trigger point has fired.
 * Start fixes the start and target, a trigger only raises a flag, and FixedUpdate then counts the
 * delay and moves. Progress is the straight-line distance from _positionInit, so turning round
 * means moving _positionInit and flipping the sign of _speed.
 */
#include "game/Obstacles/Movers/ObstacleMove.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/Managers/EventManager.h"
#include "game/Obstacles/Movers/TrapHighlight.h"

namespace Scarrow {

void ObstacleMove::DescribeFields(engine::FieldList<ObstacleMove>& fields) {
  fields.Inherit<Obstacle>()
      .Field("_type", &ObstacleMove::_type)
      .Field("_direction", &ObstacleMove::_direction)
      .Field("_speed", &ObstacleMove::_speed)
      .Field("_distance", &ObstacleMove::_distance)
      .Field("_timeDelayMove", &ObstacleMove::_timeDelayMove)
      .Field("_isMoveBack", &ObstacleMove::_isMoveBack)
      .Field("_isLoopMove", &ObstacleMove::_isLoopMove)
      .Field("_vectorMove", &ObstacleMove::_vectorMove)
      .Field("_positionInit", &ObstacleMove::_positionInit)
      .Field("_originalSortingOrder", &ObstacleMove::_originalSortingOrder)
      .Field("_timeCount", &ObstacleMove::_timeCount)
      .Field("_isTriggerMove", &ObstacleMove::_isTriggerMove)
      .Field("_targetPos", &ObstacleMove::_targetPos);
}

void ObstacleMove::Start() {
  if (engine::SpriteRenderer* renderer = _sprRenderer.Get()) {
    renderer->SetColor(_color);
    // Read before OnShowTraps, which may replace the order with the highlight's.
    _originalSortingOrder = renderer->sortingOrder();
    OnShowTraps();
    _showTraps.Follow(this, &ObstacleMove::OnShowTraps);
  }
  InitObstacle();
}

// The ShowTraps callback holds a bare pointer to this object, so it must be removed before the
// object goes.
void ObstacleMove::OnDestroy() { _showTraps.Leave(); }

void ObstacleMove::InitObstacle() {
  _vectorMove = DirectionVector(_direction);
  _positionInit = CurrentPosition();
  // The move runs in the object's own axes, so its end does too (a turned spike ends where it points).
  _targetPos = _isMoveBack ? _positionInit : _positionInit + InOwnAxes(_vectorMove) * _distance;
}

void ObstacleMove::HandlePlayerTriggerPoint() { _isTriggerMove = true; }

void ObstacleMove::FixedUpdate() { HandleObstacleMove(); }

void ObstacleMove::HandleObstacleMove() {
  if (!_isTriggerMove) return;
  // With a delay of 0.5 and steps of 0.25, two steps only count and the third moves. _timeCount is
  // not reset here, so the delay is served once.
  if (_timeCount < _timeDelayMove) {
    _timeCount += engine::Time::fixedDeltaTime();
    return;
  }
  if (engine::Vector2::Distance(_positionInit, CurrentPosition()) < _distance) {
    TranslateInOwnAxes(_vectorMove * (_speed * engine::Time::fixedDeltaTime()));
  }
  // A leg is over, usually overshot by part of a step.
  if (engine::Vector2::Distance(_positionInit, CurrentPosition()) >= _distance) {
    if (_isMoveBack || _isLoopMove) {
      // At speed 3 with steps of 0.1, a leg of 1 ends at 1.2, and the next leg is measured from
      // there. With _isMoveBack cleared, the next end stops the move unless it loops.
      _speed = -_speed;
      _positionInit = CurrentPosition();
      _isMoveBack = false;
    } else {
      // Snapping removes the overshoot, so a one-way move at 1.2 goes back to 1.
      transform()->SetPosition({_targetPos.x, _targetPos.y, 0.0f});
      _isTriggerMove = false;
      _speed = 0.0f;
      SetIsActionDone(true);
    }
  }
}

void ObstacleMove::OnShowTraps() { TrapHighlight::Apply(_sprRenderer.Get(), _originalSortingOrder, _color); }

engine::Vector2 ObstacleMove::CurrentPosition() const {
  const engine::Vector3 p = transform()->position();
  return {p.x, p.y};
}

// Rotates by the z angle: at 90 degrees (1, 0) becomes (0, 1).
engine::Vector2 ObstacleMove::InOwnAxes(engine::Vector2 v) const {
  const float radians = transform()->eulerAngles().z * engine::Mathf::Deg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

void ObstacleMove::TranslateInOwnAxes(engine::Vector2 step) {
  const engine::Vector2 world = InOwnAxes(step);
  const engine::Vector3 p = transform()->position();
  transform()->SetPosition({p.x + world.x, p.y + world.y, p.z});
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::ObstacleMove)
