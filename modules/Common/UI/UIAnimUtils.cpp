/*
 * Starts tweens on popups, images and rects, and adds stateless helpers for opacity, button setup,
 * time text and easing curves. A tween belongs to the object it was started on, so a popup has two
 * independent sets: scale on its transform and opacity on its canvas group. Callbacks are moved
 * into the tween whose end they report, except in the instant hide, which runs its callback before
 * returning. A null target ends an animation call early, and its callbacks are then not run.
 */
#include "modules/Common/UI/UIAnimUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/GraphicTweens.h"
#include "engine/tween/RectTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "modules/Common/UI/ButtonAnimAssignee.h"
#include "modules/Common/Global.h"

namespace Ossel {
namespace {

// Kills by target, so it reaches the tweens of this very object: stopping a transform does not
// stop a fade on its canvas group. Without a current tween manager the call does nothing.
void StopTweens(const engine::Object* target) {
  if (target == nullptr) return;
  if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->Kill(target);
}

engine::CanvasGroup* GetOrAddGroup(engine::Transform* transform) {
  engine::GameObject* object = transform->gameObject();
  engine::CanvasGroup* group = object->GetComponent<engine::CanvasGroup>();
  return group != nullptr ? group : object->AddComponent<engine::CanvasGroup>();
}

void Call(const UIAnimUtils::Callback& callback) {
  if (callback) callback();
}

}  // namespace

void UIAnimUtils::PlayShowPopUpAnim(engine::Transform* transform, Callback onFinish) {
  if (transform == nullptr) return;
  // A hide leaves the group at opacity 0 or still fading towards it, so the fade is stopped before
  // the popup is made opaque. A popup without a group gets none here; the hides add it when they
  // need it.
  if (auto* group = transform->gameObject()->GetComponent<engine::CanvasGroup>()) {
    StopTweens(group);
    group->SetAlpha(1.0f);
  }
  StopTweens(transform);
  const engine::Vector3 rest = transform->localScale();
  transform->SetLocalScale(rest * 0.8f);
  const float third = Global::UIConfig::POPUP_TIME / 3.0f;
  // The three tweens are created together on one transform and take turns by delay. If the popup
  // time were 0.3 s, they would start at 0, 0.1 and 0.2 s. The last one carries onFinish.
  engine::DOScale(transform, rest * 1.02f, third).SetEase(engine::Ease::OutQuad);
  engine::DOScale(transform, rest * 0.98f, third).SetDelay(third).SetEase(engine::Ease::InQuad);
  engine::DOScale(transform, rest, third)
      .SetDelay(2.0f * third)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([onFinish = std::move(onFinish)] { Call(onFinish); });
}

void UIAnimUtils::PlayHidePopUpAnimEase(engine::Transform* transform, Callback onFinish) {
  if (transform == nullptr) return;
  engine::CanvasGroup* group = GetOrAddGroup(transform);
  StopTweens(group);
  // Only opacity changes: the object stays active at opacity 0, so deactivating or destroying it
  // is up to the caller.
  engine::DOFade(group, 0.0f, kHidePopupSeconds)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([onFinish = std::move(onFinish)] { Call(onFinish); });
}

void UIAnimUtils::PlayHidePopUpAnim(engine::Transform* transform, Callback onFinish) {
  if (transform == nullptr) return;
  engine::CanvasGroup* group = GetOrAddGroup(transform);
  // A fade still running would write its own opacity over the 0 set next.
  StopTweens(group);
  group->SetAlpha(0.0f);
  Call(onFinish);
}

void UIAnimUtils::PlayPopScaleAnim(engine::Transform* transform, engine::Vector3 start, float intensity, float duration,
                                   Callback onReachedHighest, Callback onFinish) {
  if (transform == nullptr) return;
  StopTweens(transform);
  transform->SetLocalScale(start);
  const float half = duration / 2.0f;
  // With start 1, intensity 1.2 and duration 0.4, the scale reaches 1.2 at 0.2 s and is back at 1
  // at 0.4 s. The second tween is delayed by half so that the two do not drive the scale together.
  engine::DOScale(transform, start * intensity, half)
      .SetEase(engine::Ease::InCubic)
      .OnComplete([onReachedHighest = std::move(onReachedHighest)] { Call(onReachedHighest); });
  engine::DOScale(transform, start, half)
      .SetDelay(half)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([onFinish = std::move(onFinish)] { Call(onFinish); });
}

void UIAnimUtils::PlayFadeAnim(engine::Image* image, float start, float finish, float duration, engine::Ease ease,
                               Callback onFinish) {
  if (image == nullptr) return;
  StopTweens(image);
  SetAlpha(image, start);
  engine::DOFade(image, finish, duration).SetEase(ease).OnComplete([onFinish = std::move(onFinish)] { Call(onFinish); });
}

void UIAnimUtils::PlaySizeDeltaXAnim(engine::RectTransform* rectTransform, float start, float finish, float duration,
                                     engine::Ease ease, Callback onFinish) {
  if (rectTransform == nullptr) return;
  StopTweens(rectTransform);
  // The current height goes into both the start and the target size, so the tween moves the width
  // alone.
  const float height = rectTransform->sizeDelta().y;
  rectTransform->SetSizeDelta({start, height});
  engine::DOSizeDelta(rectTransform, engine::Vector2{finish, height}, duration)
      .SetEase(ease)
      .OnComplete([onFinish = std::move(onFinish)] { Call(onFinish); });
}

void UIAnimUtils::SetAlpha(engine::Graphic* image, float alpha) {
  if (image == nullptr) return;
  image->SetColor(image->color().WithAlpha(alpha));
}

void UIAnimUtils::AssignAnimForChildButtons(engine::Transform* rootTransform) {
  for (engine::Button* button : GetAllNestedChildComponents<engine::Button>(rootTransform)) {
    engine::GameObject* object = button->gameObject();
    // Skipping buttons that already have the component makes repeated calls on the same screen
    // harmless.
    if (object->GetComponent<ButtonAnimAssignee>() != nullptr) continue;
    object->AddComponent<ButtonAnimAssignee>()->Setup();
  }
}

std::string UIAnimUtils::TimeSpanToString(std::chrono::milliseconds timeSpan) {
  using namespace std::chrono;
  // Whole seconds, with fractions cut off: 3,725,900 ms gives 3725 s, shown as "1:2:5", and 97,200
  // s gives "1d3h".
  const int64_t total = std::max<int64_t>(0, duration_cast<seconds>(timeSpan).count());
  const int64_t days = total / 86400;
  const int64_t hours = total / 3600 % 24;
  const int64_t minutes = total / 60 % 60;
  const int64_t secs = total % 60;
  if (days > 0) return std::to_string(days) + "d" + std::to_string(hours) + "h";
  if (hours > 0) return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secs);
  return std::to_string(minutes) + ":" + std::to_string(secs);
}

float UIAnimUtils::EaseInCubic(float start, float end, float value) { return (end - start) * value * value * value + start; }

// The value is not clamped. At 1 the result is end; at 0 it is start plus 1/1024 of the range,
// since 2^-10 is not quite zero.
float UIAnimUtils::EaseInExpo(float start, float end, float value) {
  return (end - start) * std::pow(2.0f, 10.0f * (value - 1.0f)) + start;
}

float UIAnimUtils::EaseReverseQuad(float x) { return 4.0f * (x - x * x); }

}  // namespace Ossel
