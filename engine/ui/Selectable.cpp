/*
 * Stores only whether it is pressed and derives the state from that and IsInteractable each time
 * it is asked. Pointer events and SetInteractable change the flags, then UpdateLook passes the
 * matching tint or sprite to the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::DescribeFields(FieldList<Selectable>& f) {
  f.Field("interactable", &Selectable::interactable_)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Field("transition", &Selectable::transition)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Field("colorMultiplier", &Selectable::colorMultiplier)
      .Field("pressedSprite", &Selectable::pressedSprite)
      .Field("disabledSprite", &Selectable::disabledSprite);
}

void Selectable::Awake() {
  // Fills in only a missing target, so one set through the fields is kept.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Dropping the press means that switching back on shows the normal look, even if the pointer is
  // still held down.
  if (!value) pressed_ = false;
  UpdateLook();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::StateOf(gameObject()).interactable; }

Selectable::State Selectable::currentState() const {
  // Disabled outranks Pressed, so a canvas group that turns interaction off hides a press still in
  // progress.
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateLook();
}

// Unlike OnPointerDown this does not check IsInteractable: a press must end even if the control
// was disabled while held.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateLook();
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic_.Get()) {
    // Undoes both kinds of transition whatever the current one is, because `transition` is public
    // and may have changed since the look was applied.
    g->SetCrossFadeColor(Color::White());
    if (auto* image = dynamic_cast<Image*>(g)) image->SetOverrideSprite(nullptr);
  }
}

void Selectable::UpdateLook() {
  Graphic* g = targetGraphic_.Get();
  if (g == nullptr) return;
  const State state = currentState();
  if (transition == Transition::ColorTint) {
    const Color c = state == State::Disabled ? disabledColor : state == State::Pressed ? pressedColor : normalColor;
    // The multiplier scales alpha too, and nothing is clamped here: 0.5 with a multiplier of 2
    // passes 1.
    g->SetCrossFadeColor({c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier});
  } else if (transition == Transition::SpriteSwap) {
    // A target that is not an Image has no sprite to swap and is left as it is.
    if (auto* image = dynamic_cast<Image*>(g)) {
      image->SetOverrideSprite(state == State::Disabled  ? disabledSprite
                               : state == State::Pressed ? pressedSprite
                                                         : nullptr);
    }
  }
}

}  // namespace engine
