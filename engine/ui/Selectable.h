#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the controls: an interactable flag (combined with the canvas groups above) and the
// look of its target graphic while normal, pressed or disabled: a colour tint or a sprite swap.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler, public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class State { Normal, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  State currentState() const;

  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect() override {}
  void OnDeselect() override {}

  void Awake() override;
  void OnEnable() override { UpdateLook(); }
  void OnDisable() override;
  void LateUpdate() override { UpdateLook(); }

  static void DescribeFields(FieldList<Selectable>& f);

 protected:
  void UpdateLook();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> targetGraphic_;
};

template <>
struct EnumNames<Selectable::Transition> {
  static constexpr std::array<std::pair<Selectable::Transition, std::string_view>, 3> values{
      {{Selectable::Transition::None, "None"},
       {Selectable::Transition::ColorTint, "ColorTint"},
       {Selectable::Transition::SpriteSwap, "SpriteSwap"}}};
};

}  // namespace engine
