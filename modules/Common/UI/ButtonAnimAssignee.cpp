/*
 * Gives a button its press effect: Setup hooks pointer down and up on an event trigger, and the
 * callbacks tween a transform to the shrunk or the resting scale. The resting scale is captured by
 * value when Setup runs, so interrupted or repeated presses still return to the same size.
 * Depending on the type, the target is a fixed child or the object the press data leads to.
 */
#include "modules/Common/UI/ButtonAnimAssignee.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

namespace Ossel {
namespace {

void ScaleTo(engine::Transform* target, engine::Vector3 scale) {
  if (target == nullptr) return;
  // The target's earlier tween is ended first, so a quick release takes over from an unfinished
  // shrink instead of both writing the scale.
  if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->Kill(target);
  engine::DOScale(target, scale, ButtonAnimAssignee::kPressSeconds);
}

// The button that took the press. Pointer data names it; the selected object is only a
// fallback, since with two fingers down it may be another button.
engine::Transform* PressedTransform(const engine::PointerEventData& data) {
  engine::GameObject* pressed = data.pointerPress.Get();
  if (pressed == nullptr) {
    if (engine::EventSystem* events = engine::EventSystem::current()) pressed = events->currentSelectedGameObject();
  }
  return pressed != nullptr ? pressed->transform() : nullptr;
}

}  // namespace

void ButtonAnimAssignee::DescribeFields(engine::FieldList<ButtonAnimAssignee>& f) {
  f.Field("_animType", &ButtonAnimAssignee::_animType)
      .Field("_childTransform", &ButtonAnimAssignee::_childTransform)
      .Field("_shouldSetupOnAwake", &ButtonAnimAssignee::_shouldSetupOnAwake);
}

void ButtonAnimAssignee::Awake() {
  // With the flag off, nothing is hooked until other code calls Setup.
  if (_shouldSetupOnAwake) Setup();
}

void ButtonAnimAssignee::Setup() {
  // A second run would add the callbacks twice and could capture a half-shrunk scale as the
  // resting one.
  if (setUp_) return;
  // Set before the work, so a ScaleChild without a child also counts as set up and a later call
  // does not try again.
  setUp_ = true;
  engine::GameObject* object = gameObject();
  auto* trigger = object->GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = object->AddComponent<engine::EventTrigger>();

  switch (_animType) {
    case AnimType::ScaleChild: {
      engine::Transform* child = _childTransform.Get();
      if (child == nullptr) return;
      const engine::Vector3 rest = child->localScale();
      // The child is looked up through the Ref at each event, and ScaleTo ignores a null result.
      engine::Ref<engine::Transform> ref(child);
      trigger->On(engine::EventTriggerType::PointerDown).Add([ref, rest](engine::PointerEventData&) {
        PlayShrinkAnim(ref.Get(), rest);
      });
      trigger->On(engine::EventTriggerType::PointerUp).Add([ref, rest](engine::PointerEventData&) {
        PlayRevertScaleAnim(ref.Get(), rest);
      });
      break;
    }
    case AnimType::ScaleObject: {
      // The scale comes from this object, but the target is found anew from each event's data.
      const engine::Vector3 rest = transform()->localScale();
      trigger->On(engine::EventTriggerType::PointerDown).Add([rest](engine::PointerEventData& data) {
        PlayObjectShrinkAnim(data, rest);
      });
      trigger->On(engine::EventTriggerType::PointerUp).Add([rest](engine::PointerEventData& data) {
        PlayObjectRevertScaleAnim(data, rest);
      });
      break;
    }
    case AnimType::None:
      // No callback is added for None, so presses leave the scale alone.
      trigger->On(engine::EventTriggerType::PointerDown);
      trigger->On(engine::EventTriggerType::PointerUp);
      break;
  }
}

void ButtonAnimAssignee::PlayShrinkAnim(engine::Transform* target, engine::Vector3 restingScale) {
  // The factor multiplies the captured scale: a resting 1 shrinks to 0.9, a resting 2 to 1.8.
  ScaleTo(target, restingScale * kPressedScale);
}

void ButtonAnimAssignee::PlayRevertScaleAnim(engine::Transform* target, engine::Vector3 restingScale) {
  ScaleTo(target, restingScale);
}

void ButtonAnimAssignee::PlayObjectShrinkAnim(const engine::PointerEventData& data, engine::Vector3 restingScale) {
  ScaleTo(PressedTransform(data), restingScale * kPressedScale);
}

void ButtonAnimAssignee::PlayObjectRevertScaleAnim(const engine::PointerEventData& data, engine::Vector3 restingScale) {
  ScaleTo(PressedTransform(data), restingScale);
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::ButtonAnimAssignee)
