#pragma once

#include "game/Obstacles/ShowTrapsListener.h"

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// What spikes and saws share: a solid contact with the character that passes the guards
// kills it, and the debug menu's show-traps switch draws the trap above the level.
class LethalTrap : public engine::Component {
 public:
  static constexpr int SHOW_TRAPS_SORTING_ORDER = 150;

  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  static void DescribeFields(engine::FieldList<LethalTrap>& fields);

 protected:
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  int32_t _originalSortingOrder = 0;

 private:
  // Sorting order 150 while the show-traps switch is on, the captured order otherwise.
  void OnShowTraps();

  ShowTrapsListener _showTraps;
};

}  // namespace Scarrow
