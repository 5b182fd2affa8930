#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

namespace Ossel {

// The screens' shared animations and small helpers. Each animation first stops the tweens
// already running on what it animates; `onFinish` may be empty.
class UIAnimUtils {
 public:
  using Callback = std::function<void()>;

  // The popup pop-in: opacity 1 at once, scale from 0.8 of its resting size up to 1.02, down
  // to 0.98 and back to rest, a third of the popup time each (out-quad, in-quad, out-quad).
  static void PlayShowPopUpAnim(engine::Transform* transform, Callback onFinish);
  // Fades the popup's canvas group to 0 over 0.25 s (in-quad), then `onFinish`.
  static void PlayHidePopUpAnimEase(engine::Transform* transform, Callback onFinish);
  // Opacity 0 and `onFinish` at once.
  static void PlayHidePopUpAnim(engine::Transform* transform, Callback onFinish);
  // From `start` up to `start` × `intensity` in half of `duration` (in-cubic, then
  // `onReachedHighest`) and back in the other half (out-cubic, then `onFinish`).
  static void PlayPopScaleAnim(engine::Transform* transform, engine::Vector3 start, float intensity, float duration,
                               Callback onReachedHighest, Callback onFinish);
  // Opacity `start`, then eased to `finish` over `duration`.
  static void PlayFadeAnim(engine::Image* image, float start, float finish, float duration, engine::Ease ease,
                           Callback onFinish);
  // Width `start`, then eased to `finish` over `duration`, the height as it is.
  static void PlaySizeDeltaXAnim(engine::RectTransform* rectTransform, float start, float finish, float duration,
                                 engine::Ease ease, Callback onFinish);
  // Keeps the colour, sets its opacity.
  static void SetAlpha(engine::Graphic* image, float alpha);

  // Gives every button below `rootTransform` that has none a press effect, set up at once.
  static void AssignAnimForChildButtons(engine::Transform* rootTransform);

  // Each T below `rootTransform` (the root's own included) once, in the order of a walk
  // that looks at each object's direct children before descending, the newest pushed object
  // first; at most 200 objects with children are looked into.
  template <class T>
  static std::vector<T*> GetAllNestedChildComponents(engine::Transform* rootTransform) {
    std::vector<T*> found;
    if (rootTransform == nullptr) return found;
    std::vector<engine::Transform*> stack;
    engine::Transform* container = rootTransform;
    for (int visited = 0; container != nullptr && visited < kMaxContainersSearched; ++visited) {
      for (engine::Transform* child : container->children()) {
        if (child->childCount() > 0) stack.push_back(child);
        if (T* component = child->gameObject()->GetComponent<T>()) found.push_back(component);
      }
      // A container below the root was collected when its parent was looked into.
      if (container == rootTransform) {
        if (T* own = container->gameObject()->GetComponent<T>()) found.push_back(own);
      }
      container = nullptr;
      if (!stack.empty()) {
        container = stack.back();
        stack.pop_back();
      }
    }
    return found;
  }

  // "1d3h" with days, else "h:m:s" with hours, else "m:s"; no leading zeros. A span below
  // zero reads as zero.
  static std::string TimeSpanToString(std::chrono::milliseconds timeSpan);

  // (end − start) · value³ + start.
  static float EaseInCubic(float start, float end, float value);
  // (end − start) · 2^(10 (value − 1)) + start.
  static float EaseInExpo(float start, float end, float value);
  // 4 (x − x²): 0 at both ends, 1 at 0.5.
  static float EaseReverseQuad(float x);

  static constexpr int kMaxContainersSearched = 200;
  static constexpr float kHidePopupSeconds = 0.25f;
};

}  // namespace Ossel
