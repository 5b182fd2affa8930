/*
 * Keeps one dormant level copy under an inactive holder object, which is created at the first
 * build and destroyed with the spare.
 */
#include "game/Level/LevelSpare.h"

#include "engine/core/Transform.h"

namespace Scarrow {

LevelSpare::~LevelSpare() {
  if (engine::GameObject* holder = holder_.Get()) engine::Destroy(holder);
}

void LevelSpare::Prepare(const engine::Template& level) {
  if (copy_.IsBuilt()) return;
  if (!holder_) {
    holder_ = engine::GameObject::Create("Spare level");
    holder_->SetActive(false);
  }
  copy_.Build(level, holder_->transform());
}

}  // namespace Scarrow
