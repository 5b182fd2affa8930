#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/PointerEventData.h"

namespace Ossel {

// The press effect of a button: pressed, the button (or one child) shrinks to 0.9 of its
// resting scale in 0.05 s; released, it grows back.
class ButtonAnimAssignee : public engine::Component {
 public:
  enum class AnimType : int32_t { None = 0, ScaleObject = 1, ScaleChild = 2 };

  static constexpr float kPressedScale = 0.9f;
  static constexpr float kPressSeconds = 0.05f;

  void Awake() override;
  // Hooks the press and release to an event trigger on the button (added when missing).
  // The resting scale is the one the button or child has now. Only the first call counts.
  void Setup();

  engine::Transform* ChildTransform() const { return _childTransform.Get(); }
  AnimType animType() const { return _animType; }

  static void PlayShrinkAnim(engine::Transform* target, engine::Vector3 restingScale);
  static void PlayRevertScaleAnim(engine::Transform* target, engine::Vector3 restingScale);
  // The same for the button that took the press.
  static void PlayObjectShrinkAnim(const engine::PointerEventData& data, engine::Vector3 restingScale);
  static void PlayObjectRevertScaleAnim(const engine::PointerEventData& data, engine::Vector3 restingScale);

  static void DescribeFields(engine::FieldList<ButtonAnimAssignee>& f);

 private:
  AnimType _animType = AnimType::ScaleObject;
  engine::Ref<engine::Transform> _childTransform;
  bool _shouldSetupOnAwake = false;
  bool setUp_ = false;
};

}  // namespace Ossel

namespace engine {
template <>
struct EnumNames<Ossel::ButtonAnimAssignee::AnimType> {
  using AnimType = Ossel::ButtonAnimAssignee::AnimType;
  static constexpr std::array<std::pair<AnimType, std::string_view>, 3> values{
      {{AnimType::None, "None"}, {AnimType::ScaleObject, "ScaleObject"}, {AnimType::ScaleChild, "ScaleChild"}}};
};
}  // namespace engine
