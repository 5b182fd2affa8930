#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/DormantCopy.h"
#include "engine/resources/Template.h"

namespace Scarrow {

// A copy of a level built ahead of need and kept dormant under an inactive holder, so a
// respawn swaps it in without building anything.
class LevelSpare {
 public:
  LevelSpare() = default;
  LevelSpare(const LevelSpare&) = delete;
  LevelSpare& operator=(const LevelSpare&) = delete;
  ~LevelSpare();

  // Builds a dormant copy of `level` unless one is waiting.
  void Prepare(const engine::Template& level);
  bool IsReady() const { return copy_.IsBuilt(); }
  // The waiting copy, at the scene root and awake as a fresh build would be; nullptr when
  // none is waiting.
  engine::GameObject* Take() { return copy_.Wake(); }

 private:
  engine::Ref<engine::GameObject> holder_;
  engine::DormantCopy copy_;
};

}  // namespace Scarrow
