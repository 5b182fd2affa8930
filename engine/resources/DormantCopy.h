#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"

namespace engine {

// A copy of a template built ahead of need with every hook held back: kept under an inactive
// holder, nothing of it runs and nothing is in the physics world. Woken, it is what
// Instantiate would have built at that moment, and waking allocates nothing.
class DormantCopy {
 public:
  // Builds a copy of `original` under `holder` (an inactive object), replacing none: false
  // when one is already waiting, or after one log line when the build fails.
  bool Build(const Template& original, Transform* holder);
  bool IsBuilt() const { return static_cast<bool>(root_); }
  // Moves the copy under `parent` (or to the scene root, its local placement kept), runs its
  // Awake and OnEnable hooks as Instantiate does and returns its root; nullptr when none waits.
  GameObject* Wake(Transform* parent = nullptr);

 private:
  Ref<GameObject> root_;
  // Depth first, parents before children: the order the hooks run in.
  std::vector<ObjectId> order_;
};

}  // namespace engine
