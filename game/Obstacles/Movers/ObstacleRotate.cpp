/*
 * Turns the _objectRotate transform to an angle measured from this object's own, then marks the
 * action done from the tween's completion callback. Without _objectRotate a trigger does nothing,
 * and a sequencer waiting on the done flag keeps waiting.
 */
#include "game/Obstacles/Movers/ObstacleRotate.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/Managers/EventManager.h"
#include "game/Obstacles/Movers/TrapHighlight.h"

namespace Scarrow {

void ObstacleRotate::DescribeFields(engine::FieldList<ObstacleRotate>& fields) {
  fields.Inherit<Obstacle>()
      .Field("_objectRotate", &ObstacleRotate::_objectRotate)
      .Field("_directionRotate", &ObstacleRotate::_directionRotate)
      .Field("_angle", &ObstacleRotate::_angle)
      .Field("_timeRotate", &ObstacleRotate::_timeRotate)
      .Field("_originalSortingOrder", &ObstacleRotate::_originalSortingOrder);
}

void ObstacleRotate::Start() {
  engine::SpriteRenderer* renderer = _sprRenderer.Get();
  // Without a sprite there is nothing to highlight, so no ShowTraps listener is added; Leave then
  // has nothing to remove.
  if (renderer == nullptr) return;
  renderer->SetColor(_color);
  _originalSortingOrder = renderer->sortingOrder();
  OnShowTraps();
  _showTraps.Follow(this, &ObstacleRotate::OnShowTraps);
}

void ObstacleRotate::OnDestroy() { _showTraps.Leave(); }

void ObstacleRotate::HandlePlayerTriggerPoint() {
  engine::Transform* objectRotate = _objectRotate.Get();
  if (objectRotate == nullptr) return;
  // The base is this object's local angle, not that of _objectRotate. At z 30 an _angle of 90
  // gives 120 for Left and -60 for Right; None leaves 30.
  engine::Vector3 target = transform()->localEulerAngles();
  if (_directionRotate == ObstacleRotateDirection::Left) target.z += static_cast<float>(_angle);
  if (_directionRotate == ObstacleRotateDirection::Right) target.z -= static_cast<float>(_angle);
  // The turned object may outlive this rotator.
  engine::Ref<ObstacleRotate> self(this);
  engine::DOLocalRotate(objectRotate, target, _timeRotate, engine::RotateMode::Fast).OnComplete([self] {
    if (ObstacleRotate* rotator = self.Get()) rotator->SetIsActionDone(true);
  });
}

void ObstacleRotate::OnShowTraps() { TrapHighlight::Apply(_sprRenderer.Get(), _originalSortingOrder, _color); }

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::ObstacleRotate)
