/*
 * Reacts to a trigger point by tweening the scale of a separate visual transform, in one of two
 * modes picked by a flag. Set-up has to run before the trigger fires, because the snap back uses
 * the size captured there.
 */
#include "game/Obstacles/Traps/SawScale.h"

#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

void SawScale::DescribeFields(engine::FieldList<SawScale>& fields) {
  fields.Inherit<Scarrow::ObstacleMove>()
      .Field("_isMoveScale", &SawScale::_isMoveScale)
      .Field("_scaleTo", &SawScale::_scaleTo)
      .Field("_duration", &SawScale::_duration)
      .Field("_sawVisual", &SawScale::_sawVisual)
      .Field("_scaleInit", &SawScale::_scaleInit);
}

void SawScale::InitObstacle() {
  ObstacleMove::InitObstacle();
  // With no visual linked, _scaleInit keeps the value it was given in the level.
  if (const engine::Transform* visual = _sawVisual.Get()) {
    _scaleInit = {visual->localScale().x, visual->localScale().y};
  }
}

void SawScale::HandlePlayerTriggerPoint() {
  engine::Transform* visual = _sawVisual.Get();
  if (_isMoveScale) {
    ObstacleMove::HandlePlayerTriggerPoint();
    if (visual != nullptr) engine::DOScale(visual, engine::Vector3{_scaleTo, _scaleTo, _scaleTo}, _duration);
    return;
  }
  if (visual == nullptr) return;
  // Only x and y were captured, so z is 0 here. With a captured size of (1, 1) and _scaleTo 2, the
  // visual grows to (2, 2, 0), then jumps to (1, 1, 0).
  const engine::Vector3 back{_scaleInit.x, _scaleInit.y, 0.0f};
  // The callback holds a Ref and a copied vector instead of this, so it does not depend on the saw
  // still existing.
  engine::Ref<engine::Transform> target = visual;
  engine::DOScale(visual, engine::Vector3{_scaleTo, _scaleTo, 0.0f}, _duration).OnComplete([target, back] {
    if (engine::Transform* t = target.Get()) t->SetLocalScale(back);
  });
}

void SawScale::OnDestroy() {
  // The tween targets the visual, not this component, so it has to be ended explicitly.
  if (engine::Transform* visual = _sawVisual.Get()) {
    if (auto* tweens = gameObject()->scene()->GetSystem<engine::TweenManager>()) tweens->Kill(visual);
  }
  ObstacleMove::OnDestroy();
}

GRINDLEBY_COMPONENT(SawScale)
