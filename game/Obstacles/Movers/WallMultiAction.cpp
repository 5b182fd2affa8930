/*
 * Builds one tween sequence from the list of steps when triggered and leaves the playing to the
 * tween engine. The loop only queues the steps, so HandlePlayerTriggerPoint does not wait for the
 * wall, and nothing here sets the done flag.
 */
#include "game/Obstacles/Movers/WallMultiAction.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/Managers/EventManager.h"
#include "game/Obstacles/Movers/TrapHighlight.h"

namespace Scarrow {

void WallMultiAction::DescribeFields(engine::FieldList<WallMultiAction>& fields) {
  fields.Inherit<Obstacle>()
      .Field("_listProbs", &WallMultiAction::_listProbs)
      .Field("_originalSortingOrder", &WallMultiAction::_originalSortingOrder);
}

void WallMultiAction::Start() {
  engine::SpriteRenderer* renderer = _sprRenderer.Get();
  if (renderer == nullptr) return;
  renderer->SetColor(_color);
  // Must come before OnShowTraps, which may overwrite the sorting order.
  _originalSortingOrder = renderer->sortingOrder();
  OnShowTraps();
  _showTraps.Follow(this, &WallMultiAction::OnShowTraps);
}

void WallMultiAction::OnDestroy() { _showTraps.Leave(); }

void WallMultiAction::HandlePlayerTriggerPoint() {
  engine::Sequence script = engine::Tween::CreateSequence().SetTarget(transform());
  for (const ObstacleProb& prob : _listProbs) {
    if (prob.action == WallAction::Move) {
      // Append puts each step after the last: two steps of 0.5 seconds end at 0.5 and 1.
      script.Append(engine::DOMove(transform(), prob.moveProb.position, prob.moveProb.timeMove));
    } else if (prob.action == WallAction::Rotate) {
      // The angle is a target, not an increment: two steps of 90 leave the wall at 90, not 180.
      const engine::Vector3 angle{0.0f, 0.0f, static_cast<float>(prob.rotateProb.angle)};
      script.Append(engine::DOLocalRotate(transform(), angle, prob.rotateProb.timeRotate, engine::RotateMode::Fast));
    }
  }
}

void WallMultiAction::OnShowTraps() { TrapHighlight::Apply(_sprRenderer.Get(), _originalSortingOrder, _color); }

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::WallMultiAction)
