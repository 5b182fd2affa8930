#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"
#include "engine/resources/FieldList.h"
#include "game/Character/CharacterMovementPresetSO.h"

namespace Scarrow {

// A floor the character slides on: while touching it the character moves by the slippery
// preset and keeps sliding at `_slipperyValue` when the input stops; stepping off puts its
// own preset back. A regulated top speed survives both changes.
class SlipperyPlatform : public engine::Component {
 public:
  // The preset used when a level leaves `_slipperyMovementPresetS0` unset.
  static constexpr std::string_view DEFAULT_PRESET_PATH = "Presets/SlipperyMovementPreset";

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  static void DescribeFields(engine::FieldList<SlipperyPlatform>& f);

 private:
  std::shared_ptr<CharacterMovementPresetSO> _slipperyMovementPresetS0;
  float _slipperyValue = 0.0f;  // units per second
};

}  // namespace Scarrow
