/*
 * Gives a character its slide value and movement preset when it lands on the platform, and sets
 * the slide value to zero when it leaves. Awake makes sure a preset has been looked up before
 * contacts use it.
 */
#include "game/Obstacles/Modifiers/SlipperyPlatform.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "game/Obstacles/Modifiers/TouchingCharacter.h"

namespace Scarrow {

void SlipperyPlatform::DescribeFields(engine::FieldList<SlipperyPlatform>& f) {
  f.Field("_slipperyMovementPresetS0", &SlipperyPlatform::_slipperyMovementPresetS0)
      .Field("_slipperyValue", &SlipperyPlatform::_slipperyValue);
}

void SlipperyPlatform::Awake() {
  // A preset set by the level wins; the default is loaded only when the field is empty.
  if (_slipperyMovementPresetS0) return;
  _slipperyMovementPresetS0 = engine::Resources::LoadAsset<CharacterMovementPresetSO>(DEFAULT_PRESET_PATH);
}

void SlipperyPlatform::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Character* character = TouchingCharacter(collision.gameObject);
  if (character == nullptr) return;
  character->SetSlipperyValue(_slipperyValue);
  character->ApplyMovementPreset(_slipperyMovementPresetS0);
}

void SlipperyPlatform::OnCollisionExit2D(const engine::Collision2D& collision) {
  // Zero is the value for ordinary ground, whatever _slipperyValue was.
  if (Character* character = TouchingCharacter(collision.gameObject)) character->SetSlipperyValue(0.0f);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::SlipperyPlatform)
